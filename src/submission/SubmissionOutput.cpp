#include "SubmissionOutput.h"

#include "SubmissionSheet.h"

#include <algorithm>
#include <cmath>

namespace vitaro::submission {
namespace {

constexpr double kTwipsPerPoint = xl::render::kTwipsPerPoint;
constexpr double kMaxRowHeight = 409.0; // points, the most a row of the workbook holds

const QString kTextCut =
    QStringLiteral("1つのセルに入る32767文字を超えた文章は、超えた部分を省いて出力しました");

// The rows of the workbook as tall as the pages draw them, and its pages cut where theirs are.
void matchWorkbook(xl::Worksheet& ws, const xl::render::PageRenderer& pages, const BuiltSheet& built)
{
    const xl::render::SheetGeometry& g = pages.geometry();
    for (int r = 1; r <= built.lastRow; ++r) {
        const double points = (g.y(r + 1) - g.y(r)) / kTwipsPerPoint;
        ws.range(QStringLiteral("A%1").arg(r)).setRowHeight(std::min(kMaxRowHeight, points));
    }
    // A page of the PDF that begins between two rows begins there in the workbook too; one
    // cut inside a row taller than a page is left to the spreadsheet.
    for (std::size_t i = 1; i < pages.pages().size(); ++i) {
        const double top = pages.pages()[i].top;
        const int row = g.rowAt(top);
        if (std::abs(g.y(row) - top) < 1.0)
            ws.hPageBreaks().add(ws.range(QStringLiteral("A%1").arg(row)));
    }
    xl::PageSetup setup = ws.pageSetup();
    setup.setPaperSize(9); // A4
    setup.setOrientation(xl::xlPortrait);
    // Fitted to the page's width by the spreadsheet itself, whose font sets its columns' width.
    setup.setZoom(0);
    setup.setFitToPagesWide(1);
    setup.setFitToPagesTall(0);
    setup.setMargins(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints);
    setup.setCenterHorizontally(true);
    setup.setCenterFooter(QStringLiteral("&P / &N"));
    setup.setPrintArea(QStringLiteral("A1:") + xl::columnName(kGridColumns) +
                       QString::number(built.lastRow));
    if (pages.repeatsTitles())
        setup.setPrintTitleRows(QStringLiteral("$%1:$%2").arg(built.titleRow1).arg(built.titleRow2));
}

std::vector<xl::render::KeepTogether> keptRows(const BuiltSheet& built)
{
    std::vector<xl::render::KeepTogether> keep;
    for (const auto& [first, last] : built.keep)
        keep.push_back({first, last});
    return keep;
}

// Ends the spreadsheet a layout started, also when a step fails.
struct Quits {
    sheetexport::ExportBook& book;
    ~Quits()
    {
        if (book.setExcel.isSet())
            book.setExcel->quit();
    }
};

} // namespace

std::unique_ptr<xl::render::PageRenderer> buildSubmission(sheetexport::ExportBook& book,
                                                          const Sheet& sheet,
                                                          const QList<Record>& records,
                                                          const Options& options)
{
    book.Create_excelBook(sheet.name);
    Grid grid(book.setWorkSheet);
    const BuiltSheet built = layOutSubmission(grid, sheet, records, options);
    auto pages = std::make_unique<xl::render::PageRenderer>(
        xl::render::SheetGeometry(*book.setWorkSheet), built.starts, keptRows(built),
        xl::render::PageOptions{built.titleRow1, built.titleRow2, true});
    matchWorkbook(*book.setWorkSheet, *pages, built);
    if (built.textCut)
        book.tell(kTextCut);
    return pages;
}

void exportSubmission(sheetexport::ExportBook& book, const Sheet& sheet,
                      const QList<Record>& records, const Options& options,
                      const QString& fileName)
{
    buildSubmission(book, sheet, records, options);
    book.save_Excel(fileName);
    book.setExcel->setVisible(true);
    book.tell(QStringLiteral("処理が完了しました"));
}

std::unique_ptr<xl::render::PageRenderer> submissionPages(const Sheet& sheet,
                                                          const QList<Record>& records,
                                                          const Options& options,
                                                          QStringList& notes)
{
    sheetexport::ExportBook book;
    const Quits quits{book};
    try {
        auto pages = buildSubmission(book, sheet, records, options);
        notes += book.takeNotes();
        return pages;
    } catch (...) {
        notes += book.takeNotes();
        throw;
    }
}

} // namespace vitaro::submission
