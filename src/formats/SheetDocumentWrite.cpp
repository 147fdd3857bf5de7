#include "Document.h"
#include "FileIo.h"
#include "LinesFile.h"
#include "RecordTable.h"
#include "SheetDocument.h"
#include "VisibleText.h"

#include <QFile>

#include <filesystem>

namespace vitaro::sheetdoc {
namespace {

const QString kSaveFailed = QStringLiteral("保存に失敗しました：");

QStringList headerLines(const Header& h)
{
    return {h.title, h.name, h.address, h.station, h.education, records::dateText(h.birthDate),
            h.sex};
}

// The folder, new and empty. A link in its place is removed, never followed; whatever cannot
// be removed shows up as a failed write below.
void makeEmpty(const QString& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), ec);
    io::makeFolder(folder);
}

} // namespace

QString saveFolder(const QString& appDir)
{
    return appDir + QStringLiteral("save");
}

WorkingCopies readWorkingCopies(const QString& appDir)
{
    auto read = [&appDir](QStringView name) {
        return io::readFile(appDir + name.toString()).toOptional();
    };
    return {read(document::kRecordTable), read(document::kRoleLabels), read(document::kCounter)};
}

QStringList stageDocument(const SavedSheet& sheet, const QString& appDir)
{
    return stageDocumentIn(sheet, readWorkingCopies(appDir), saveFolder(appDir));
}

QStringList stageDocumentIn(const SavedSheet& sheet, const WorkingCopies& files,
                            const QString& folder)
{
    // Emptied first, so an entry that fails to write is missing from the document rather
    // than taken from an earlier save.
    makeEmpty(folder);

    QStringList failed;
    auto entryPath = [&folder](QStringView name) { return folder + u'/' + name.toString(); };
    // The files made from the sheet are named by their full path when they fail.
    auto check = [&](const io::Result& r, QStringView name) {
        if (!r)
            failed << kSaveFailed + text::visibleName(entryPath(name));
    };

    const std::array<QStringView, kSectionCount> sectionNames = {
        document::kQualifications, document::kSkills, document::kSelfPresentation,
        document::kWorkHistory};
    for (int i = 0; i < kSectionCount; ++i) {
        const SectionText& s = sheet.sections[size_t(i)];
        check(lines::writeTextFile(entryPath(sectionNames[size_t(i)]), s.text, s.encoding),
              sectionNames[size_t(i)]);
    }
    check(lines::writeLinesFile(entryPath(document::kHeader), headerLines(sheet.header)),
          document::kHeader);
    check(lines::writeLinesFile(entryPath(document::kTabNames), sheet.tabCaptions),
          document::kTabNames);
    check(lines::writeLinesFile(entryPath(document::kFieldNames), sheet.fieldNames),
          document::kFieldNames);
    check(lines::writeLinesFile(entryPath(document::kRoleGroupShown),
                                {records::roleFlag(sheet.roleGroupShown)}),
          document::kRoleGroupShown);

    // The copied working files are named bare, whether they could not be read or written.
    const std::pair<QStringView, const std::optional<QByteArray>*> copies[] = {
        {document::kRecordTable, &files.recordTable},
        {document::kRoleLabels, &files.roleLabels},
        {document::kCounter, &files.counter}};
    for (const auto& [name, bytes] : copies) {
        if (!*bytes || !io::writeFileAtomic(entryPath(name), **bytes))
            failed << kSaveFailed + name.toString();
    }
    return failed;
}

} // namespace vitaro::sheetdoc
