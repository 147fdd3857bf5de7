#include "DocumentFixture.h"
#include "editor/ControlText.h"
#include "formats/RoleLabelsFile.h"
#include "formats/SheetDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// The message for a part of the document that is missing or cannot be read: the part by the
// name the user knows it by, never its place in the working folder.
QString cannotOpen(const QString& part)
{
    return QStringLiteral("ファイルを開けませんでした：文書の「") + part +
           QStringLiteral("」がないか、読み込めません。この部分は新規作成したときの内容のままです。");
}

QByteArray utf16le(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

class OpenDocument : public DocumentTest {
protected:
    void SetUp() override
    {
        // The documents, made by Python's zipfile, and the place absolute.vtr aims at.
        QByteArray err;
        ASSERT_EQ(run(python3(),
                      {testDataDir() + QStringLiteral("/editor/fixtures/make_documents.py"),
                       tmp.file(QStringLiteral("docs")), absoluteTarget()},
                      nullptr, &err),
                  0)
            << err.toStdString();
        start();
        dialogs.clear();
    }
    QString absoluteTarget() const { return tmp.file(QStringLiteral("outside/absolute.txt")); }
    void openFixture(const char* name)
    {
        open(docPath(QString::fromUtf8(name) + QStringLiteral(".vtr")));
    }
    QStringList choices(QComboBox* box) const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    QStringList roleLabels() const
    {
        QStringList out;
        for (int n = 1; n <= 8; ++n)
            out << form().CheckBox(n)->text();
        return out;
    }
    QStringList header() const
    {
        const TForm1& f = form();
        return {f.Edit2->text(), f.Edit1->text(), f.Edit8->text(),
                f.Edit9->text(), f.Edit3->text(), f.DateTimePicker1->date().toString(Qt::ISODate),
                f.SexText()};
    }
    QStringList expectedHeader(int items) const
    {
        const QStringList full = {QStringLiteral("職務経歴書"),
                                  QStringLiteral("山田 太郎"),
                                  QStringLiteral("東京都千代田区"),
                                  QStringLiteral("東京駅"),
                                  QStringLiteral("東京大学"),
                                  QStringLiteral("1976-06-19"),
                                  QStringLiteral("女")};
        const QStringList fresh = {QStringLiteral(" "),
                                   QStringLiteral(" "),
                                   QStringLiteral(" "),
                                   QStringLiteral(" "),
                                   QStringLiteral(" "),
                                   kToday.toString(Qt::ISODate),
                                   QString()};
        return full.mid(0, items) + fresh.mid(items);
    }
    void expectSectionTexts()
    {
        EXPECT_EQ(memoText(form().Memo1), QStringLiteral("基本情報技術者\r\n応用情報技術者"));
        EXPECT_EQ(memoText(form().Memo2), QStringLiteral("C++ / Qt\r\n"));
        EXPECT_EQ(memoText(form().Memo4), QStringLiteral("よろしくお願いします。"));
        EXPECT_EQ(memoText(form().Memo5), QStringLiteral("2010年 入社\r\n2020年 退社"));
    }
    void expectAsNewLeftIt()
    {
        EXPECT_EQ(header(), expectedHeader(0));
        EXPECT_EQ(memoText(form().Memo1), QString());
        EXPECT_EQ(roleLabels(), rolelabels::defaultLabels());
        EXPECT_EQ(form().ComboBox2->count(), 0);
        EXPECT_TRUE(form().PageControl1->isVisible());
        EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
        EXPECT_EQ(readAll(workFile(QStringLiteral("set.csv"))), QByteArray());
    }
};

TEST_F(OpenDocument, FillsEveryPartOfTheSheet)
{
    form().Edit5->setText(QStringLiteral("typed but never stored"));
    openFixture("cp932");
    TForm1& f = form();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());
    expectSectionTexts();
    EXPECT_EQ(header(), expectedHeader(7));
    const QStringList tabs = {QStringLiteral("免許"), QStringLiteral("技能"),
                              QStringLiteral("案件"), QStringLiteral("自己紹介"),
                              QStringLiteral("経歴")};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(f.TabCaption(n), tabs[n - 1]);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("時期"));
    EXPECT_EQ(f.Label5->text(), QStringLiteral("件名"));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("環境"));
    EXPECT_EQ(f.Label7->text(), QStringLiteral("言語"));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("概要詳細"));
    EXPECT_FALSE(f.RoleGroupShown());
    EXPECT_TRUE(f.Button4->isHidden());
    EXPECT_EQ(roleLabels(),
              (QStringList{QStringLiteral("調査"), QStringLiteral("管理"), QStringLiteral("基本"),
                           QStringLiteral("機能"), QStringLiteral("詳細"), QStringLiteral("製造"),
                           QStringLiteral("試験"), QStringLiteral("教育")}));
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral("役割"));
    const QStringList numbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(choices(f.ComboBox2), numbers);
    EXPECT_EQ(choices(f.ComboBox3), numbers);
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.count_i, 1);
    EXPECT_TRUE(f.PageControl1->isVisible());
    // The document's working files are the sheet's now.
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("3\r\n"));
    EXPECT_EQ(f.SectionEncodings, (std::array<text::Encoding, 4>{}));
    // Record 1 is in the record editor.
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2019, 4, 1));
    EXPECT_EQ(f.DateTimePicker3->date(), QDate(2020, 3, 31));
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("在庫管理, 改修"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("Linux"));
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("C++"));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(f.CheckBox(n)->isChecked(), n == 1) << n;
    EXPECT_EQ(memoText(f.Memo3), QStringLiteral("x\r\ny"));
}

TEST_F(OpenDocument, RecordCommandsWorkOnTheOpenedTable)
{
    openFixture("cp932");
    // The next record, through the record commands, comes from the opened table.
    form().Button7->click();
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("say \"hi\""));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

TEST_F(OpenDocument, DocumentWithoutRecordsShowsAnEmptyRecordEditorAndNoNumber)
{
    QDir().mkpath(tmp.file(QStringLiteral("docs")));
    save(docPath(QStringLiteral("empty.vtr")));
    form().Edit5->setText(QStringLiteral("typed"));
    form().count_i = 4;
    open(docPath(QStringLiteral("empty.vtr")));
    EXPECT_EQ(form().Edit5->text(), QString());
    EXPECT_EQ(form().DateTimePicker2->date(), kToday);
    EXPECT_EQ(form().ComboBox2->currentText(), QString());
    EXPECT_EQ(form().count_i, 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(OpenDocument, DialogAsksForAVitaroFile)
{
    openFixture("cp932");
    ASSERT_FALSE(dialogs.calls().isEmpty());
    const ScriptedDialogs::Call& c = dialogs.calls().first();
    EXPECT_EQ(c.kind, ScriptedDialogs::Call::Open);
    EXPECT_EQ(c.text, QStringLiteral("VitaroFile|*.vtr"));
    EXPECT_EQ(c.defaultExt, QStringLiteral(".vtr"));
}

TEST_F(OpenDocument, CancellingChangesNothing)
{
    form().Edit1->setText(QStringLiteral("山田"));
    writeAll(workFile(QStringLiteral("count.ini")), "2\r\n");
    dialogs.cancelOpen();
    form().Button5->click();
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("山田"));
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("2\r\n"));
}

struct EncodingCase {
    std::string name;
    const char* document;
    std::array<text::Encoding, 4> encodings;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenEncoded : public OpenDocument, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(OpenEncoded, TextsReadAndTheirEncodingsRemembered)
{
    openFixture(GetParam().document);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    expectSectionTexts();
    EXPECT_EQ(header(), expectedHeader(7));
    EXPECT_EQ(form().SectionEncodings, GetParam().encodings);
}

using E = text::Encoding;
INSTANTIATE_TEST_SUITE_P(
    Documents, OpenEncoded,
    ::testing::Values(
        EncodingCase{"Cp932", "cp932", {E::Cp932, E::Cp932, E::Cp932, E::Cp932}},
        EncodingCase{"Utf8Bom", "utf8_bom", {E::Utf8Bom, E::Utf8Bom, E::Utf8Bom, E::Utf8Bom}},
        EncodingCase{
            "Utf16Bom", "utf16_bom", {E::Utf16LeBom, E::Utf16BeBom, E::Utf16LeBom, E::Utf16BeBom}},
        EncodingCase{"LoneLineFeeds", "lone_lf", {E::Cp932, E::Cp932, E::Cp932, E::Cp932}}),
    vitaro::test::CaseName());

TEST_F(OpenDocument, TextsReadFromABomFileAreSavedBackInTheirEncoding)
{
    const QStringList texts = {QStringLiteral("資格.txt"), QStringLiteral("所有技能.txt"),
                               QStringLiteral("自己紹介.txt"), QStringLiteral("職歴.txt")};
    for (const char* document : {"utf8_bom", "utf16_bom"}) {
        openFixture(document);
        const ZipEntries original =
            readZip(docPath(QString::fromUtf8(document) + QStringLiteral(".vtr")));
        const QString againPath =
            docPath(QString::fromUtf8(document) + QStringLiteral("_again.vtr"));
        save(againPath);
        const ZipEntries again = readZip(againPath);
        for (const QString& name : texts)
            EXPECT_EQ(again[name].data, original[name].data)
                << document << " " << name.toStdString();
    }
}

TEST_F(OpenDocument, NewKeepsTheEncodingAndTheNextReadEndsIt)
{
    openFixture("utf16_bom");
    form().Button8->click();
    form().Memo1->setPlainText(QStringLiteral("新しい\n文"));
    save(docPath(QStringLiteral("after_new.vtr")));
    ZipEntries saved = readZip(docPath(QStringLiteral("after_new.vtr")));
    EXPECT_EQ(saved[QStringLiteral("資格.txt")].data,
              QByteArray("\xFF\xFE") + utf16le(QStringLiteral("新しい\r\n文")));
    EXPECT_EQ(saved[QStringLiteral("所有技能.txt")].data, QByteArray("\xFE\xFF"));
    openFixture("cp932");
    save(docPath(QStringLiteral("plain.vtr")));
    saved = readZip(docPath(QStringLiteral("plain.vtr")));
    EXPECT_EQ(saved[QStringLiteral("資格.txt")].data,
              cp932(QStringLiteral("基本情報技術者\r\n応用情報技術者")));
}

TEST_F(OpenDocument, TextEndingWithALineBreakKeepsIt)
{
    openFixture("text_with_final_break");
    EXPECT_EQ(memoText(form().Memo1), QStringLiteral("a\r\nb\r\n"));
}

TEST_F(OpenDocument, MissingEntriesAreReportedAndKeepNewsValues)
{
    openFixture("missing_entries");
    QStringList expected;
    for (const char* part : {"所有技能", "自己紹介", "職歴", "案件の欄の名前", "担当範囲の表示",
                             "担当範囲の項目名"})
        expected << cannotOpen(QString::fromUtf8(part));
    // 項目名.txt is New's empty file, read without a message; the counter is passed over.
    expected.removeLast();
    EXPECT_EQ(dialogs.messages(), expected);
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(memoText(form().Memo1), QStringLiteral("基本情報技術者\r\n応用情報技術者"));
    EXPECT_EQ(memoText(form().Memo2), QString());
    EXPECT_EQ(header(), expectedHeader(7));
    EXPECT_EQ(form().TabCaption(1), QStringLiteral("免許"));
    EXPECT_EQ(form().Label4->text(), QStringLiteral("期間"));
    EXPECT_TRUE(form().RoleGroupShown());
    EXPECT_EQ(roleLabels(), rolelabels::defaultLabels());
    // No record table or counter in the document: New's stay.
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("0\r\n"));
    EXPECT_EQ(form().ComboBox2->count(), 0);
    EXPECT_EQ(form().ComboBox2->currentText(), QString());
}

TEST_F(OpenDocument, AnEarlierDocumentsPartsAreNotRead)
{
    openFixture("cp932");
    dialogs.clear();
    openFixture("missing_entries");
    EXPECT_EQ(memoText(form().Memo2), QString());
    EXPECT_EQ(dialogs.messages().size(), 5);
    EXPECT_EQ(form().Label4->text(), QStringLiteral("時期")); // kept: New leaves field names
}

struct HeaderCase {
    std::string name;
    const char* document;
    int items;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenHeader : public OpenDocument, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(OpenHeader, StopsAtTheFirstItemItCannotSet)
{
    openFixture(GetParam().document);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(header().mid(0, GetParam().items), expectedHeader(7).mid(0, GetParam().items));
    EXPECT_EQ(header().mid(GetParam().items), expectedHeader(0).mid(GetParam().items));
    EXPECT_EQ(form().TabCaption(1), QStringLiteral("免許")); // the next step goes on
}

INSTANTIATE_TEST_SUITE_P(Headers, OpenHeader,
                         ::testing::Values(HeaderCase{"Complete", "cp932", 7},
                                           HeaderCase{"FourLines", "header_four_lines", 4},
                                           HeaderCase{"BadDate", "header_bad_date", 5},
                                           HeaderCase{"Empty", "header_empty", 0}),
                         vitaro::test::CaseName());

TEST_F(OpenDocument, DateWithoutTheFinalSeparatorReads)
{
    openFixture("header_date_without_end");
    EXPECT_EQ(form().DateTimePicker1->date(), QDate(1976, 6, 19));
    EXPECT_EQ(form().SexText(), QStringLiteral("男"));
}

TEST_F(OpenDocument, RoleLabelsFileOfFiveLinesChangesFiveLabels)
{
    form().GroupBox1->setTitle(QStringLiteral("今の題"));
    openFixture("roles_five_lines");
    const QStringList defaults = rolelabels::defaultLabels();
    EXPECT_EQ(roleLabels(),
              (QStringList{QStringLiteral("調査"), QStringLiteral("管理"), QStringLiteral("基本"),
                           QStringLiteral("機能"), QStringLiteral("詳細")} +
               defaults.mid(5)));
    EXPECT_EQ(form().GroupBox1->title(), QStringLiteral("今の題"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(OpenDocument, EmptyRoleLabelsFileKeepsTheDefaults)
{
    openFixture("roles_empty");
    EXPECT_EQ(roleLabels(), rolelabels::defaultLabels());
    EXPECT_EQ(form().GroupBox1->title(), QStringLiteral("担当範囲"));
}

struct ShownCase {
    std::string name;
    const char* document;
    bool before;
    bool after;
};

void PrintTo(const ShownCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenRoleGroup : public OpenDocument, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(OpenRoleGroup, ShownAsTheDocumentSays)
{
    form().setRoleGroupShown(GetParam().before);
    openFixture(GetParam().document);
    EXPECT_EQ(form().RoleGroupShown(), GetParam().after);
    EXPECT_EQ(form().Button4->isHidden(), !GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, OpenRoleGroup,
    ::testing::Values(ShownCase{"ZeroHides", "cp932", true, false},
                      ShownCase{"MinusOneShows", "shown", false, true},
                      ShownCase{"OtherTextLeavesItHidden", "shown_other", false, false},
                      ShownCase{"OtherTextLeavesItShown", "shown_other", true, true}),
    vitaro::test::CaseName());

// What the user is told when the counter did not count the records of the table.
QString counterNotice(const QString& was, int now)
{
    if (was.isEmpty())
        return QStringLiteral("この経歴書の経歴の件数が読み取れません。保存されている%1件の経歴に"
                              "合わせて開きました。")
            .arg(now);
    return QStringLiteral("この経歴書の経歴の件数（%1件）が、保存されている経歴の数（%2件）と"
                          "合っていません。%2件の経歴に合わせて開きました。")
        .arg(was)
        .arg(now);
}

struct CountCase {
    std::string name;
    const char* document;
    QString counterWas; // "" when it did not read, null when it agreed with the table
    QByteArray counterAfter;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenCounter : public OpenDocument, public ::testing::WithParamInterface<CountCase> {};

// Every record of the table is offered, whatever the counter said; the user is told once
// when the counter had to be made to agree.
TEST_P(OpenCounter, OffersEveryRecordOfTheTable)
{
    const CountCase& c = GetParam();
    openFixture(c.document);
    EXPECT_EQ(dialogs.messages(),
              c.counterWas.isNull() ? QStringList{} : QStringList{counterNotice(c.counterWas, 3)});
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), c.counterAfter);
    const QStringList numbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(choices(form().ComboBox2), numbers);
    EXPECT_EQ(choices(form().ComboBox3), numbers);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form().count_i, 1);
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("在庫管理, 改修"));
    EXPECT_TRUE(form().PageControl1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Counters, OpenCounter,
    ::testing::Values(CountCase{"Three", "cp932", QString(), "3\r\n"},
                      // Its further lines are kept.
                      CountCase{"NotANumber", "count_not_a_number", QStringLiteral(""),
                                "3\r\n3\r\n"},
                      CountCase{"Negative", "count_negative", QStringLiteral("-2"), "3\r\n"},
                      // New's counter of 0 stays when the document has none.
                      CountCase{"Missing", "count_missing", QStringLiteral("0"), "3\r\n"},
                      CountCase{"Huge", "count_huge", QStringLiteral("2147483647"), "3\r\n"}),
    vitaro::test::CaseName());

// Documents whose counter is behind or ahead of the table (a delete past the last record
// left such counters): navigation reaches every record and only those.
class OpenDisagreeing : public DocumentTest {
protected:
    void SetUp() override
    {
        start();
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
    }
    // A document of the records a, b, c (and the table's further bytes) with the counter given.
    QString document(const QByteArray& counter, const QByteArray& moreRows = {})
    {
        for (const char* summary : {"a", "b", "c"}) {
            form().Edit5->setText(QString::fromUtf8(summary));
            form().Button12->click();
        }
        QFile table(workFile(QStringLiteral("set.csv")));
        EXPECT_TRUE(table.open(QIODevice::Append));
        table.write(moreRows);
        table.close();
        writeAll(workFile(QStringLiteral("count.ini")), counter);
        const QString path = docPath(QStringLiteral("records.vtr"));
        save(path);
        form().Button8->click();
        dialogs.clear();
        return path;
    }
};

TEST_F(OpenDisagreeing, CounterBehindTheTableCountsEveryRecord)
{
    open(document("2\r\n"));
    EXPECT_EQ(dialogs.messages(), QStringList{counterNotice(QStringLiteral("2"), 3)});
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("3\r\n"));
    form().Button7->click();
    form().Button7->click();
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("c"));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("3"));
    // Append adds after the last record, not in the middle.
    form().Edit5->setText(QStringLiteral("d"));
    form().Button12->click();
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("4\r\n"));
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("4"));
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

TEST_F(OpenDisagreeing, CounterAheadOfTheTableStopsAtTheLastRecord)
{
    open(document("5\r\n"));
    EXPECT_EQ(dialogs.messages(), QStringList{counterNotice(QStringLiteral("5"), 3)});
    for (int k = 0; k < 4; ++k)
        form().Button7->click();
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("3"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("c"));
    EXPECT_EQ(form().ComboBox2->count(), 3);
}

// Rows of empty fields after the last record (as a spreadsheet may write them) hold no record.
TEST_F(OpenDisagreeing, EmptyRowsAfterTheLastRecordAreNoRecords)
{
    open(document("3\r\n", ",,,,,,,,,,,,,\r\n,,\r\n"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(readAll(workFile(QStringLiteral("count.ini"))), QByteArray("3\r\n"));
}

// ---- documents that must not reach outside the working folder ------------------------------

struct EscapeCase {
    std::string name;
    const char* document;
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenEscaping : public OpenDocument, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(OpenEscaping, WritesNothingOutsideTheWorkingFolder)
{
    const QStringList before = treeListing(tmp.path(), QStringLiteral("temp"));
    openFixture(GetParam().document);
    EXPECT_EQ(treeListing(tmp.path(), QStringLiteral("temp")), before);
    EXPECT_FALSE(QFileInfo::exists(absoluteTarget()));
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_TRUE(form().PageControl1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Documents, OpenEscaping,
                         ::testing::Values(EscapeCase{"DotDot", "dotdot"},
                                           EscapeCase{"Absolute", "absolute"},
                                           EscapeCase{"OnlyEscapes", "only_escapes"}),
                         vitaro::test::CaseName());

TEST_F(OpenDocument, SafeEntriesOfAnEscapingDocumentAreStillRead)
{
    openFixture("dotdot");
    expectSectionTexts();
    EXPECT_EQ(form().ComboBox2->count(), 3);
}

// ---- documents that cannot be unpacked ------------------------------------------------------

struct BrokenCase {
    std::string name;
    const char* document;
    const char* reason; // a part of the error's text
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenBroken : public OpenDocument, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(OpenBroken, ReportsTheErrorAndLeavesTheNewSheet)
{
    openFixture("cp932"); // something to lose
    dialogs.clear();
    const QStringList outside = treeListing(tmp.path(), QStringLiteral("temp"));
    openFixture(GetParam().document);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(QString::fromUtf8(GetParam().reason)))
        << dialogs.errors().first().toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    expectAsNewLeftIt();
    EXPECT_FALSE(QFileInfo::exists(workFile(QStringLiteral("資格.txt"))));
    EXPECT_EQ(treeListing(tmp.path(), QStringLiteral("temp")), outside);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, OpenBroken,
    ::testing::Values(BrokenCase{"NotAZip", "not_a_zip", "ZIP形式ではないか、壊れています"},
                      BrokenCase{"Truncated", "truncated", "ZIP形式ではないか、壊れています"},
                      BrokenCase{"Bomb", "bomb", "上限を超えています"},
                      BrokenCase{"Missing", "no_such_document", "開けません"}),
    vitaro::test::CaseName());

TEST_F(OpenDocument, UnreadableTextIsReportedByItsPartName)
{
    // The document makes a folder where a text belongs: it cannot be read as a file.
    openFixture("text_is_folder");
    EXPECT_EQ(dialogs.messages(), QStringList{cannotOpen(QStringLiteral("職歴"))});
    EXPECT_EQ(memoText(form().Memo5), QString());
    EXPECT_EQ(memoText(form().Memo1), QStringLiteral("基本情報技術者\r\n応用情報技術者"));
}

} // namespace
