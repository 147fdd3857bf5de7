// A document file as the open command reads it: unpacked into a working folder of its own,
// every part read, the record table opened by the record operations and its records loaded.
// Whatever the bytes, nothing may be written outside the working folder.

#include "Form2Fixture.h"
#include "FuzzSupport.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/SheetDocument.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace vitaro;

namespace {

// Small limits keep each run quick; the checks of the real ones are the same code.
constexpr document::Limits kLimits{64, qint64(256) << 10, qint64(1) << 20, qint64(16) << 10, 100};
constexpr int kRecordsLoaded = 32;

void checkSheet(const sheetdoc::OpenedSheet& s)
{
    fuzz::check(s.headerItems >= 0 && s.headerItems <= sheetdoc::kHeaderItems, "header items");
    fuzz::check(s.tabCaptions.size() <= sheetdoc::kTabCount, "tab captions");
    fuzz::check(s.fieldNames.size() <= sheetdoc::kFieldNameCount, "field names");
    fuzz::check(s.roleLabels.size() <= sheetdoc::kRoleLabelLines, "role labels");
    fuzz::check(!s.recordCount || *s.recordCount <= sheetdoc::kMaxRecordChoices, "record count");
    if (s.headerItems >= 6)
        fuzz::check(s.header.birthDate.isValid(), "birth date read but not valid");
}

// The records as opening a document and paging through them loads them.
void loadRecords(const QString& appDir, const sheetdoc::OpenedSheet& s)
{
    test::Form2Fixture f;
    f.form2.setAppDir(appDir);
    f.form2.CSVselecter_switch(true);
    f.form2.csv_set3(QStringLiteral("set"), 1, true);
    const int last = std::min(s.recordCount.value_or(0), kRecordsLoaded);
    for (int i = 2; i <= last; ++i)
        f.form2.csv_set3(QStringLiteral("set"), i, false);
    f.form2.CSVselecter_switch(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString run = fuzz::freshFolder(QStringLiteral("document"));
    const QString input = run + QStringLiteral("/in/document.vtr");
    const QString appDir = run + QStringLiteral("/program/temp/");
    QDir().mkpath(run + QStringLiteral("/in"));
    QDir().mkpath(appDir);
    fuzz::writeBytes(input, bytes);
    const QStringList before = fuzz::tree(run);

    try {
        sheetdoc::removeReadEntries(appDir);
        document::unpack(input, appDir, kLimits);
    } catch (const Error&) {
        // refused with a message for the user: the parts are read as they stand
    }
    const sheetdoc::OpenedSheet sheet = sheetdoc::readDocument(appDir);
    checkSheet(sheet);
    loadRecords(appDir, sheet);

    for (const QString& path : fuzz::tree(run)) {
        fuzz::check(before.contains(path) || path.startsWith(QStringLiteral("program/temp/")),
                    "written outside the working folder", path);
        // A link in the working folder would lead later writes out of it.
        fuzz::check(!QFileInfo(run + u'/' + path).isSymLink(), "a link was made", path);
    }
    fuzz::check(fuzz::readBytes(input) == bytes, "the document file was changed");
    return 0;
}
