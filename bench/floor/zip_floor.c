/* The floor of saving a document: the entries of a .vtr document, already encoded and in
 * memory, written with minizip alone into a new file beside the target (deflated, as the
 * program writes them), the file synced, renamed over the target and its folder synced. That
 * is the least any safe save of the same bytes does; reading the entries is not timed.
 *
 *     zip_floor DOCUMENT.vtr OUT.vtr RUNS
 *
 * Prints "zip_floor MS MS ..." (one figure a run). */
#define _POSIX_C_SOURCE 200809L

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "FloorClock.h"

#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

typedef struct {
    char name[256];
    char *bytes;
    size_t size;
} Entry;

static void fail(const char *what)
{
    fprintf(stderr, "zip_floor: %s\n", what);
    exit(1);
}

static size_t readEntries(const char *path, Entry *entries, size_t most)
{
    unzFile uf = unzOpen64(path);
    if (!uf)
        fail("cannot open the document");
    size_t count = 0;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK && count < most; rc = unzGoToNextFile(uf)) {
        Entry *e = &entries[count++];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(uf, &info, e->name, sizeof e->name, NULL, 0, NULL, 0) !=
            UNZ_OK)
            fail("cannot read an entry");
        e->size = (size_t)info.uncompressed_size;
        e->bytes = malloc(e->size ? e->size : 1);
        if (!e->bytes || unzOpenCurrentFile(uf) != UNZ_OK ||
            unzReadCurrentFile(uf, e->bytes, (unsigned)e->size) != (int)e->size)
            fail("cannot read an entry");
        unzCloseCurrentFile(uf);
    }
    unzClose(uf);
    return count;
}

static void syncPath(const char *path, int flags)
{
    const int fd = open(path, flags);
    if (fd < 0 || fsync(fd) != 0)
        fail("cannot sync");
    close(fd);
}

static void save(const Entry *entries, size_t count, const char *out, const char *temp,
                 const char *folder)
{
    zipFile zf = zipOpen64(temp, APPEND_STATUS_CREATE);
    if (!zf)
        fail("cannot create the file");
    for (size_t i = 0; i < count; ++i) {
        zip_fileinfo info;
        memset(&info, 0, sizeof info);
        if (zipOpenNewFileInZip(zf, entries[i].name, &info, NULL, 0, NULL, 0, NULL, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zf, entries[i].bytes, (unsigned)entries[i].size) != ZIP_OK ||
            zipCloseFileInZip(zf) != ZIP_OK)
            fail("cannot write an entry");
    }
    if (zipClose(zf, NULL) != ZIP_OK)
        fail("cannot close the file");
    syncPath(temp, O_RDONLY);
    if (rename(temp, out) != 0)
        fail("cannot rename");
    syncPath(folder, O_RDONLY | O_DIRECTORY);
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: zip_floor DOCUMENT.vtr OUT.vtr RUNS\n");
        return 2;
    }
    Entry entries[64];
    const size_t count = readEntries(argv[1], entries, 64);
    char temp[4096], folder[4096];
    snprintf(temp, sizeof temp, "%s.floor-tmp", argv[2]);
    snprintf(folder, sizeof folder, "%s", argv[2]);
    const char *dir = dirname(folder);
    const int runs = atoi(argv[3]);
    printf("zip_floor");
    for (int i = 0; i < runs; ++i) {
        const double start = nowMs();
        save(entries, count, argv[2], temp, dir);
        printf(" %.3f", nowMs() - start);
    }
    printf("\n");
    for (size_t i = 0; i < count; ++i)
        free(entries[i].bytes);
    return 0;
}
