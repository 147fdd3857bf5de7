// Documents in and out of the sheet model, without a window: what opening reads into a Sheet
// is saved again byte for byte, and what it cannot hold is told.

#include "TestSupport.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "sheet/SheetFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// The name keeps its extension, so one string serves as test parameter and as file: "cp932.vtr"
// becomes testDataDir() + "/formats/fixtures/cp932.vtr".
QString fixture(const char* name)
{
    return testDataDir() + QStringLiteral("/formats/fixtures/") + QString::fromUtf8(name);
}

// Every entry of a document, unpacked by the program's own reader.
QMap<QString, QByteArray> entries(const QString& document, const QString& folder)
{
    QDir().mkpath(folder);
    document::unpack(document, folder);
    QMap<QString, QByteArray> out;
    // Only files directly in the folder are listed; an entry inside a subfolder would go
    // uncompared.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        out.insert(name, readAll(folder + u'/' + name));
    return out;
}

class SheetFile : public ::testing::TestWithParam<const char*> {
protected:
    TempDir tmp;
    // Built from tmp, so it must stay declared after it. The closing slash lets file names be
    // appended as they are.
    QString appDir = tmp.file(QStringLiteral("temp")) + u'/';

    // Puts New's working files into appDir before opening, and passes a blank sheet whose values
    // stand in for parts the document does not yield.
    sheetfile::Opened open(const QString& document)
    {
        QDir().mkpath(appDir);
        const Sheet blank = sheetfile::newSheet(QDate(2026, 12, 16));
        // EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(sheetfile::resetWorkingFiles(appDir).isEmpty());
        return sheetfile::open(document, appDir, blank);
    }
};

TEST_P(SheetFile, SavesWhatItOpenedByteForByte)
{
    const sheetfile::Opened opened = open(fixture(GetParam()));
    EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join(u'\n').toStdString();
    const QString saved = tmp.file(QStringLiteral("saved.vtr"));
    // Staging comes before packing: pack takes what lies in appDir, not the sheet itself.
    EXPECT_TRUE(sheetfile::stage(opened.sheet, appDir).isEmpty());
    sheetfile::pack(appDir, saved);

    // Unpacked entries are compared rather than the archives, whose bytes may also differ by
    // compression or time stamps.
    const auto before = entries(fixture(GetParam()), tmp.file(QStringLiteral("before")));
    const auto after = entries(saved, tmp.file(QStringLiteral("after")));
    // Stops here on a difference, because QMap::value gives an empty array for a missing name.
    ASSERT_EQ(before.keys(), after.keys());
    // Keeps two equally empty folders from passing as equal.
    EXPECT_EQ(before.size(), 11);
    for (const QString& name : before.keys())
        EXPECT_EQ(before.value(name), after.value(name)) << name.toStdString();
}

// Named after the fixture, without its extension.
struct FixtureName {
    std::string operator()(const ::testing::TestParamInfo<const char*>& row) const
    {
        // "utf8_bom.vtr" gives "utf8_bom"; a dot is not allowed in a GoogleTest name.
        return QString::fromUtf8(row.param).section(u'.', 0, 0).toStdString();
    }
};

INSTANTIATE_TEST_SUITE_P(Fixtures, SheetFile,
                         ::testing::Values("cp932.vtr", "utf8_bom.vtr", "utf16_bom.vtr"),
                         FixtureName());

using SheetFileParts = SheetFile;

// These tests run the fixture without a parameter, so they must not call GetParam().
TEST_F(SheetFileParts, APartNotReadKeepsNewsValueAndIsTold)
{
    const sheetfile::Opened opened = open(fixture("missing_entries.vtr"));
    const Sheet blank = sheetfile::newSheet(QDate(2026, 12, 16));
    EXPECT_FALSE(opened.messages.isEmpty());
    EXPECT_EQ(opened.sheet.roleLabels, blank.roleLabels);
    EXPECT_EQ(opened.sheet.fieldNames, blank.fieldNames);
    EXPECT_EQ(opened.recordCount, 0);
}

TEST_F(SheetFileParts, ADocumentThatCannotBeUnpackedIsAnErrorWithNewsFilesLeft)
{
    EXPECT_THROW(open(fixture("not_a_zip.vtr")), Error);
    EXPECT_TRUE(QFileInfo::exists(appDir + QStringLiteral("set.csv")));
    // Written by the reset in open(), before the document failed to unpack.
    EXPECT_EQ(readAll(appDir + QStringLiteral("count.ini")), QByteArray("0\r\n"));
}

TEST(SheetFieldRules, OpenedTextsTakeTheRulesOfTheirFields)
{
    sheetdoc::OpenedSheet read;
    read.headerItems = sheetdoc::kHeaderItems;
    read.header.name = QStringLiteral("山田\r\n太郎");
    // Longer than the limit checked below: 40000 characters are cut to 32767.
    read.header.title = QString(40000, u'長');
    read.header.birthDate = QDate(1990, 5, 15);
    read.header.sex = QStringLiteral("不明");
    // Three kinds of line break, each of which must come out as CR LF.
    read.sections[0] = sheetdoc::SectionText{QStringLiteral("一\r二\n三\u2028四"),
                                             text::Encoding::Utf8Bom};
    Sheet sheet = sheetfile::initialSheet();
    sheetfile::applyOpened(sheet, read);
    EXPECT_EQ(sheet.name, QStringLiteral("山田 太郎"));
    EXPECT_EQ(sheet.title.size(), 32767);
    EXPECT_EQ(sheet.sex, QString());
    EXPECT_EQ(sheet.qualifications, QStringLiteral("一\r\n二\r\n三\r\n四"));
    EXPECT_EQ(sheet.sectionEncodings[0], text::Encoding::Utf8Bom);
}

} // namespace
