/*
 * Gives a fuzz run folders to work in, and the means to fill, list and read them. The base folder
 * is made on the first call of freshFolder(), which then empties and remakes one named folder
 * under it. A file operation that fails here ends in fail(), as a failed check does, so trouble
 * with the scratch folder also stops the run.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vitaro::fuzz {
namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void removeScratch();

const QString& scratchBase()
{
    static const QString base = [] {
        // In memory where there is such a folder: every write of the program is flushed to
        // disk, which would otherwise set the pace of the runs.
        const QString shm = QStringLiteral("/dev/shm");
        const QString dir = QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
        const QString path = dir + QStringLiteral("/vitaro-fuzz-") + QString::number(::getpid());
        std::error_code ec;
        // abort() in fail() runs no exit handlers, so a later process given the same id can find
        // the old folder here.
        std::filesystem::remove_all(nativePath(path), ec);
        if (!QDir().mkpath(path))
            fail("cannot make the scratch folder", path);
        std::atexit(removeScratch);
        return path;
    }();
    return base;
}

void removeScratch()
{
    std::error_code ec;
    std::filesystem::remove_all(nativePath(scratchBase()), ec);
}

} // namespace

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

QString freshFolder(const QString& name)
{
    const QString path = scratchBase() + u'/' + name;
    std::error_code ec;
    std::filesystem::remove_all(nativePath(path), ec);
    // A missing folder is no error for remove_all; leftovers would show up in tree() as if this
    // run had made them.
    if (ec || !QDir().mkpath(path))
        fail("cannot empty a scratch folder", path);
    return path;
}

QStringList tree(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order.
    out.sort();
    return out;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read a scratch file", path);
    return f.readAll();
}

bool isValidUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error: E3 81 without its third byte would
    // otherwise wait for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString; with auto, hasError() would be
    // asked too early.
    const QString text = utf8.decode(bytes);
    Q_UNUSED(text);
    return !utf8.hasError();
}

} // namespace vitaro::fuzz
