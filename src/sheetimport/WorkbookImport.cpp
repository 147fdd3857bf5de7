/*
 * Picks the reader for a workbook by testing its worksheets against the two exported layouts, and
 * words leftovers for display.
 */
#include "WorkbookImport.h"

#include "LabelledImport.h"
#include "StandardLayoutImport.h"
#include "SubmissionLayoutImport.h"
#include "workbook/WorkbookReader.h"

namespace vitaro::sheetimport {

ImportedSheet importWorkbook(const workbook::Workbook& book, const Sheet& base,
                             const QDate& today)
{
    // The first worksheet in an exported layout decides the result, and the sheets after it are
    // not looked at.
    for (const workbook::Worksheet& worksheet : book.sheets)
    {
        if (isStandardLayout(worksheet))
            return importStandardLayout(worksheet, base);
        if (isSubmissionLayout(worksheet))
            return importSubmissionLayout(worksheet, base, today);
    }
    // Reached only when no worksheet matched, so this reader gets the whole book.
    return importLabelled(book, base, today);
}

ImportedSheet importFile(const QString& path, const Sheet& base, const QDate& today)
{
    return importWorkbook(workbook::read(path), base, today);
}

QString leftoverLine(const Leftover& leftover)
{
    QString line = leftover.cell;
    if (!leftover.text.isEmpty())
        line += QStringLiteral(" 「") + leftover.text + QStringLiteral("」");
    return line + QStringLiteral("：") + leftover.why;
}

} // namespace vitaro::sheetimport
