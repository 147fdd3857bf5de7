/*
 * Saves a workbook through libxlsxwriter, in forward passes only. writeXlsxFile opens an atomic
 * file, has the library write a scratch copy, and runs one SheetWriter per sheet on the one
 * library workbook. A SheetWriter sends column widths, page settings and breaks first, then walks
 * the rows downward, keeping cursors into two orderings of the merged areas. The first library
 * error is kept as text and ends the work; it is thrown once the library workbook is closed and
 * the scratch file removed. After a clean close the scratch copy goes to the atomic file's
 * temporary path, which is then committed.
 */
#include "automation/XlsxWriter.h"

#include "automation/Objects.h"
#include "automation/XlConstants.h"
#include "automation/FontCharsets.h"
#include "automation/StandardFont.h"
#include "automation/XlsxStyles.h"
#include "automation/XlsxText.h"
#include "formats/FileErrors.h"
#include "formats/FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <list>

namespace xl::detail {
namespace {

// libxlsxwriter keeps no more manual row breaks than this; later ones are left out.
constexpr std::size_t kMaxBreaks = LXW_BREAKS_MAX;

Error saveError(const QString& path, const QString& reason)
{
    return Error(vitaro::fileerrors::workbookNotSaved(path, reason));
}

// Groups the library's codes into memory, output and other failures, so the caller's text can name
// a cause; the library's own message goes along in each case.
QString libraryReason(lxw_error error)
{
    using vitaro::fileerrors::WriterFailure;
    WriterFailure kind = WriterFailure::Other;
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        kind = WriterFailure::Memory;
        break;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        kind = WriterFailure::Output;
        break;
    default:
        break;
    }
    return vitaro::fileerrors::writerReason(kind, QString::fromUtf8(lxw_strerror(error)));
}

// One sheet into the library's workbook. The workbook runs in constant-memory mode, which
// takes cells strictly row by row: a merged area is declared while its last row is the
// current one, when the library accepts it without touching rows already written.
class SheetWriter {
public:
    // The writer keeps pointers and references to all four arguments, so they must outlive it;
    // breaks is filled here but belongs to the caller.
    SheetWriter(lxw_workbook* book, const Worksheet& sheet, std::vector<lxw_row_t>& breaks,
                XlsxStyles& styles)
        : book_(book), sheet_(sheet.impl()), model_(sheet_.model), breaks_(breaks), styles_(&styles)
    {
    }

    // The first failure, or an empty text.
    QString write();

private:
    void columns();
    void pageSetup();
    void pageBreaks();
    void row(int r);
    void declareMergesEndingBy(int r);
    bool hiddenByMerge(int r, int c);
    void check(lxw_error error, int r, int c);

    lxw_workbook* book_;
    const Worksheet::Impl& sheet_;
    const SheetModel& model_;
    std::vector<lxw_row_t>& breaks_;
    XlsxStyles* styles_;
    lxw_worksheet* ws_ = nullptr;
    QString failure_;

    // A copy of the sheet's merged areas, ordered by bottom row; nextDeclared_ is the first one
    // not yet given to the library.
    std::vector<Area> byLastRow_;
    std::size_t nextDeclared_ = 0;
    // Index into the model's own merge list, not into byLastRow_: the first area that row() has
    // not yet looked at.
    std::size_t nextStarting_ = 0;
    std::vector<Area> covering_; // merged areas across the current row
};

QString SheetWriter::write()
{
    ws_ = workbook_add_worksheet(book_, sheet_.name.toUtf8().constData());
    if (!ws_)
        return QStringLiteral("シート \"%1\" を追加できません").arg(sheet_.name);
    columns();
    pageSetup();
    pageBreaks();

    // Sorted as a copy, because row() walks the model's list by first row while the declarations
    // go by last row.
    byLastRow_ = model_.merges();
    std::stable_sort(byLastRow_.begin(), byLastRow_.end(),
                     [](const Area& a, const Area& b) { return a.row2 < b.row2; });
    // Rows are 1-based here and must go upward without a gap back, as both merge cursors only move
    // forward. The loop ends at the first failure.
    for (int r = 1; r <= model_.storedRows() && failure_.isEmpty(); ++r)
        row(r);
    // Takes the areas that end below the last stored row: with 10 stored rows, a merge over rows 9
    // to 12 is still undeclared here.
    declareMergesEndingBy(kMaxRows);
    return failure_;
}

// Joins neighbouring columns of equal width into one call: widths 12, 12, 0 give one call for
// columns 0 to 1 and a hidden one for column 2. A run at the standard width is skipped and keeps
// the library's default. Failures are reported with row 0, which leaves the cell out of the
// message.
void SheetWriter::columns()
{
    const auto& widths = model_.columnWidths();
    for (std::size_t first = 0; first < widths.size();) {
        std::size_t last = first;
        while (last + 1 < widths.size() && widths[last + 1] == widths[first])
            ++last;
        const double width = widths[first];
        lxw_row_col_options hidden{};
        hidden.hidden = LXW_TRUE; // a width of 0 hides the column, as it does there
        if (width != SheetModel::kStandardWidth)
            check(worksheet_set_column_opt(ws_, lxw_col_t(first), lxw_col_t(last), width, nullptr,
                                           width == 0.0 ? &hidden : nullptr),
                  0, int(first) + 1);
        first = last + 1;
    }
}

void SheetWriter::pageSetup()
{
    const PageSettings& p = model_.page;
    if (p.paperSize != 0)
        worksheet_set_paper(ws_, uint8_t(p.paperSize));
    if (p.orientation == xlLandscape)
        worksheet_set_landscape(ws_);
    // A zoom of 0 selects fitting to a number of pages instead of a scale; 100 is the library's
    // default and needs no call.
    if (p.zoom == 0)
        worksheet_fit_to_pages(ws_, uint16_t(p.fitToPagesWide), uint16_t(p.fitToPagesTall));
    else if (p.zoom != 100)
        worksheet_set_print_scale(ws_, uint16_t(p.zoom));
    if (p.centerHorizontally)
        worksheet_center_horizontally(ws_);
    // "&C" puts the text into the centre section of the footer.
    if (!p.centerFooter.isEmpty()) {
        const QByteArray footer = (QStringLiteral("&C") + p.centerFooter).toUtf8();
        check(worksheet_set_footer(ws_, footer.constData()), 0, 0);
    }
    // The model holds points and the library takes inches, so 36 becomes 0.5. The left margin
    // alone decides whether the four are sent; a negative one keeps the library's defaults.
    if (p.leftMargin >= 0)
        worksheet_set_margins(ws_, p.leftMargin / 72.0, p.rightMargin / 72.0, p.topMargin / 72.0,
                              p.bottomMargin / 72.0);
    if (p.titleRow1 > 0)
        check(worksheet_repeat_rows(ws_, lxw_row_t(p.titleRow1 - 1), lxw_row_t(p.titleRow2 - 1)),
              p.titleRow1, 1);
    if (p.hasPrintArea) {
        const Area& a = p.printArea;
        check(worksheet_print_area(ws_, lxw_row_t(a.row1 - 1), lxw_col_t(a.col1 - 1),
                                   lxw_row_t(a.row2 - 1), lxw_col_t(a.col2 - 1)),
              a.row1, a.col1);
    }
}

void SheetWriter::pageBreaks()
{
    const auto& rows = model_.pageBreaks();
    if (rows.empty())
        return;
    // The library numbers a break by the row under it, counted from 0, and ends the list
    // with 0; a break above row 1 does not exist, so 0 never stands for one.
    const std::size_t kept = std::min(rows.size(), kMaxBreaks);
    breaks_.reserve(kept + 1);
    // A break above row 21 is stored as 20, which the library reads as the break between rows 20
    // and 21.
    for (std::size_t i = 0; i < kept; ++i)
        breaks_.push_back(lxw_row_t(rows[i] - 1));
    breaks_.push_back(0);
    check(worksheet_set_h_pagebreaks(ws_, breaks_.data()), rows.front(), 1);
}

// Expects r to rise from call to call. With areas ending at rows 3, 3 and 8, a call for row 3
// declares two and leaves the cursor on the third, so no area is declared twice.
void SheetWriter::declareMergesEndingBy(int r)
{
    for (; nextDeclared_ < byLastRow_.size() && byLastRow_[nextDeclared_].row2 <= r;
         ++nextDeclared_) {
        const Area& m = byLastRow_[nextDeclared_];
        // No text and no format: the library only records the area.
        check(worksheet_merge_range(ws_, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1),
                                    lxw_row_t(m.row2 - 1), lxw_col_t(m.col2 - 1), "", nullptr),
              m.row1, m.col1);
    }
}

// Tests columns only, since row() has already limited covering_ to areas that reach row r. For
// B2:D4, row 2 hides C and D but not B; row 3 hides all three, because only B2 is the first cell.
bool SheetWriter::hiddenByMerge(int r, int c)
{
    return std::any_of(covering_.begin(), covering_.end(), [&](const Area& m) {
        return c >= m.col1 && c <= m.col2 && (r != m.row1 || c != m.col1);
    });
}

void SheetWriter::row(int r)
{
    declareMergesEndingBy(r);
    const auto& merges = model_.merges();
    std::erase_if(covering_, [r](const Area& m) { return m.row2 < r; });
    // Needs the model's merges ordered by first row: the scan stops at the first area starting
    // below r and picks up there on a later row.
    for (; nextStarting_ < merges.size() && merges[nextStarting_].row1 <= r; ++nextStarting_) {
        if (merges[nextStarting_].row2 >= r)
            covering_.push_back(merges[nextStarting_]);
    }

    const auto row0 = lxw_row_t(r - 1);
    if (const double height = model_.rowHeight(r); height > 0)
        check(worksheet_set_row(ws_, row0, height, nullptr), r, 1);
    model_.forEachCell(r, [&](int c, const StoredCell& cell) {
        const auto col0 = lxw_col_t(c - 1);
        // Fetched before the merge test, so a cell hidden by a merge can still be written as a
        // formatted blank below.
        lxw_format* format = styles_->format(cell.format);
        // A merged area shows its first cell only; the others keep their own format.
        const bool shown = cell.written && !(covering_.size() && hiddenByMerge(r, c));
        // A formula goes out with its current text as the stored result. A cell with neither shown
        // content nor a format writes nothing at all.
        if (shown && cell.formula != 0) {
            const QByteArray formula = xlsxText(model_.formulaText(cell));
            const QByteArray result = xlsxText(model_.text(cell));
            check(worksheet_write_formula_str(ws_, row0, col0, formula.constData(), format,
                                              result.constData()),
                  r, c);
        } else if (shown && cell.textLength != 0) {
            const QByteArray text = xlsxText(model_.text(cell));
            check(worksheet_write_string(ws_, row0, col0, text.constData(), format), r, c);
        } else if (format) {
            check(worksheet_write_blank(ws_, row0, col0, format), r, c);
        }
    });
}

// Keeps the first error only, as later ones may just follow from it. Calls already under way in
// the current row still run; write() looks at failure_ before the next row.
void SheetWriter::check(lxw_error error, int r, int c)
{
    if (error == LXW_NO_ERROR || !failure_.isEmpty())
        return;
    failure_ = libraryReason(error);
    if (r > 0)
        failure_ += QStringLiteral("（セル %1!%2%3）").arg(sheet_.name, columnName(c)).arg(r);
}

} // namespace

// Any suffix counts as an extension: "report" becomes "report.xlsx", while "report.xls" and "v1.2"
// stay as they are.
QString withXlsxExtension(const QString& path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
}

void writeXlsxFile(const Workbook& book, const QString& path)
{
    vitaro::io::AtomicFile file(path);
    if (const auto opened = file.open(); !opened)
        throw Error(opened.reason);

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The library writes a scratch copy, which is copied into the file with the fonts'
    // character set added.
    const QString scratch = file.tempPath() + QStringLiteral(".lxw");
    const QByteArray temp = QFile::encodeName(scratch);
    lxw_workbook* wb = workbook_new_opt(temp.constData(), &options);
    if (!wb)
        throw saveError(path, vitaro::fileerrors::writerReason(
                                  vitaro::fileerrors::WriterFailure::Output, {}));
    setStandardFace(wb);

    // Break lists must outlive the workbook: the library reads them when it closes.
    std::list<std::vector<lxw_row_t>> breaks;
    QString failure;
    for (const auto& sheet : book.impl().sheets) {
        // A list element stays where it is when later ones are added, so the reference held by the
        // SheetWriter and the array given to the library remain valid.
        breaks.emplace_back();
        // Made anew for each sheet, because a cell's format number is an index into its own
        // sheet's format table.
        XlsxStyles styles(wb, sheet->impl().model.formats());
        failure = SheetWriter(wb, *sheet, breaks.back(), styles).write();
        if (!failure.isEmpty())
            break;
    }
    // Closing also frees the library's workbook, so it is done whatever happened above.
    const lxw_error closed = workbook_close(wb);
    QString copyFailure;
    // The scratch file is complete only after a successful close, so the copy waits for that.
    if (failure.isEmpty() && closed == LXW_NO_ERROR)
        copyFailure = copyWithFontCharsets(scratch, file.tempPath());
    // Removed before any of the throws below, so a failed save leaves no scratch file behind.
    QFile::remove(scratch);
    // A sheet's failure is reported ahead of a closing error, as it came first and names the cell
    // where it can.
    if (!failure.isEmpty())
        throw saveError(path, failure);
    if (closed != LXW_NO_ERROR)
        throw saveError(path, libraryReason(closed));
    if (!copyFailure.isEmpty())
        throw saveError(path, vitaro::fileerrors::writerReason(
                                  vitaro::fileerrors::WriterFailure::Output, copyFailure));
    if (const auto committed = file.commit(); !committed)
        throw Error(committed.reason);
}

} // namespace xl::detail
