#include "CounterFile.h"
#include "Document.h"
#include "Error.h"
#include "LinesFile.h"
#include "RecordTable.h"
#include "SheetDocument.h"

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace vitaro::sheetdoc {
namespace {

// The lines of one entry, or its failure (and the entry noted) when it cannot be read.
Result<QStringList> readLines(const QString& appDir, QStringView name, OpenedSheet& out)
{
    auto read = lines::readLinesFile(appDir + name.toString());
    if (!read)
        out.unreadable << name.toString();
    return read;
}

// The header's items in file order; reading stops at the first missing line or at a birth
// date that does not read as one.
int readHeader(const QStringList& file, Header& h)
{
    QString* texts[] = {&h.title, &h.name, &h.address, &h.station, &h.education};
    int items = 0;
    for (QString* item : texts) {
        if (items >= file.size())
            return items;
        *item = file[items++];
    }
    if (items >= file.size())
        return items;
    const auto date = records::readDateText(file[items]);
    if (!date)
        return items;
    h.birthDate = *date;
    if (++items >= file.size())
        return items;
    h.sex = file[items++];
    return items;
}

} // namespace

void removeReadEntries(const QString& appDir)
{
    for (QStringView name :
         {document::kQualifications, document::kSkills, document::kSelfPresentation,
          document::kWorkHistory, document::kHeader, document::kTabNames, document::kFieldNames,
          document::kRoleGroupShown}) {
        // Whatever stands under the name goes, a folder too; a link is removed, not followed.
        std::error_code ec;
        std::filesystem::remove_all(QFile::encodeName(appDir + name.toString()).toStdString(), ec);
    }
}

OpenedSheet readDocument(const QString& appDir)
{
    OpenedSheet out;

    const std::array<QStringView, kSectionCount> sectionNames = {
        document::kQualifications, document::kSkills, document::kSelfPresentation,
        document::kWorkHistory};
    for (int i = 0; i < kSectionCount; ++i) {
        const QString name = sectionNames[size_t(i)].toString();
        if (const auto decoded = lines::readTextFile(appDir + name))
            out.sections[size_t(i)] = SectionText{decoded->text, decoded->encoding};
        else
            out.unreadable << name;
    }

    if (const auto file = readLines(appDir, document::kHeader, out))
        out.headerItems = readHeader(*file, out.header);
    if (const auto file = readLines(appDir, document::kTabNames, out))
        out.tabCaptions = file->mid(0, kTabCount);
    if (const auto file = readLines(appDir, document::kFieldNames, out))
        out.fieldNames = file->mid(0, kFieldNameCount);
    if (const auto file = readLines(appDir, document::kRoleGroupShown, out)) {
        if (!file->isEmpty() && file->first() == u"0")
            out.roleGroupShown = false;
        else if (!file->isEmpty() && file->first() == u"-1")
            out.roleGroupShown = true;
    }
    if (const auto file = readLines(appDir, document::kRoleLabels, out))
        out.roleLabels = file->mid(0, kRoleLabelLines);

    // A counter that is missing or does not read is passed over without a word.
    if (const auto count = counter::read(appDir + document::kCounter.toString()).count)
        out.recordCount = std::min(*count, kMaxRecordChoices);
    return out;
}

} // namespace vitaro::sheetdoc
