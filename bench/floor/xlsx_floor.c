/* The floor of the workbook export: the same workbook written with libxlsxwriter alone, from
 * the flat dump that vitaro_bench_driver writes (bench/driver/ModelDump.h), with the calls the
 * program's writer makes, in the same order. Reading the dump is not timed; every run writes
 * the whole workbook again.
 *
 *     xlsx_floor DUMP OUT.xlsx RUNS
 *
 * Prints "floor_write MS MS ..." (one figure a run). */
#define _POSIX_C_SOURCE 200809L

#include <xlsxwriter.h>

#include "FloorClock.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* One fmt record, kept at the index equal to its ID. Size 0 leaves the font size unset, and colour
   0 leaves an edge's colour unset. */
typedef struct {
    double size;
    int wrap, pattern;
    int style[4], color[4]; /* left, top, bottom, right */
    /* 1 for a slot that a record filled, 0 for one that only fills a gap between IDs. */
    int present;
} Format;

/* text and result are copies of their own, kept until the program ends; fmt 0 means no format. */
typedef struct {
    int row, col, fmt;
    char kind;
    char *text, *result;
} Cell;

/* 0-based, with both corners inside the area. */
typedef struct {
    int r1, c1, r2, c2;
} Area;

typedef struct {
    int first, last, hidden;
    double width;
} Column;

/* A growing array of any element type. */
typedef struct {
    /* push may move items, so a pointer to an element holds only until the next push. */
    void *items;
    /* size is the bytes of one element and must be set before the first push. */
    size_t count, capacity, size;
} Vec;

/* Returns a new slot with undefined content, which the caller must fill. Capacity goes 64, 128,
   256 and so on; running out of memory ends the program. */
static void *push(Vec *v)
{
    if (v->count == v->capacity) {
        v->capacity = v->capacity ? 2 * v->capacity : 64;
        v->items = realloc(v->items, v->capacity * v->size);
        if (!v->items) {
            perror("xlsx_floor");
            exit(1);
        }
    }
    return (char *)v->items + v->size * v->count++;
}

/* Starts zeroed, so a record absent from the dump leaves its setting off and its list empty. */
typedef struct {
    char *name;
    Vec columns, breaks, formats, merges, cells;
    int paper, landscape, zoom, fitWide, fitTall, center;
    char *footer; /* the footer's middle part, or NULL */
    int hasArea;
    Area area;
} Sheet;

/* Splits line into at most max tab-separated fields, undoing the dump's escapes in place. */
static int split(char *line, char **fields, int max)
{
    /* Writing in place works because out never passes p: an escape takes two characters and leaves
       one. A real tab starts a field, while an escaped one becomes text. */
    int n = 0;
    char *out = line;
    fields[n++] = out;
    for (char *p = line; *p && *p != '\n'; ++p) {
        /* Once max fields are open, further tabs stay in the last one as text. */
        if (*p == '\t' && n < max) {
            *out++ = '\0';
            fields[n++] = out;
        } else if (*p == '\\' && p[1]) {
            ++p;
            *out++ = *p == 't' ? '\t' : *p == 'n' ? '\n' : *p == 'r' ? '\r' : *p;
        } else {
            *out++ = *p;
        }
    }
    *out = '\0';
    return n;
}

/* Fills s from the dump. A record must match in both name and field count, or the program ends, so
   a change to the dump's layout needs the same change here. */
static void readDump(const char *path, Sheet *s)
{
    FILE *in = fopen(path, "r");
    if (!in) {
        perror(path);
        exit(1);
    }
    /* The fields in f point into line, which getline overwrites or moves on the next read; hence
       the strdup for texts that are kept. The widest record, fmt, has 13 fields. */
    char *line = NULL, *f[16];
    size_t capacity = 0;
    while (getline(&line, &capacity, in) > 0) {
        const int n = split(line, f, 16);
        if (!strcmp(f[0], "sheet") && n == 2) {
            s->name = strdup(f[1]);
        } else if (!strcmp(f[0], "col") && n == 5) {
            /* The struct has hidden before width, the dump the other way round, so f[4] comes
               before f[3]. */
            Column *c = push(&s->columns);
            *c = (Column){atoi(f[1]), atoi(f[2]), atoi(f[4]), atof(f[3])};
        } else if (!strcmp(f[0], "page") && n == 7) {
            s->paper = atoi(f[1]);
            s->landscape = atoi(f[2]);
            s->zoom = atoi(f[3]);
            s->fitWide = atoi(f[4]);
            s->fitTall = atoi(f[5]);
            s->center = atoi(f[6]);
        } else if (!strcmp(f[0], "footer") && n == 2) {
            s->footer = strdup(f[1]);
        } else if (!strcmp(f[0], "area") && n == 5) {
            s->hasArea = 1;
            s->area = (Area){atoi(f[1]), atoi(f[2]), atoi(f[3]), atoi(f[4])};
        } else if (!strcmp(f[0], "break") && n == 2) {
            *(lxw_row_t *)push(&s->breaks) = (lxw_row_t)atoi(f[1]);
        } else if (!strcmp(f[0], "fmt") && n == 13) {
            const size_t id = (size_t)atoi(f[1]);
            /* Adds zeroed slots up to id: if the first record has ID 5, slots 0 to 5 appear and
               only 5 becomes present. */
            while (s->formats.count <= id)
                memset(push(&s->formats), 0, sizeof(Format));
            /* Taken after the loop, as push may have moved the array. */
            Format *fm = (Format *)s->formats.items + id;
            fm->size = atof(f[2]);
            fm->wrap = atoi(f[3]);
            fm->pattern = atoi(f[4]);
            /* Style and colour alternate: the left edge is in fields 5 and 6, the right edge in 11
               and 12. */
            for (int e = 0; e < 4; ++e) {
                fm->style[e] = atoi(f[5 + 2 * e]);
                fm->color[e] = atoi(f[6 + 2 * e]);
            }
            fm->present = 1;
        } else if (!strcmp(f[0], "merge") && n == 5) {
            Area *a = push(&s->merges);
            *a = (Area){atoi(f[1]), atoi(f[2]), atoi(f[3]), atoi(f[4])};
        } else if (!strcmp(f[0], "cell") && n == 7) {
            Cell *c = push(&s->cells);
            *c = (Cell){atoi(f[1]), atoi(f[2]), atoi(f[3]), f[4][0], strdup(f[5]), strdup(f[6])};
        } else {
            fprintf(stderr, "xlsx_floor: unknown line in %s: %s\n", path, f[0]);
            exit(1);
        }
    }
    free(line);
    fclose(in);
    if (!s->name) {
        fprintf(stderr, "xlsx_floor: %s names no sheet\n", path);
        exit(1);
    }
}

/* The program's standard face: 游ゴシック (it also adds the Japanese character set to the
 * styles, which this library cannot write; the floor leaves that copy out). */
static void setStandardFace(lxw_format *x)
{
    format_set_font_name(x, "游ゴシック");
    format_set_font_family(x, 2);
}

/* The format belongs to wb and is gone once wb is closed, so each run makes its own. */
static lxw_format *makeFormat(lxw_workbook *wb, const Format *f)
{
    lxw_format *x = workbook_add_format(wb);
    setStandardFace(x);
    if (f->size > 0)
        format_set_font_size(x, f->size);
    if (f->wrap)
        format_set_text_wrap(x);
    if (f->pattern)
        format_set_pattern(x, (uint8_t)f->pattern);
    /* Both tables follow the edge order of Format; changing one order alone would swap edges. */
    void (*style[4])(lxw_format *, uint8_t) = {format_set_left, format_set_top, format_set_bottom,
                                               format_set_right};
    void (*color[4])(lxw_format *, lxw_color_t) = {format_set_left_color, format_set_top_color,
                                                   format_set_bottom_color,
                                                   format_set_right_color};
    for (int e = 0; e < 4; ++e) {
        if (f->style[e] == LXW_BORDER_NONE)
            continue;
        style[e](x, (uint8_t)f->style[e]);
        /* Black arrives as a non-zero value, so 0 can only mean automatic. */
        if (f->color[e])
            color[e](x, (lxw_color_t)f->color[e]);
    }
    return x;
}

/* Ends the program on a library error, so a run that failed prints no time. */
static void check(lxw_error e)
{
    if (e != LXW_NO_ERROR) {
        fprintf(stderr, "xlsx_floor: %s\n", lxw_strerror(e));
        exit(1);
    }
}

static void writeWorkbook(const Sheet *s, const char *out)
{
    /* With constant_memory the library holds only the current row and writes out earlier ones, so
       cells must come in ascending row order, as the dump lists them. */
    lxw_workbook_options options = {.constant_memory = LXW_TRUE, .tmpdir = NULL};
    lxw_workbook *wb = workbook_new_opt(out, &options);
    /* The first format in the list is the workbook's default, which cells without a format use. */
    if (wb)
        setStandardFace(STAILQ_FIRST(wb->formats));
    lxw_worksheet *ws = wb ? workbook_add_worksheet(wb, s->name) : NULL;
    if (!ws) {
        fprintf(stderr, "xlsx_floor: cannot start %s\n", out);
        exit(1);
    }
    const Column *columns = s->columns.items;
    for (size_t i = 0; i < s->columns.count; ++i) {
        lxw_row_col_options hidden = {.hidden = LXW_TRUE};
        check(worksheet_set_column_opt(ws, (lxw_col_t)columns[i].first,
                                       (lxw_col_t)columns[i].last, columns[i].width, NULL,
                                       columns[i].hidden ? &hidden : NULL));
    }
    if (s->paper)
        worksheet_set_paper(ws, (uint8_t)s->paper);
    if (s->landscape)
        worksheet_set_landscape(ws);
    /* Zoom 0 selects fitting to pages; 100 is the library's default and needs no call. */
    if (s->zoom == 0)
        worksheet_fit_to_pages(ws, (uint16_t)s->fitWide, (uint16_t)s->fitTall);
    else if (s->zoom != 100)
        worksheet_set_print_scale(ws, (uint16_t)s->zoom);
    if (s->center)
        worksheet_center_horizontally(ws);
    if (s->footer) {
        /* The 3 extra bytes are for "&C", which centres the text, and the closing zero. */
        char *codes = malloc(strlen(s->footer) + 3);
        strcpy(codes, "&C");
        strcat(codes, s->footer);
        check(worksheet_set_footer(ws, codes));
        free(codes);
    }
    if (s->hasArea)
        check(worksheet_print_area(ws, (lxw_row_t)s->area.r1, (lxw_col_t)s->area.c1,
                                   (lxw_row_t)s->area.r2, (lxw_col_t)s->area.c2));
    /* The library reads the break list when the workbook closes; it ends with 0. */
    lxw_row_t *breaks = calloc(s->breaks.count + 1, sizeof(lxw_row_t));
    /* calloc made one element more than there are breaks, so breaks 20 and 40 give 20, 40, 0. */
    if (s->breaks.count) {
        memcpy(breaks, s->breaks.items, s->breaks.count * sizeof(lxw_row_t));
        check(worksheet_set_h_pagebreaks(ws, breaks));
    }

    const Format *formats = s->formats.items;
    /* Formats made in this workbook by ID, each created when a cell first uses it. The extra
       element keeps the size above zero when there are none. */
    lxw_format **made = calloc(s->formats.count + 1, sizeof(lxw_format *));
    const Area *merges = s->merges.items;
    /* Only moves forward, which relies on the merges being ordered by last row. They are declared
       with "" and no format, as the cell records bring the content. */
    size_t nextMerge = 0;
    const Cell *cells = s->cells.items;
    for (size_t i = 0; i < s->cells.count; ++i) {
        const Cell *c = &cells[i];
        /* A merged area is declared while its last row is the current one. */
        for (; nextMerge < s->merges.count && merges[nextMerge].r2 <= c->row; ++nextMerge)
            check(worksheet_merge_range(ws, (lxw_row_t)merges[nextMerge].r1,
                                        (lxw_col_t)merges[nextMerge].c1,
                                        (lxw_row_t)merges[nextMerge].r2,
                                        (lxw_col_t)merges[nextMerge].c2, "", NULL));
        lxw_format *format = NULL;
        /* ID 0, an ID past the table and a gap all leave the format NULL. */
        if (c->fmt > 0 && (size_t)c->fmt < s->formats.count && formats[c->fmt].present) {
            if (!made[c->fmt])
                made[c->fmt] = makeFormat(wb, &formats[c->fmt]);
            format = made[c->fmt];
        }
        const lxw_row_t row = (lxw_row_t)c->row;
        const lxw_col_t col = (lxw_col_t)c->col;
        /* The result is stored beside the formula, so a reader can show it without calculating. */
        if (c->kind == 'f')
            check(worksheet_write_formula_str(ws, row, col, c->text, format, c->result));
        else if (c->kind == 's')
            check(worksheet_write_string(ws, row, col, c->text, format));
        else
            check(worksheet_write_blank(ws, row, col, format));
    }
    /* Declares the areas whose last row lies below the last cell record. */
    for (; nextMerge < s->merges.count; ++nextMerge)
        check(worksheet_merge_range(ws, (lxw_row_t)merges[nextMerge].r1,
                                    (lxw_col_t)merges[nextMerge].c1,
                                    (lxw_row_t)merges[nextMerge].r2,
                                    (lxw_col_t)merges[nextMerge].c2, "", NULL));
    /* Closing writes the file and frees the workbook with its formats; the pointers in made are
       dead from here, so only the array itself is freed. */
    check(workbook_close(wb));
    free(made);
    free(breaks);
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: xlsx_floor DUMP OUT.xlsx RUNS\n");
        return 2;
    }
    Sheet sheet = {0};
    /* push multiplies by these sizes, so they must be set before readDump. */
    sheet.columns.size = sizeof(Column);
    sheet.breaks.size = sizeof(lxw_row_t);
    sheet.formats.size = sizeof(Format);
    sheet.merges.size = sizeof(Area);
    sheet.cells.size = sizeof(Cell);
    readDump(argv[1], &sheet);

    const int runs = atoi(argv[3]);
    printf("floor_write");
    /* The time covers everything from creating the workbook to closing it, and each run replaces
       the same output file. */
    for (int i = 0; i < runs; ++i) {
        const double start = nowMs();
        writeWorkbook(&sheet, argv[2]);
        printf(" %.3f", nowMs() - start);
    }
    printf("\n");
    return 0;
}
