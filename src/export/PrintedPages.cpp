#include "PrintedPages.h"

#include "Layout.h"
#include "PageStarts.h"
#include "SkillSheetExport.h"
#include "formats/VisibleText.h"

#include <QDir>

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

std::unique_ptr<xl::render::PageRenderer> layOutPages(const Sheet& sheet,
                                                      const QList<Record>& records, int& count,
                                                      QStringList& notes)
{
    sheetexport::ExportBook book;
    struct NotesKept {
        sheetexport::ExportBook& book;
        QStringList& notes;
        ~NotesKept() { notes += book.takeNotes(); }
    } kept{book, notes};
    const SpreadsheetQuits quit(book);
    const sheetexport::BuiltSheet built = sheetexport::buildSkillSheet(book, sheet, records, count);
    // The frames (B to AE) are the printed width: texts wrap inside them, and a role row whose
    // labels run past them is fitted into them. The renderer keeps what it draws of the
    // worksheet.
    std::vector<xl::render::KeepTogether> keep;
    for (const auto& [first, last] : sheetexport::keptTogetherRows(built))
        keep.push_back({first, last});
    return std::make_unique<xl::render::PageRenderer>(*book.setWorkSheet,
                                                      sheetexport::pageStartRows(built),
                                                      sheetexport::kRightColumn + 1, keep);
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
