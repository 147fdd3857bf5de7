/*
 * Tests the unpacking of a .vtr archive into a working folder: which entries are written, which
 * are skipped by name, and which archives are refused whole. Most tests build an Unpacking, call
 * unpack on a fixture, then compare the report, the file contents and the folder trees with what
 * they expect. Unpacking records the tree before the call, so its outside check must run after
 * unpack. Parameterised suites hold the hostile names, the text encodings, the refusals and the
 * single-name verdicts as tables. Skipped entries come back in the report, while a refused archive
 * throws an Error that unpackError turns into its message.
 */
#include "formats/Document.h"

#include "formats/Error.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"

#include "CaseName.h"
#include "DocumentTestSupport.h"
#include "FaultGuard.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace vitaro::document {
namespace {

using namespace Qt::StringLiterals;
using test::fixture;
using test::TempDir;
using test::tree;

// A working folder "temp" holding what New writes, inside a parent folder that also holds a
// file of its own; unpacking must touch nothing but the working folder.
class Unpacking {
public:
    Unpacking()
    {
        // The folder has to exist before the three files are written into it.
        QDir(root_.path()).mkdir(u"temp"_s);
        test::writeAll(root_.file(u"outside.txt"_s), "mine");
        test::writeAll(file(u"set.csv"_s), QByteArray());
        test::writeAll(file(u"count.ini"_s), "0\r\n");
        test::writeAll(file(u"項目名.txt"_s), QByteArray());
        // Taken last, so the record holds both the neighbouring file and New's files; anything
        // added to the constructor after this point would look like a stray file written by
        // unpack.
        before_ = tree(root_.path());
    }

    QString folder() const { return root_.file(u"temp"_s); }
    QString file(const QString& name) const { return folder() + u'/' + name; }
    QByteArray bytes(const QString& name) const { return test::readAll(file(name)); }

    // The parent's listing without the working folder's content.
    QStringList outside() const
    {
        // The filter drops paths below the working folder but keeps the entry "temp" itself, which
        // has no slash after it. The folder being removed or renamed would therefore show up here
        // as well.
        QStringList out;
        for (const QString& p : tree(root_.path())) {
            if (!p.startsWith(u"temp/"_s))
                out.append(p);
        }
        return out;
    }

    QStringList treeBefore() const { return before_; }

    // Compares names first and then the content of outside.txt, because a listing alone would not
    // notice a neighbouring file that was overwritten in place.
    void expectNothingOutside() const
    {
        // Filters the recorded tree by the same rule as outside(), so the two lists differ only if
        // something beside the working folder appeared or vanished.
        QStringList was;
        for (const QString& p : before_) {
            if (!p.startsWith(u"temp/"_s))
                was.append(p);
        }
        EXPECT_EQ(outside(), was);
        EXPECT_EQ(test::readAll(root_.file(u"outside.txt"_s)), QByteArray("mine"));
    }

private:
    TempDir root_;
    QStringList before_;
};

// The message of the error unpack throws, or nullopt when it throws none.
std::optional<QString> unpackError(const QString& zip, const QString& folder,
                                   const Limits& limits = {})
{
    // Only Error is turned into a message. An exception of another type passes through and fails
    // the calling test, so it can't be mistaken for a proper refusal.
    try {
        unpack(zip, folder, limits);
    } catch (const Error& e) {
        return e.message();
    }
    return std::nullopt;
}

// These constants are the message up to the archive's path, which the tests append before
// comparing, so the wording must match unpack's exactly, down to the closing colon.
const QString kDamaged = u"経歴書ファイルを読み込めません（ZIP形式ではないか、壊れています）："_s;
const QString kTooMany = u"経歴書ファイルを読み込めません（ファイルの数が多すぎます）："_s;
const QString kTooBig = u"経歴書ファイルを読み込めません（展開後の大きさが上限を超えています）："_s;
// The limit is part of the wording ("1件"), so this text fits only a case that sets maxRecords to
// 1.
const QString kTooManyRecords =
    u"経歴書ファイルを読み込めません（経歴の数が上限の1件を超えています）："_s;
// For archives that can't be opened at all, as opposed to kDamaged, which is for files that open
// but don't read as a sound ZIP.
const QString kCannotOpen = u"経歴書ファイルを開けません："_s;

// One archive with the two lists its report must hold. Both lists are compared in order, so a case
// has to give the names in the order in which unpack reports them.
struct HostileCase {
    const char* name;
    QString fixture;
    QStringList written;
    QStringList skipped;
};

// GoogleTest finds this overload through the argument's namespace and prints the short name in
// place of a dump of the struct's bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; each test body builds a new Unpacking, so no case sees files left by
// another.
class UnpackHostile : public ::testing::TestWithParam<HostileCase> {};

// What can be seen of a file from outside: whether it is there, its size and when it was last
// written. A file that an earlier run or another program left is compared, not refused.
QString fileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return u"none"_s;
    // Size and time are joined into one string, so a rewrite of the same length still shows
    // through its time.
    return QString::number(info.size()) + u' ' +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

// A bad name costs only its own entry: the report must list it as skipped while the good entries
// of the same archive are still written.
TEST_P(UnpackHostile, WritesOnlySafeNamesInsideTheFolder)
{
    // Names the fixtures give outside any folder: unpacking must leave them as they were.
    const QStringList outside{u"/tmp/vitaro-absolute.txt"_s, QDir::tempPath() + u"/x.txt"_s};
    // These states are taken before unpack runs and compared by index afterwards, so both loops
    // must go through the same list in the same order.
    QStringList before;
    for (const QString& path : outside)
        before << fileState(path);
    Unpacking u;
    const UnpackReport report = unpack(fixture(GetParam().fixture), u.folder());
    EXPECT_EQ(report.written, GetParam().written);
    EXPECT_EQ(report.skipped, GetParam().skipped);
    for (const QString& name : report.written)
        EXPECT_TRUE(QFileInfo(u.file(name)).isFile()) << name.toStdString();
    u.expectNothingOutside();
    for (qsizetype i = 0; i < outside.size(); ++i)
        EXPECT_EQ(fileState(outside[i]), before[i]) << outside[i].toStdString();
    // Nothing in the working folder but New's files and what the report lists.
    QStringList expected{u"count.ini"_s, u"set.csv"_s, u"項目名.txt"_s};
    // Adds each folder on the way to a written file, since tree lists folders too. For
    // "sub/deeper/a.txt" the inner loop finds the slashes at 3 and 10 and adds "sub" and
    // "sub/deeper", then the full name follows. indexOf gives -1 after the last slash, which ends
    // the loop.
    for (const QString& name : report.written) {
        for (qsizetype slash = name.indexOf(u'/'); slash > 0; slash = name.indexOf(u'/', slash + 1))
            expected.append(name.left(slash));
        expected.append(name);
    }
    // An archive that overwrites count.ini puts that name in the list twice, once as New's file
    // and once from the report. The sort is needed because reports follow their own order, for
    // example 資格.txt before count.ini.
    expected.removeDuplicates();
    expected.sort();
    EXPECT_EQ(tree(u.folder()), expected);
}

// In the clash case the first entry to claim a name wins: "a" is a file by the time "a/b" comes,
// and "c/d" has made "c" a folder before the file "c" comes. Repeated names appear once in the
// written list. The name with a NUL inside is built with its length, 3 + 1 + 8 = 12, because
// without it the string would end at "nul".
INSTANTIATE_TEST_SUITE_P(
    Cases, UnpackHostile,
    ::testing::Values(
        HostileCase{"DotDot", u"dotdot.vtr"_s, {u"count.ini"_s},
                    {u"../x.txt"_s, u"sub/../../y.txt"_s, u"a/.."_s}},
        HostileCase{"Absolute", u"absolute.vtr"_s, {u"count.ini"_s},
                    {u"/tmp/vitaro-absolute.txt"_s, u"/x.txt"_s}},
        HostileCase{"Backslash", u"backslash.vtr"_s, {u"count.ini"_s},
                    {u"..\\x.txt"_s, u"sub\\y.txt"_s, u"\\z.txt"_s}},
        HostileCase{"DriveLetter", u"drive_letter.vtr"_s, {u"count.ini"_s},
                    {u"C:x.txt"_s, u"c:/windows/y.txt"_s}},
        HostileCase{"SymbolicLinks", u"symlink.vtr"_s, {u"count.ini"_s}, {u"link"_s, u"up"_s}},
        HostileCase{"ControlCharacters", u"control_chars.vtr"_s, {u"count.ini"_s},
                    {QString::fromUtf8("nul\0name.txt", 12), u"c\x01l.txt"_s}},
        HostileCase{"EmptyName", u"empty_name.vtr"_s, {u"count.ini"_s}, {QString()}},
        HostileCase{"FolderEntriesAndEmptySteps", u"folders.vtr"_s,
                    {u"sub/deeper/a.txt"_s, u"b.txt"_s},
                    {u"sub/"_s, u"sub//c.txt"_s, u"./d.txt"_s}},
        HostileCase{"FileAndFolderOfOneName", u"clash.vtr"_s, {u"a"_s, u"c/d"_s},
                    {u"a/b"_s, u"c"_s}},
        HostileCase{"Duplicates", u"duplicates.vtr"_s, {u"資格.txt"_s, u"count.ini"_s}, {}},
        HostileCase{"UnflaggedNames", u"unflagged_names.vtr"_s,
                    {u"資格.txt"_s, u"所有技能.txt"_s}, {}},
        HostileCase{"Stored", u"stored.vtr"_s, {u"count.ini"_s, u"set.csv"_s}, {}},
        HostileCase{"NoEntries", u"empty.vtr"_s, {}, {}},
        HostileCase{"SizeCappedAtTheDeclaredOne", u"lying_size_matching_crc.vtr"_s,
                    {u"set.csv"_s}, {}}),
    test::CaseName());

// Five archives go into the same folder one after another, so this also relies on a later unpack
// replacing what an earlier one left.
TEST(Unpack, EntryBytesAreWrittenAsTheyAre)
{
    Unpacking u;
    unpack(fixture(u"duplicates.vtr"_s), u.folder());
    EXPECT_EQ(u.bytes(u"資格.txt"_s), QByteArray("second")); // the later entry wins
    unpack(fixture(u"unflagged_names.vtr"_s), u.folder());
    // 資格.txt held "second" from the archive before, so this value shows that the file was replaced
    // and not kept.
    EXPECT_EQ(u.bytes(u"資格.txt"_s), QByteArray("cp932"));
    EXPECT_EQ(u.bytes(u"所有技能.txt"_s), QByteArray("utf-8"));
    unpack(fixture(u"stored.vtr"_s), u.folder());
    // The duplicates archive also writes count.ini, so the value has to come from the stored
    // archive that was unpacked last.
    EXPECT_EQ(u.bytes(u"count.ini"_s), QByteArray("3\r\n"));
    EXPECT_EQ(u.bytes(u"set.csv"_s), QByteArray());
    unpack(fixture(u"lying_size_matching_crc.vtr"_s), u.folder());
    // The entry ends up with exactly 1000 zero bytes. Its CRC fits the data up to the declared
    // size, so it is accepted, unlike lying_size.vtr, where the CRC fails and the archive is
    // refused.
    EXPECT_EQ(u.bytes(u"set.csv"_s), QByteArray(1000, '\0'));
    unpack(fixture(u"folders.vtr"_s), u.folder());
    // The two folder levels did not exist before; unpack makes them on the way to the file.
    EXPECT_EQ(u.bytes(u"sub/deeper/a.txt"_s), QByteArray("a"));
}

// Takes a complete sheet through unpack and then through the record and line readers, so it checks
// that the written bytes are usable and not just present.
TEST(Unpack, SheetOfElevenEntries)
{
    Unpacking u;
    const UnpackReport report = unpack(fixture(u"cp932.vtr"_s), u.folder());
    QStringList all;
    // The report must match kEntryNames in order as well as in content.
    for (QStringView name : kEntryNames)
        all.append(name.toString());
    EXPECT_EQ(report.written, all);
    EXPECT_TRUE(report.skipped.isEmpty());
    EXPECT_EQ(u.bytes(u"count.ini"_s), QByteArray("2\r\n"));
    // Two decoded records agree with the "2" in count.ini, although the table has a line break
    // inside quotes that a plain count of lines would take for a further record.
    EXPECT_EQ(records::decodeTable(u.bytes(u"set.csv"_s)).size(), 2);
    // New leaves this file empty, so the nine lines can only have come from the archive.
    EXPECT_EQ(lines::readLinesFile(u.file(u"項目名.txt"_s))->size(), 9);
    u.expectNothingOutside();
}

// The entry to read back, with the text and the encoding expected of it; a correct text under a
// wrong encoding still fails.
struct ReadCase {
    const char* name;
    QString fixture;
    QString entry;
    QString text;
    text::Encoding encoding;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class UnpackAndRead : public ::testing::TestWithParam<ReadCase> {};

// Unpack copies bytes without converting them, so it is readTextFile that has to recognise the
// encoding from the file on disk.
TEST_P(UnpackAndRead, TextReadsBack)
{
    Unpacking u;
    unpack(fixture(GetParam().fixture), u.folder());
    const auto t = lines::readTextFile(u.file(GetParam().entry));
    // A fatal check, because the lines after it dereference the result.
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->text, GetParam().text);
    EXPECT_EQ(t->encoding, GetParam().encoding);
}

// Expected text of four of the cases. It has CRLF between its two lines and none at the end, and
// the LoneLf case expects the same, so a single LF must be read back as CRLF. It is a different
// constant from the one of this name in vitaro::document, which stands for an entry.
const QString kQualifications = u"基本情報技術者\r\n応用情報技術者"_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, UnpackAndRead,
    ::testing::Values(
        ReadCase{"Cp932", u"cp932.vtr"_s, u"資格.txt"_s, kQualifications, text::Encoding::Cp932},
        ReadCase{"Utf8Mark", u"utf8_bom.vtr"_s, u"資格.txt"_s, kQualifications,
                 text::Encoding::Utf8Bom},
        ReadCase{"Utf16LeMark", u"utf16_bom.vtr"_s, u"資格.txt"_s, kQualifications,
                 text::Encoding::Utf16LeBom},
        ReadCase{"Utf16BeMark", u"utf16_bom.vtr"_s, u"所有技能.txt"_s, u"C++ / Qt\r\n"_s,
                 text::Encoding::Utf16BeBom},
        ReadCase{"LoneLf", u"lone_lf.vtr"_s, u"資格.txt"_s, kQualifications,
                 text::Encoding::Cp932}),
    test::CaseName());

// The three archives replace the same header file in turn, so each block must read its results
// before the next unpack.
TEST(Unpack, LineFilesOfTheSheetFixtures)
{
    Unpacking u;
    unpack(fixture(u"lone_lf.vtr"_s), u.folder());
    const auto header = lines::readLinesFile(u.file(u"基本登録情報.txt"_s));
    ASSERT_TRUE(header.has_value());
    ASSERT_EQ(header->size(), 7);
    EXPECT_EQ(header->at(1), u"山田 太郎"_s);
    // The sixth line, index 5, is where these tests expect a date.
    EXPECT_EQ(records::readDateText(header->at(5)), QDate(1976, 6, 19));

    unpack(fixture(u"header_four_lines.vtr"_s), u.folder());
    // Four lines after the seven of the archive before: the file is replaced as a whole, and no
    // tail of the longer one is left.
    EXPECT_EQ(lines::readLinesFile(u.file(u"基本登録情報.txt"_s))->size(), 4);

    unpack(fixture(u"header_bad_date.vtr"_s), u.folder());
    const auto bad = lines::readLinesFile(u.file(u"基本登録情報.txt"_s));
    ASSERT_EQ(bad->size(), 7);
    // A date that can't be read is no reason to refuse the archive. It unpacks with its seven
    // lines, and the fault appears only when the line is parsed as a date.
    EXPECT_FALSE(records::readDateText(bad->at(5)).has_value());
}

// Unpack adds to the folder and does not clear it first, so a file the archive lacks keeps the
// content New gave it.
TEST(Unpack, MissingEntriesLeaveTheFilesThere)
{
    Unpacking u;
    const UnpackReport report = unpack(fixture(u"missing_entries.vtr"_s), u.folder());
    EXPECT_EQ(report.written, (QStringList{u"資格.txt"_s, u"基本登録情報.txt"_s, u"TabName.txt"_s}));
    EXPECT_EQ(u.bytes(u"count.ini"_s), QByteArray("0\r\n"));
    EXPECT_EQ(u.bytes(u"set.csv"_s), QByteArray());
}

// An archive, the limits to unpack it under and the start of the message expected. Cases with {}
// as limits use the defaults and are refused for the state of the archive itself.
struct RefusedCase {
    const char* name;
    QString fixture;
    QString message;
    Limits limits;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Starts from the default limits and lets the case change one of them, so a refusal can be traced
// to that limit alone. The parameter is a plain function pointer, so the lambdas passed here can't
// capture anything.
Limits with(void (*set)(Limits&))
{
    Limits l;
    set(l);
    return l;
}

class UnpackRefused : public ::testing::TestWithParam<RefusedCase> {};

// A refusal covers the whole archive: even entries that are sound by themselves must not reach the
// folder.
TEST_P(UnpackRefused, WritesNothing)
{
    Unpacking u;
    const QString zip = fixture(GetParam().fixture);
    const auto message = unpackError(zip, u.folder(), GetParam().limits);
    ASSERT_TRUE(message.has_value());
    // The archive's path ends the message, and the match is exact, so no system text may follow
    // it.
    EXPECT_EQ(*message, GetParam().message + zip);
    EXPECT_EQ(tree(u.folder()), (QStringList{u"count.ini"_s, u"set.csv"_s, u"項目名.txt"_s}));
    // The listing would look the same if count.ini had been overwritten, so its content is checked
    // too.
    EXPECT_EQ(u.bytes(u"count.ini"_s), QByteArray("0\r\n"));
    u.expectNothingOutside();
}

// The inflated entry of bomb_small.vtr is 1 << 20 = 1,048,576 bytes. Limits of 512 << 10 = 524,288
// and of 1,048,575 both refuse it. Setting ratioCheckFrom to 64 << 10 = 65,536 brings the same
// entry under the ratio check, which it passes unhindered in LimitsAreInclusive with the default
// value. The sheet in cp932.vtr has 11 entries, one more than the limit of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnpackRefused,
    ::testing::Values(
        RefusedCase{"NotAZip", u"not_a_zip.vtr"_s, kDamaged, {}},
        RefusedCase{"Truncated", u"truncated.vtr"_s, kDamaged, {}},
        RefusedCase{"TruncatedDirectory", u"truncated_directory.vtr"_s, kDamaged, {}},
        RefusedCase{"BadCrc", u"bad_crc.vtr"_s, kDamaged, {}},
        RefusedCase{"BadDeflateData", u"bad_deflate.vtr"_s, kDamaged, {}},
        RefusedCase{"Encrypted", u"encrypted.vtr"_s, kDamaged, {}},
        // Inflating stops at the declared size; what was read then fails its CRC.
        RefusedCase{"DeclaresLessThanItInflatesTo", u"lying_size.vtr"_s, kDamaged, {}},
        RefusedCase{"Missing", u"no_such_file.vtr"_s, kCannotOpen, {}},
        RefusedCase{"AFolder", QString(), kCannotOpen, {}},
        RefusedCase{"EntryOverItsLimit", u"bomb_small.vtr"_s, kTooBig,
                    with([](Limits& l) { l.maxEntrySize = 512 << 10; })},
        RefusedCase{"EntryOneByteOverItsLimit", u"bomb_small.vtr"_s, kTooBig,
                    with([](Limits& l) { l.maxEntrySize = (1 << 20) - 1; })},
        RefusedCase{"TotalOverItsLimit", u"cp932.vtr"_s, kTooBig,
                    with([](Limits& l) { l.maxTotalSize = 200; })},
        RefusedCase{"PackedTooTightly", u"bomb_small.vtr"_s, kTooBig,
                    with([](Limits& l) { l.ratioCheckFrom = 64 << 10; })},
        RefusedCase{"TooManyEntries", u"cp932.vtr"_s, kTooMany,
                    with([](Limits& l) { l.maxEntries = 10; })},
        // Two records, the first with a line break inside its quotes.
        RefusedCase{"MoreRecordsThanItsLimit", u"cp932.vtr"_s, kTooManyRecords,
                    with([](Limits& l) { l.maxRecords = 1; })}),
    test::CaseName());

// The other half of the refused cases: values exactly at a limit are accepted, 11 entries under 11
// and 2 records under 2.
TEST(Unpack, LimitsAreInclusive)
{
    Unpacking u;
    Limits l;
    l.maxEntries = 11;
    l.maxRecords = 2; // a line break inside quotes starts no record
    EXPECT_EQ(unpack(fixture(u"cp932.vtr"_s), u.folder(), l).written.size(), 11);
    // Equal to the entry's inflated size, where the refused case uses one byte less. The total may
    // be the same number because the archive holds a single entry.
    l.maxEntrySize = 1 << 20;
    l.maxTotalSize = 1 << 20;
    EXPECT_EQ(unpack(fixture(u"bomb_small.vtr"_s), u.folder(), l).written,
              QStringList{u"set.csv"_s});
    EXPECT_EQ(QFileInfo(u.file(u"set.csv"_s)).size(), 1 << 20);
}

// Uses the default limits, so it checks the values the program runs with and not ones chosen by a
// test.
TEST(Unpack, BombOverTheDefaultLimitWritesNothing)
{
    TempDir big;
    // The archive is generated at run time into a folder of its own. That folder is not the parent
    // Unpacking watches, so the archive can't show up as a stray file.
    test::makeFixture({u"bomb"_s, big.path()});
    Unpacking u;
    const QString zip = big.file(u"bomb.vtr"_s);
    EXPECT_EQ(unpackError(zip, u.folder()), kTooBig + zip);
    EXPECT_EQ(u.bytes(u"set.csv"_s), QByteArray());
    u.expectNothingOutside();
}

// Relies on the default maxEntries being below 10000; raising the default past that would need a
// larger archive here.
TEST(Unpack, TenThousandEntriesAreRefused)
{
    TempDir big;
    test::makeFixture({u"many"_s, big.path(), u"10000"_s});
    Unpacking u;
    const QString zip = big.file(u"many.vtr"_s);
    EXPECT_EQ(unpackError(zip, u.folder()), kTooMany + zip);
    EXPECT_EQ(tree(u.folder()), (QStringList{u"count.ini"_s, u"set.csv"_s, u"項目名.txt"_s}));
    u.expectNothingOutside();
}

// Covers a link as a step of the path and a link as the last name. The first makes unpack skip the
// entry; the second is replaced by a real file.
TEST(Unpack, LinksInTheFolderAreNotFollowed)
{
    Unpacking u;
    TempDir elsewhere;
    // A sub-folder of the working folder that links out of it, and a link where a file goes.
    ASSERT_TRUE(QFile::link(elsewhere.path(), u.file(u"sub"_s)));
    // Its content tells replacing the link from writing through it: in the second case this file
    // would hold "b" afterwards.
    test::writeAll(elsewhere.file(u"target.txt"_s), "keep");
    ASSERT_TRUE(QFile::link(elsewhere.file(u"target.txt"_s), u.file(u"b.txt"_s)));
    const UnpackReport report = unpack(fixture(u"folders.vtr"_s), u.folder());
    EXPECT_EQ(report.written, QStringList{u"b.txt"_s});
    EXPECT_TRUE(report.skipped.contains(u"sub/deeper/a.txt"_s));
    // Had "sub" been followed, a folder "deeper" with a.txt in it would be listed here.
    EXPECT_EQ(tree(elsewhere.path()), QStringList{u"target.txt"_s});
    EXPECT_EQ(test::readAll(elsewhere.file(u"target.txt"_s)), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(u.file(u"b.txt"_s)).isSymLink()); // the link itself was replaced
    EXPECT_EQ(u.bytes(u"b.txt"_s), QByteArray("b"));
}

// A folder in the way is treated like an unusable name: the entry is skipped, the rest of the
// archive is still written, and no error is thrown.
TEST(Unpack, AFolderWhereAFileGoesIsSkipped)
{
    Unpacking u;
    ASSERT_TRUE(QFile::remove(u.file(u"count.ini"_s)));
    // Takes the place of the file removed just before, as the two can't share a name.
    ASSERT_TRUE(QDir(u.folder()).mkdir(u"count.ini"_s));
    const UnpackReport report = unpack(fixture(u"stored.vtr"_s), u.folder());
    EXPECT_EQ(report.written, QStringList{u"set.csv"_s});
    EXPECT_EQ(report.skipped, QStringList{u"count.ini"_s});
    EXPECT_TRUE(QFileInfo(u.file(u"count.ini"_s)).isDir());
}

// Neither "a" nor "a/b" exists beforehand, so unpack has to make both levels.
TEST(Unpack, FolderIsMadeWhenMissing)
{
    TempDir root;
    const QString folder = root.file(u"a/b"_s);
    EXPECT_EQ(unpack(fixture(u"stored.vtr"_s), folder).written.size(), 2);
    EXPECT_EQ(test::readAll(folder + u"/count.ini"_s), QByteArray("3\r\n"));
}

// Unlike a name that is skipped, a write that fails ends the unpacking with an Error. The first
// half injects the failure, the second meets a real one.
TEST(Unpack, AFailedWriteIsAnError)
{
    Unpacking u;
    std::optional<QString> message;
    {
        // The inner block ends the guard before the checks. Failing at the rename means the new
        // content was already prepared, so New's count.ini surviving shows that it is not touched
        // any earlier.
        test::FaultGuard guard(
            [](io::Step step, const QString&) { return step == io::Step::Rename; });
        message = unpackError(fixture(u"cp932.vtr"_s), u.folder());
    }
    ASSERT_TRUE(message.has_value());
    // Only the start is compared, as the rest depends on which file failed and why.
    EXPECT_TRUE(message->startsWith(u"経歴書ファイルを展開できません："_s)) << message->toStdString();
    EXPECT_EQ(u.bytes(u"count.ini"_s), QByteArray("0\r\n"));

    // Here the target folder's path is taken by a plain file, which must be reported and left with
    // its content.
    TempDir root;
    test::writeAll(root.file(u"plain"_s), "x");
    EXPECT_TRUE(unpackError(fixture(u"stored.vtr"_s), root.file(u"plain"_s)).has_value());
    EXPECT_EQ(test::readAll(root.file(u"plain"_s)), QByteArray("x"));
}

// A single entry name and whether it may be written, judged without an archive or a folder.
struct NameCase {
    const char* name;
    QString entry;
    bool safe;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class EntryName : public ::testing::TestWithParam<NameCase> {};

// Calls the name check directly, so a wrong verdict shows here apart from any fault in reading
// archives.
TEST_P(EntryName, IsJudged)
{
    EXPECT_EQ(isSafeEntryName(GetParam().entry), GetParam().safe);
}

// A step is limited by its UTF-8 bytes, not its characters: 長 takes 3 bytes, so 85 of them make
// 255 and pass, while 86 make 258 and fail. A colon counts as a drive letter when it is the second
// character, as in "C:x", but not in "ab:c". "a/" fails because its last step is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryName,
    ::testing::Values(NameCase{"Plain", u"資格.txt"_s, true},
                      NameCase{"SubFolder", u"a/b.txt"_s, true},
                      NameCase{"DotsInsideAName", u"a..b/c...txt"_s, true},
                      NameCase{"LeadingDot", u".hidden"_s, true},
                      NameCase{"ColonLater", u"ab:c"_s, true},
                      NameCase{"Empty", QString(), false},
                      NameCase{"Absolute", u"/x"_s, false},
                      NameCase{"BackslashAbsolute", u"\\x"_s, false},
                      NameCase{"DriveLetter", u"C:x"_s, false},
                      NameCase{"DotDotStep", u"a/../b"_s, false},
                      NameCase{"DotDotAlone", u".."_s, false},
                      NameCase{"DotStep", u"./a"_s, false},
                      NameCase{"EmptyStep", u"a//b"_s, false},
                      NameCase{"FolderEntry", u"a/"_s, false},
                      NameCase{"Backslash", u"a\\b"_s, false},
                      NameCase{"Tab", u"a\tb"_s, false},
                      NameCase{"Delete", u"a\x7f"_s, false},
                      NameCase{"C1Control", u"a\u0085"_s, false},
                      NameCase{"StepTooLong", QString(86, u'長'), false},
                      NameCase{"LongestStep", QString(85, u'長'), true}),
    test::CaseName());

} // namespace
} // namespace vitaro::document
