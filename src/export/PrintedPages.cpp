#include "PrintedPages.h"

#include "Layout.h"
#include "PageStarts.h"
#include "SkillSheetExport.h"
#include "formats/VisibleText.h"

#include <QDir>

#include <optional>

namespace vitaro {
namespace {

// Ends the export spreadsheet a layout started, also when a step fails.
class SpreadsheetQuits {
public:
    explicit SpreadsheetQuits(sheetexport::ExportBook& book) : book_(book) {}
    ~SpreadsheetQuits()
    {
        if (book_.setExcel.isSet())
            book_.setExcel->quit();
    }
    SpreadsheetQuits(const SpreadsheetQuits&) = delete;
    SpreadsheetQuits& operator=(const SpreadsheetQuits&) = delete;

private:
    sheetexport::ExportBook& book_;
};

} // namespace

std::unique_ptr<xl::render::PageRenderer> layOutPages(const Sheet& sheet, QList<Record> records,
                                                      int& count, QStringList& notes,
                                                      const QString& ageText)
{
    std::optional<xl::render::SheetGeometry> geometry;
    std::vector<int> starts;
    std::vector<xl::render::KeepTogether> keep;
    {
        sheetexport::ExportBook book;
        struct NotesKept {
            sheetexport::ExportBook& book;
            QStringList& notes;
            ~NotesKept() { notes += book.takeNotes(); }
        } kept{book, notes};
        const SpreadsheetQuits quit(book);
        const sheetexport::BuiltSheet built =
            sheetexport::buildSkillSheet(book, sheet, records, count, ageText);
        records = {}; // laid out: what the sheet shows is in the worksheet now
        // The frames (B to AE) are the printed width: texts wrap inside them, and a role row
        // whose labels run past them is fitted into them. The geometry keeps what is drawn of
        // the worksheet.
        geometry.emplace(*book.setWorkSheet, sheetexport::kRightColumn + 1);
        starts = sheetexport::pageStartRows(built);
        for (const auto& [first, last] : sheetexport::keptTogetherRows(built))
            keep.push_back({first, last});
    }
    // The worksheet is gone before the pages are planned: the two never take memory at once.
    return std::make_unique<xl::render::PageRenderer>(std::move(*geometry), starts, keep);
}

QString printedName(const Sheet& sheet)
{
    QString name = QStringLiteral("職務経歴書");
    const QString person = sheet.name.trimmed();
    if (person.isEmpty())
        return name;
    name += u'_';
    for (QChar ch : person)
        name += (ch == u'/' || ch == u'\\' || ch.category() == QChar::Other_Control) ? QChar(u'_')
                                                                                     : ch;
    return name;
}

QString pdfWrittenMessage(int pageCount, const QString& fileName)
{
    return QStringLiteral("PDFに出力しました（%1ページ）：").arg(pageCount) +
           text::visibleName(QDir::toNativeSeparators(fileName));
}

} // namespace vitaro
