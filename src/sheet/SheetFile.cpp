/*
 * Builds a sheet's starting values, lays an opened document over them, and hands a finished sheet
 * on for saving. Opening passes through the working folder: unpack fills it, the record counter is
 * matched to the table, and only then are the parts read and applied over the base sheet. Saving
 * needs stage before pack, because pack takes what the save folder holds.
 */
#include "SheetFile.h"

#include "FieldText.h"
#include "RecordFiles.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/FileErrors.h"
#include "formats/LinesFile.h"
#include "formats/RoleLabelsFile.h"

namespace vitaro::sheetfile {
namespace {

const QString kInitFailed = QStringLiteral("初期化に失敗しました");

// What the user is told when the record counter of an opened document was made to count the
// records its table holds.
QString counterRepairedMessage(const recordfiles::CounterRepair& repair)
{
    const QString now = QString::number(repair.now);
    if (!repair.was)
        return QStringLiteral("この経歴書の経歴の件数が読み取れません。保存されている%1件の経歴に"
                              "合わせて開きました。")
            .arg(now);
    // One argument fills both places of %2: a counter of 5 over a table of 3 records shows 5 once
    // and 3 twice.
    return QStringLiteral("この経歴書の経歴の件数（%1件）が、保存されている経歴の数（%2件）と"
                          "合っていません。%2件の経歴に合わせて開きました。")
        .arg(QString::number(*repair.was), now);
}

// items is how many header items were read, counted as title, name, address, station, education,
// birth date, sex. The first item beyond that count ends the work, and the rest of s stays as it
// was. With items = 6 the five texts and the birth date are set, then item is 6 and the sex is
// kept.
void applyHeader(Sheet& s, const sheetdoc::Header& h, int items)
{
    const std::pair<QString*, const QString*> texts[] = {
        {&s.title, &h.title},     {&s.name, &h.name},           {&s.address, &h.address},
        {&s.nearestStation, &h.station}, {&s.lastEducation, &h.education},
    };
    int item = 0;
    for (const auto& [field, text] : texts) {
        if (item++ >= items)
            return;
        *field = fieldtext::lineBoxText(*text);
    }
    if (item++ >= items)
        return;
    s.birthDate = fieldtext::dateBoxDate(h.birthDate);
    if (item >= items)
        return;
    // Any text but the two choices chooses none.
    s.sex = h.sex == u"男" || h.sex == u"女" ? h.sex : QString();
}

} // namespace

// The birth date stays a null QDate and the role labels stay empty here; newSheet fills both in.
Sheet initialSheet()
{
    Sheet s;
    s.tabCaptions = {QStringLiteral("資格"), QStringLiteral("所有技能"), QStringLiteral("案件内容"),
                     QStringLiteral("自己アピール"), QStringLiteral("職歴")};
    s.fieldNames = {QStringLiteral("期間"), QStringLiteral("概要"), QStringLiteral("OS"),
                    QStringLiteral("言語")};
    s.roleGroupTitle = QStringLiteral("担当範囲");
    s.roleGroupShown = true;
    return s;
}

Sheet newSheet(const QDate& today, const Sheet& before)
{
    Sheet s = before;
    const QString blank = QStringLiteral(" ");
    for (QString* text : {&s.title, &s.name, &s.address, &s.nearestStation, &s.lastEducation})
        *text = blank;
    s.birthDate = today;
    s.sex.clear();
    for (QString* text : {&s.qualifications, &s.skills, &s.selfPresentation, &s.workHistory})
        text->clear();
    const QStringList labels = rolelabels::defaultLabels();
    for (int n = 0; n < rolelabels::kRoleCount; ++n)
        s.roleLabels.at(std::size_t(n)) = labels[n];
    return s;
}

QStringList resetWorkingFiles(const QString& appDir)
{
    // The three writes are independent: each failure is reported and the next one goes on.
    // The counter always counts what the table holds (see recordfiles::resetToEmpty).
    QStringList failed;
    if (!lines::writeLinesFile(appDir + rolelabels::kFileName, {}))
        failed << kInitFailed;
    // The two flags are reported separately, so a reset that fails altogether gives the same
    // message twice, besides the one for the labels.
    const recordfiles::ResetResult records = recordfiles::resetToEmpty(appDir);
    if (!records.tableEmptied)
        failed << kInitFailed;
    if (!records.counterWritten)
        failed << kInitFailed;
    return failed;
}

void applyOpened(Sheet& s, const sheetdoc::OpenedSheet& opened)
{
    // Same order as in toSavedSheet, so that each text returns to the field it was saved from.
    QString* memos[] = {&s.qualifications, &s.skills, &s.selfPresentation, &s.workHistory};
    for (std::size_t i = 0; i < opened.sections.size(); ++i) {
        if (!opened.sections[i])
            continue;
        *memos[i] = fieldtext::memoText(opened.sections[i]->text);
        // The encoding is kept with the text so that the next save writes the section as it was
        // read.
        s.sectionEncodings[i] = opened.sections[i]->encoding;
    }
    applyHeader(s, opened.header, opened.headerItems);
    // Bounded by both sizes: captions beyond the sheet's own are dropped, and with fewer the
    // remaining ones keep their values.
    for (qsizetype i = 0; i < opened.tabCaptions.size() && i < sheetdoc::kTabCount; ++i)
        s.tabCaptions.at(std::size_t(i)) = opened.tabCaptions[i];
    for (qsizetype i = 0; i < opened.fieldNames.size() && i < sheetdoc::kFieldNameCount; ++i)
        s.fieldNames.at(std::size_t(i)) = fieldtext::lineBoxText(opened.fieldNames[i]);
    if (opened.roleGroupShown)
        s.roleGroupShown = *opened.roleGroupShown;
    // The labels come first and the group title follows them, as writeRoleLabels writes them. An
    // entry at index kRoleCount or later sets the title, so with several of them the last one
    // stays. A shorter list leaves the other labels and the title alone.
    for (qsizetype i = 0; i < opened.roleLabels.size(); ++i) {
        if (i < rolelabels::kRoleCount)
            s.roleLabels.at(std::size_t(i)) = opened.roleLabels[i];
        else
            s.roleGroupTitle = opened.roleLabels[i];
    }
}

Opened open(const QString& source, const QString& appDir, const Sheet& base)
{
    // Must come before unpacking: an entry the new document lacks would otherwise be read from
    // what the folder held before.
    sheetdoc::removeReadEntries(appDir);
    document::unpack(source, appDir);

    // Every record of the table is one the user can reach, and only those: a counter that
    // says otherwise (an older program left such documents) is made to agree, once, here.
    QString counterNotice;
    // Runs after unpacking, when the document's own files are there, and before readDocument, so
    // that the count read below is the repaired one. A failure here does not stop the opening; its
    // reason becomes the notice.
    try {
        if (const auto repair = recordfiles::agreeCounterWithTable(appDir))
            counterNotice = counterRepairedMessage(*repair);
    } catch (const Error& e) {
        counterNotice = e.message();
    }

    const sheetdoc::OpenedSheet read = sheetdoc::readDocument(appDir);
    // A count that was not read gives 0 records. The base is copied, so parts that were not read
    // show its values.
    Opened out{base, read.recordCount.value_or(0), {}};
    applyOpened(out.sheet, read);
    for (const QString& part : read.unreadable)
        out.messages << fileerrors::partNotRead(part);
    if (!counterNotice.isEmpty())
        out.messages << counterNotice;
    return out;
}

void writeRoleLabels(const Sheet& sheet, const QString& appDir)
{
    // The title goes last, after the labels, because applyOpened tells it from them only by its
    // position.
    QStringList lines(sheet.roleLabels.begin(), sheet.roleLabels.end());
    lines << sheet.roleGroupTitle;
    if (!lines::writeLinesFile(appDir + rolelabels::kFileName, lines))
        throw Error(QStringLiteral("保存に失敗しました：") + rolelabels::kFileName);
}

QStringList stage(const Sheet& sheet, const QString& appDir)
{
    return sheetdoc::stageDocument(toSavedSheet(sheet), appDir);
}

void pack(const QString& appDir, const QString& fileName)
{
    try {
        document::packTo(sheetdoc::saveFolder(appDir), fileName);
    } catch (const Error&) {
        // The reason is the file system's; the user is told the save failed, as always.
        throw Error(QStringLiteral("保存処理に失敗しました"));
    }
}

} // namespace vitaro::sheetfile
