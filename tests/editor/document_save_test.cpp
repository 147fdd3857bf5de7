/*
 * Drives the editor's save command through scripted dialogs and checks the archive it leaves on
 * disk. The path under test runs from the save dialog and a possible overwrite question, through
 * the save folder where eleven entries are gathered, to the packed document. SaveDocument supplies
 * the shared steps; the parameterised classes built on it cover the overwrite question, a failure
 * of each entry and a failure at different stages of writing the archive. A failed entry is
 * reported and left out while the rest is still packed; a failed archive leaves the earlier
 * document as it was.
 */
#include "CaseName.h"
#include "DocumentFixture.h"
#include "formats/Document.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtEndian>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Shown when the archive as a whole cannot be written; a single failed entry has its own message
// that names it.
const QString kPackFailed = QStringLiteral("保存処理に失敗しました");

// The entries of an archive as its own bytes say: name, flags and method from the central
// directory and from each entry's local header.
struct RawEntry {
    QString name;
    quint16 centralFlags = 0;
    quint16 centralMethod = 0;
    quint16 localFlags = 0;
    quint16 localMethod = 0;
};

// Walks the archive from its end: the end record gives the entry count and the start of the
// central directory, and each directory record points to its local header. Both headers are read
// because they store the flags and method separately and could disagree.
QList<RawEntry> rawEntries(const QByteArray& zip)
{
    auto u16 = [&zip](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&zip](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    QList<RawEntry> out;
    // Searching backwards passes over the same four bytes should they turn up earlier in
    // compressed data. The end record is at least 22 bytes long, so a shorter tail counts as no
    // record and gives an empty list.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size()) {
        ADD_FAILURE() << "no end of central directory";
        return out;
    }
    qsizetype at = qsizetype(u32(end + 16));
    for (int i = 0; i < u16(end + 10); ++i) {
        EXPECT_EQ(zip.mid(at, 4), QByteArray("PK\x01\x02", 4));
        RawEntry e;
        e.centralFlags = u16(at + 8);
        e.centralMethod = u16(at + 10);
        const quint16 nameLength = u16(at + 28);
        // The length counts bytes, not characters: 資格.txt takes 10.
        e.name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype local = qsizetype(u32(at + 42));
        EXPECT_EQ(zip.mid(local, 4), QByteArray("PK\x03\x04", 4));
        e.localFlags = u16(local + 6);
        e.localMethod = u16(local + 8);
        out << e;
        // A directory record is 46 fixed bytes plus name, extra field and comment. For set.csv
        // with neither of the last two, the next record starts 53 bytes on.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return out;
}

QStringList entryNames()
{
    QStringList names;
    for (QStringView n : document::kEntryNames)
        names << n.toString();
    // Sorted to match the key order of the entry map, so the tests compare the set of names and
    // not their order in the archive.
    names.sort();
    return names;
}

class SaveDocument : public DocumentTest {
protected:
    void SetUp() override
    {
        start();
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
        // Drops anything recorded during start(), so a test can count its own dialog calls from
        // zero.
        dialogs.clear();
    }
    // Reads the archive back from disk, so the file itself is checked. Use a fresh name for each
    // call within a test: an existing target brings up the overwrite question, which needs an
    // answer queued.
    ZipEntries saved(const QString& name = QStringLiteral("sheet.vtr"))
    {
        save(docPath(name));
        return readZip(docPath(name));
    }
};

TEST_F(SaveDocument, RightAfterNewGivesTheElevenEntriesOfAnEmptySheet)
{
    const ZipEntries entries = saved();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(entries.keys(), entryNames());
    // In the header entry the five untouched text fields come out as one space each, the date is
    // the test clock's day with a closing slash, and the last line, for the sex, is empty.
    const QMap<QString, QByteArray> expected = {
        {QStringLiteral("資格.txt"), {}},
        {QStringLiteral("所有技能.txt"), {}},
        {QStringLiteral("自己紹介.txt"), {}},
        {QStringLiteral("職歴.txt"), {}},
        {QStringLiteral("基本登録情報.txt"), " \r\n \r\n \r\n \r\n \r\n2024/05/17/\r\n\r\n"},
        {QStringLiteral("TabName.txt"),
         cp932(QStringLiteral("資格\r\n所有技能\r\n案件内容\r\n自己アピール\r\n職歴\r\n"))},
        {QStringLiteral("FieldName.txt"), cp932(QStringLiteral("期間\r\n概要\r\nOS\r\n言語\r\n"))},
        {QStringLiteral("CheckBox.txt"), "-1\r\n"},
        {QStringLiteral("set.csv"), {}},
        {QStringLiteral("項目名.txt"), {}},
        {QStringLiteral("count.ini"), "0\r\n"},
    };
    EXPECT_EQ(entryData(entries), expected);
}

TEST_F(SaveDocument, EveryEntryIsDeflatedWithAUtf8Name)
{
    const ZipEntries entries = saved();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        EXPECT_TRUE(it->flagBits & 0x800) << it.key().toStdString();
        EXPECT_EQ(it->compressType, 8) << it.key().toStdString();
    }
    // The bytes are parsed a second time by hand, because the map from readZip() has one flag and
    // one method per entry and cannot show whether both headers agree.
    const QList<RawEntry> raw = rawEntries(readAll(docPath(QStringLiteral("sheet.vtr"))));
    QStringList names;
    for (const RawEntry& e : raw) {
        names << e.name;
        EXPECT_TRUE(e.centralFlags & 0x800) << e.name.toStdString();
        EXPECT_TRUE(e.localFlags & 0x800) << e.name.toStdString();
        EXPECT_EQ(e.centralMethod, 8) << e.name.toStdString();
        EXPECT_EQ(e.localMethod, 8) << e.name.toStdString();
    }
    names.sort();
    EXPECT_EQ(names, entryNames());
}

TEST_F(SaveDocument, SectionTextIsTheWholeTextWithoutAFinalLineBreak)
{
    form().Memo1->setPlainText(QStringLiteral("a\nb"));
    // Breaks that belong to the text are kept, both of them here; what must not appear is an extra
    // one added by the writer.
    form().Memo5->setPlainText(QStringLiteral("職歴\n\n"));
    const ZipEntries entries = saved();
    EXPECT_EQ(entries[QStringLiteral("資格.txt")].data, QByteArray("a\r\nb"));
    EXPECT_EQ(entries[QStringLiteral("職歴.txt")].data, cp932(QStringLiteral("職歴\r\n\r\n")));
}

TEST_F(SaveDocument, RoleGroupShownOrHidden)
{
    form().setRoleGroupShown(false);
    EXPECT_EQ(saved(QStringLiteral("hidden.vtr"))[QStringLiteral("CheckBox.txt")].data,
              QByteArray("0\r\n"));
    form().setRoleGroupShown(true);
    EXPECT_EQ(saved(QStringLiteral("shown.vtr"))[QStringLiteral("CheckBox.txt")].data,
              QByteArray("-1\r\n"));
}

TEST_F(SaveDocument, HeaderLinesInFileOrder)
{
    TForm1& f = form();
    f.Edit2->setText(QStringLiteral("職務経歴書"));
    f.Edit1->setText(QStringLiteral("山田 太郎"));
    f.Edit8->setText(QStringLiteral("東京都"));
    f.Edit9->setText(QStringLiteral("東京駅"));
    f.Edit3->setText(QStringLiteral("大学"));
    f.DateTimePicker1->setDate(QDate(1976, 6, 19));
    f.setSexText(QStringLiteral("女"));
    EXPECT_EQ(saved()[QStringLiteral("基本登録情報.txt")].data,
              cp932(QStringLiteral("職務経歴書\r\n山田 太郎\r\n東京都\r\n東京駅\r\n大学\r\n"
                                   "1976/06/19/\r\n女\r\n")));
}

TEST_F(SaveDocument, FifthFieldNameIsNotPartOfTheDocument)
{
    const QMap<QString, QByteArray> before = entryData(saved(QStringLiteral("a.vtr")));
    form().Label8->setText(QStringLiteral("何でも"));
    form().Label4->setText(QStringLiteral("時期"));
    QMap<QString, QByteArray> after = entryData(saved(QStringLiteral("b.vtr")));
    EXPECT_EQ(after[QStringLiteral("FieldName.txt")],
              cp932(QStringLiteral("時期\r\n概要\r\nOS\r\n言語\r\n")));
    // Putting the old field names back leaves everything else to compare, so a Label8 text that
    // leaked into another entry would fail here.
    after[QStringLiteral("FieldName.txt")] = before[QStringLiteral("FieldName.txt")];
    EXPECT_EQ(after, before);
}

TEST_F(SaveDocument, WorkingFilesAreCopiedAsTheyStand)
{
    // Fourteen fields: two dates, three texts, eight role flags with the first one set, and an
    // empty last field.
    writeAll(workFile(QStringLiteral("set.csv")),
             "2019/04/01/,2020/03/31/,a,b,c,-1,0,0,0,0,0,0,0,\r\n");
    // The extra line would vanish if the counter were parsed and written anew instead of copied.
    writeAll(workFile(QStringLiteral("count.ini")), "1\r\nkept\r\n");
    writeAll(workFile(QStringLiteral("項目名.txt")), cp932(QStringLiteral("一\r\n二\r\n")));
    const ZipEntries entries = saved();
    EXPECT_EQ(entries[QStringLiteral("set.csv")].data,
              QByteArray("2019/04/01/,2020/03/31/,a,b,c,-1,0,0,0,0,0,0,0,\r\n"));
    EXPECT_EQ(entries[QStringLiteral("count.ini")].data, QByteArray("1\r\nkept\r\n"));
    EXPECT_EQ(entries[QStringLiteral("項目名.txt")].data, cp932(QStringLiteral("一\r\n二\r\n")));
}

TEST_F(SaveDocument, CharactersOutsideCodePage932AreKept)
{
    // The file that cannot be code page 932 becomes UTF-8 with its mark; the others stay.
    form().Memo2->setPlainText(QStringLiteral("𠮷野家 😀"));
    // The encoding is chosen per file, so the one character 𠮷 turns the whole header to UTF-8,
    // date and blank fields included.
    form().Edit1->setText(QStringLiteral("髙橋 𠮷"));
    const ZipEntries entries = saved();
    EXPECT_EQ(entries[QStringLiteral("所有技能.txt")].data,
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("𠮷野家 😀").toUtf8());
    EXPECT_EQ(entries[QStringLiteral("基本登録情報.txt")].data,
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral(" \r\n髙橋 𠮷\r\n \r\n \r\n \r\n2024/05/17/\r\n\r\n").toUtf8());
    // An empty text stays at zero bytes, without a mark.
    EXPECT_EQ(entries[QStringLiteral("資格.txt")].data, QByteArray());
}

TEST_F(SaveDocument, NameWithoutExtensionGetsVtr)
{
    save(docPath(QStringLiteral("abc")));
    EXPECT_FALSE(QFileInfo::exists(docPath(QStringLiteral("abc"))));
    EXPECT_EQ(readZip(docPath(QStringLiteral("abc.vtr"))).size(), 11);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.questions().isEmpty());
}

// Choosing an existing document asks once, about the file that would be replaced; いいえ
// shows the dialog again, where another name or Cancel can be chosen.
struct ReplaceCase {
    const char* name;
    QList<bool> answers;
    QStringList names; // answers of the save dialogs, after the first ("abc")
    bool replaced;
    bool otherWritten;
};

class ReplaceDocument : public SaveDocument, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceDocument, IsAskedOnceBeforeTheFileIsReplaced)
{
    const ReplaceCase c = GetParam();
    const QString old = docPath(QStringLiteral("abc.vtr"));
    writeAll(old, "an older document");
    dialogs.clear();
    for (bool yes : c.answers)
        dialogs.answerYesNo(yes);
    // The name is given without an extension although abc.vtr is on disk, so the question appears
    // only if .vtr is added before the check for an existing file.
    dialogs.answerSave(docPath(QStringLiteral("abc")));
    for (const QString& name : c.names)
        dialogs.answerSave(docPath(name));
    // In NoThenCancel no further save answer is queued, and the second dialog is expected to end
    // as a cancel.
    form().Button2->click();

    // In NoThenAnotherName other.vtr does not exist yet, so the second name brings no second
    // question.
    EXPECT_EQ(dialogs.questions(),
              QStringList{QStringLiteral("「abc.vtr」は既に存在します。\r上書きしますか？")});
    EXPECT_EQ(readAll(old) == "an older document", !c.replaced);
    if (c.replaced) {
        EXPECT_EQ(readZip(old).size(), 11);
    }
    EXPECT_EQ(QFileInfo::exists(docPath(QStringLiteral("other.vtr"))), c.otherWritten);
    // The dialog came back at the refused name.
    QStringList proposed;
    for (const ScriptedDialogs::Call& call : dialogs.calls()) {
        if (call.kind == ScriptedDialogs::Call::Save)
            proposed << call.defaultText;
    }
    // Asserted because proposed[1] is read next. Yes needs one dialog; No brings up a second.
    ASSERT_EQ(proposed.size(), c.replaced ? 1 : 2);
    if (!c.replaced) {
        EXPECT_EQ(proposed[1], docPath(QStringLiteral("abc.vtr")));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceDocument,
    ::testing::Values(ReplaceCase{"Yes", {true}, {}, true, false},
                      ReplaceCase{"NoThenCancel", {false}, {}, false, false},
                      ReplaceCase{
                          "NoThenAnotherName", {false}, {QStringLiteral("other")}, false, true}),
    vitaro::test::CaseName());

TEST_F(SaveDocument, DialogProposesTheNameChosenAtThePreviousSave)
{
    save(docPath(QStringLiteral("first")));
    // Only the name proposed by the second dialog matters here; accepting first.vtr again would
    // lead to the overwrite question.
    dialogs.cancelSave();
    form().Button2->click();
    ASSERT_EQ(dialogs.calls().size(), 2);
    for (const ScriptedDialogs::Call& c : dialogs.calls()) {
        EXPECT_EQ(c.kind, ScriptedDialogs::Call::Save);
        EXPECT_EQ(c.text, QStringLiteral("VitaroFile|*.vtr"));
        EXPECT_EQ(c.defaultExt, QStringLiteral(".vtr"));
    }
    EXPECT_EQ(dialogs.calls()[0].defaultText, QString());
    EXPECT_EQ(dialogs.calls()[1].defaultText, docPath(QStringLiteral("first.vtr")));
}

TEST_F(SaveDocument, CancellingWritesNothingNotEvenTheSaveFolder)
{
    const QStringList before = treeListing(tmp.path());
    dialogs.cancelSave();
    form().Button2->click();
    EXPECT_EQ(treeListing(tmp.path()), before);
    // The save folder is also checked by name, since it must be made only after a file name has
    // been accepted.
    EXPECT_FALSE(QFileInfo::exists(workFile(QStringLiteral("save"))));
}

TEST_F(SaveDocument, SaveFolderHoldsOnlyThisSavesEntries)
{
    // Stale files sit both at the top and in a subfolder; neither may reach the archive.
    QDir().mkpath(workFile(QStringLiteral("save/old")));
    writeAll(workFile(QStringLiteral("save/stale.txt")), "from before");
    writeAll(workFile(QStringLiteral("save/old/deep.txt")), "from before");
    EXPECT_EQ(saved().keys(), entryNames());
}

TEST_F(SaveDocument, SaveFolderReplacedWhenAFileStandsInItsPlace)
{
    writeAll(workFile(QStringLiteral("save")), "a file where the folder goes");
    EXPECT_EQ(saved().keys(), entryNames());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// ---- an entry that cannot be written --------------------------------------------------------

struct EntryCase {
    std::string name;
    QString entry;
    bool fullPath; // the message names the full path, else the bare name
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedEntry : public SaveDocument, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(FailedEntry, IsReportedAndNotTakenFromAnEarlierSave)
{
    const EntryCase& c = GetParam();
    // The first save can leave a good copy of the entry in the save folder. If the second save
    // picked that copy up after its own write failed, the archive would look complete but hold
    // outdated text.
    form().Memo1->setPlainText(QStringLiteral("earlier"));
    save(docPath(QStringLiteral("earlier.vtr")));
    ASSERT_TRUE(dialogs.messages().isEmpty());
    {
        // Every write of that entry into the save folder fails.
        Faults faults([&c](io::Step step, const QString& path) {
            // Entries are first created under a temporary name, for set.csv as /save/.set.csv.tmp,
            // so the match needs the leading dot and the suffix.
            return step == io::Step::Create &&
                   path.contains(QStringLiteral("/save/.") + c.entry + QStringLiteral(".tmp"));
        });
        save(docPath(QStringLiteral("later.vtr")));
    }
    const QString shown = c.fullPath ? appDir() + QStringLiteral("save/") + c.entry : c.entry;
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("保存に失敗しました：") + shown});
    const ZipEntries entries = readZip(docPath(QStringLiteral("later.vtr")));
    QStringList expected = entryNames();
    expected.removeOne(c.entry);
    EXPECT_EQ(entries.keys(), expected);
}

// The eight entries written from the form are reported by full path, the three copied from working
// files by bare name.
INSTANTIATE_TEST_SUITE_P(
    Entries, FailedEntry,
    ::testing::Values(EntryCase{"Qualifications", QStringLiteral("資格.txt"), true},
                      EntryCase{"Skills", QStringLiteral("所有技能.txt"), true},
                      EntryCase{"SelfPresentation", QStringLiteral("自己紹介.txt"), true},
                      EntryCase{"WorkHistory", QStringLiteral("職歴.txt"), true},
                      EntryCase{"Header", QStringLiteral("基本登録情報.txt"), true},
                      EntryCase{"TabNames", QStringLiteral("TabName.txt"), true},
                      EntryCase{"FieldNames", QStringLiteral("FieldName.txt"), true},
                      EntryCase{"RoleGroup", QStringLiteral("CheckBox.txt"), true},
                      EntryCase{"RecordTable", QStringLiteral("set.csv"), false},
                      EntryCase{"RoleLabels", QStringLiteral("項目名.txt"), false},
                      EntryCase{"Counter", QStringLiteral("count.ini"), false}),
    vitaro::test::CaseName());

TEST_F(SaveDocument, MissingWorkingFileIsReportedByName)
{
    // Here the source is gone, where the cases above block the destination. The outcome is the
    // same: one message and an archive of the other ten entries.
    QFile::remove(workFile(QStringLiteral("count.ini")));
    const ZipEntries entries = saved();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("保存に失敗しました：count.ini")});
    EXPECT_FALSE(entries.contains(QStringLiteral("count.ini")));
    EXPECT_EQ(entries.size(), 10);
}

// ---- a document that cannot be written ------------------------------------------------------

struct PackCase {
    std::string name;
    io::Step step;
};

void PrintTo(const PackCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedPack : public SaveDocument, public ::testing::WithParamInterface<PackCase> {};

TEST_P(FailedPack, LeavesTheExistingDocumentWhole)
{
    save(docPath(QStringLiteral("doc.vtr")));
    const QByteArray before = readAll(docPath(QStringLiteral("doc.vtr")));
    // Taken with the good document in place, so a temporary file left by the failed save would
    // show as an extra name.
    const QStringList listing = treeListing(tmp.file(QStringLiteral("docs")));
    form().Memo1->setPlainText(QStringLiteral("changed"));
    {
        const io::Step failing = GetParam().step;
        Faults faults([failing](io::Step step, const QString& path) {
            // Matches any path containing the document's name, so a temporary file named after it
            // is hit as well as the final name.
            return step == failing && path.contains(QStringLiteral("doc.vtr"));
        });
        dialogs.answerYesNo(true); // replace it
        save(docPath(QStringLiteral("doc.vtr")));
    }
    EXPECT_EQ(dialogs.messages(), QStringList{kPackFailed});
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(readAll(docPath(QStringLiteral("doc.vtr"))), before);
    EXPECT_EQ(treeListing(tmp.file(QStringLiteral("docs"))), listing); // no temporary left
}

// Each case stops the replacement at a different step; even when the rename is what fails, the old
// bytes must still be there.
INSTANTIATE_TEST_SUITE_P(Steps, FailedPack,
                         ::testing::Values(PackCase{"Create", io::Step::Create},
                                           PackCase{"Write", io::Step::Write},
                                           PackCase{"Sync", io::Step::Sync},
                                           PackCase{"Rename", io::Step::Rename}),
                         vitaro::test::CaseName());

TEST_F(SaveDocument, TargetFolderMissing)
{
    // Several levels are missing and none may be created, so the check below looks at the topmost
    // one.
    save(tmp.file(QStringLiteral("no/such/folder/doc.vtr")));
    EXPECT_EQ(dialogs.messages(), QStringList{kPackFailed});
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("no"))));
}

TEST_F(SaveDocument, TargetFolderIsAFile)
{
    writeAll(docPath(QStringLiteral("plain")), "a file");
    // The path uses a plain file as a folder, so nothing can be created beneath it and the file
    // must keep its content.
    save(docPath(QStringLiteral("plain/doc.vtr")));
    EXPECT_EQ(dialogs.messages(), QStringList{kPackFailed});
    EXPECT_EQ(readAll(docPath(QStringLiteral("plain"))), QByteArray("a file"));
}

TEST_F(SaveDocument, TargetIsAFolder)
{
    QDir().mkpath(docPath(QStringLiteral("folder.vtr")));
    save(docPath(QStringLiteral("folder.vtr")));
    EXPECT_EQ(dialogs.messages(), QStringList{kPackFailed});
    EXPECT_TRUE(QFileInfo(docPath(QStringLiteral("folder.vtr"))).isDir());
}

} // namespace
