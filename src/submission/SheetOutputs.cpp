/*
 * Produces the outputs of a sheet from one tailored copy. copyFor makes the copy first; the
 * workbook, the pages and the name are then built from it, with the layout taken from the request.
 * Anonymity travels in the copy, so each function that shows an age or a name checks it there.
 */
#include "SheetOutputs.h"

#include "SubmissionOutput.h"
#include "export/PrintedPages.h"
#include "export/SkillSheetExport.h"

namespace vitaro {
namespace {

// The age an anonymised copy of the existing layout shows: 「41歳」 or 「40代前半」, never empty
// (an empty text would bring the birth date back).
QString standardAge(const TailoredCopy& copy)
{
    if (!copy.anonymous)
        return {};
    return copy.ageText.isEmpty() ? QStringLiteral("－") : copy.ageText;
}

} // namespace

submission::Options submissionOptions(const TailoredCopy& copy, const OutputRequest& request)
{
    submission::Options options;
    options.date = request.date;
    options.showAddress = request.choice.showAddress && !copy.anonymous; // never when anonymised
    options.showSex = copy.showSex;
    // A copy that is not anonymous leaves ageText as Options sets it up.
    if (copy.anonymous)
        options.ageText = copy.ageText.isEmpty() ? QStringLiteral("－") : copy.ageText;
    return options;
}

TailoredCopy copyFor(const Sheet& sheet, const QList<Record>& records, const OutputRequest& request)
{
    return tailorCopy(sheet, records, request.settings, request.date);
}

void exportCopy(sheetexport::ExportBook& book, const TailoredCopy& copy,
                const OutputRequest& request, const QString& fileName, int& count)
{
    if (request.choice.layout == OutputLayout::Submission) {
        // Cleared before the export, so that an exception leaves zero here and not the caller's
        // earlier value.
        count = 0;
        submission::exportSubmission(book, copy.sheet, copy.records,
                                     submissionOptions(copy, request), fileName);
        count = int(copy.records.size());
        return;
    }
    sheetexport::exportSkillSheet(book, copy.sheet, copy.records, fileName, count,
                                  standardAge(copy));
}

std::unique_ptr<xl::render::PageRenderer> copyPages(const TailoredCopy& copy,
                                                    const OutputRequest& request,
                                                    QStringList& notes)
{
    if (request.choice.layout == OutputLayout::Submission)
        return submission::submissionPages(copy.sheet, copy.records,
                                           submissionOptions(copy, request), notes);
    // The layout call needs a counter, but the number is not passed on to the caller.
    int count = 0;
    return layOutPages(copy.sheet, copy.records, count, notes, standardAge(copy));
}

QString copyName(const TailoredCopy& copy, const QDate& date)
{
    if (!copy.anonymous)
        return printedName(copy.sheet);
    // This filters the name and does not shorten it: it counts on the copy's name already being
    // initials. "Y.T." becomes "YT".
    QString initials;
    for (const QChar ch : copy.sheet.name)
        if (ch.isLetterOrNumber())
            initials += ch;
    QString name = QStringLiteral("スキルシート_");
    // Without a letter or digit in the name, the separator is dropped too, giving
    // 「スキルシート_20261216」 with a single underscore.
    if (!initials.isEmpty())
        name += initials + u'_';
    return name + date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace vitaro
