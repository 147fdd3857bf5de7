#include "PrintedPages.h"

#include "export/Layout.h"
#include "export/PageStarts.h"
#include "export/SkillSheetExport.h"
#include "service/TForm2.h"

namespace vitaro {
namespace {

// Ends the export and reading spreadsheets a layout started and lets go of their objects.
class SpreadsheetsQuit {
public:
    explicit SpreadsheetsQuit(TForm2& form2) : form2_(form2) {}
    ~SpreadsheetsQuit()
    {
        for (xl::AppRef* app : {&form2_.setExcel, &form2_.setExcel2})
            if (app->isSet())
                (*app)->quit();
        form2_.setExcel.reset();
        form2_.setExcel2.reset();
        form2_.setWorkBook.reset();
        form2_.setWorkSheet.reset();
        form2_.setWorkSheet2.reset();
    }
    SpreadsheetsQuit(const SpreadsheetsQuit&) = delete;
    SpreadsheetsQuit& operator=(const SpreadsheetsQuit&) = delete;

private:
    TForm2& form2_;
};

} // namespace

std::unique_ptr<xl::render::PageRenderer> layOutPages(TForm2& form2, const SheetSnapshot& sheet,
                                                      int& count)
{
    const SpreadsheetsQuit quit(form2);
    const sheetexport::BuiltSheet built = sheetexport::buildSkillSheet(form2, sheet, count);
    // The frames (B to AE) are the printed width: texts wrap inside them, and a role row whose
    // labels run past them is fitted into them.
    std::vector<xl::render::KeepTogether> keep;
    for (const auto& [first, last] : sheetexport::keptTogetherRows(built))
        keep.push_back({first, last});
    return std::make_unique<xl::render::PageRenderer>(*form2.setWorkSheet,
                                                      sheetexport::pageStartRows(built),
                                                      sheetexport::kRightColumn + 1, keep);
}

QString printedName(const SheetSnapshot& sheet)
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

} // namespace vitaro
