// Hostile record tables and counters in the working folder, then each record command and the
// open command: whatever they hold, no command crashes or hangs, a command that fails changes
// neither file, no command makes the counter and the table disagree further, and opening
// makes them agree.

#include "record_fixture.h"
#include "HardeningFixture.h"
#include "editor/RecordNumbers.h"
#include "formats/CounterFile.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/SheetDocument.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <optional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QByteArray kRecord = "2019/04/01/,2020/03/31/,a,b,c,-1,0,0,0,0,0,0,0,d\r\n";

QByteArray fieldsRow(int fields)
{
    QByteArray row = "2019/04/01/,2020/03/31/";
    for (int i = 2; i < fields; ++i)
        row += ",f";
    return row + "\r\n";
}

struct RecordFilesCase {
    const char* name;
    QByteArray table;
    QByteArray counter;
};

void PrintTo(const RecordFilesCase& c, std::ostream* os)
{
    *os << c.name;
}

const RecordFilesCase kTables[] = {
    {"UnterminatedQuote", kRecord + "2019/04/01/,2020/03/31/,\"never closed,x\r\ny\r\n", "2\r\n"},
    {"StrayQuotes", "2019/04/01/,2020/03/31/,a\"b,\"c\"d,e\"\"f\",,,,,,,,,\"\"\"\r\n", "1\r\n"},
    {"TenThousandFieldsInARow", fieldsRow(10000), "1\r\n"},
    {"WiderThanASheet", fieldsRow(16385), "1\r\n"},
    {"CounterNotANumber", kRecord + kRecord, "x\r\n"},
    {"CounterWithoutLines", kRecord + kRecord, ""},
    {"CounterLargerThanTheTable", kRecord + kRecord, "5\r\n"},
    {"CounterSmallerThanTheTable", kRecord + kRecord + kRecord, "1\r\n"},
    {"CounterAtTheIntegerMaximum", kRecord + kRecord, "2147483647\r\n"},
    {"CounterBeyondAnInteger", kRecord + kRecord, "99999999999\r\n"},
    {"NegativeCounter", kRecord + kRecord, "-3\r\n"},
};

// How far the counter is from the table, or nullopt when it does not read.
std::optional<qint64> disagreement(const QByteArray& table, const QByteArray& counter)
{
    const QStringList lines = lines::split(text::decode(counter).text);
    try {
        const int count = counter::readCount(lines);
        return std::llabs(qint64(count) - qint64(records::decodeTable(table).size()));
    } catch (const Error&) {
        return std::nullopt;
    }
}

struct Command {
    const char* name;
    std::function<void(RecordTest&, TForm1&)> run;
};

class HostileRecords : public RecordTest, public ::testing::WithParamInterface<RecordFilesCase> {
public:
    // A user's command on the project tab; each starts from the files of the case.
    static const std::vector<Command>& commands()
    {
        static const std::vector<Command> list = {
            {"Append", [](RecordTest&, TForm1& f) { f.Button12->click(); }},
            {"InsertAtTheTop", [](RecordTest&, TForm1& f) { f.Button15->click(); }},
            {"InsertAfter", [](RecordTest&, TForm1& f) { f.Button1->click(); }},
            {"Overwrite", [](RecordTest&, TForm1& f) { f.Button10->click(); }},
            {"Delete", [](RecordTest&, TForm1& f) { f.Button13->click(); }},
            {"Next", [](RecordTest&, TForm1& f) { f.Button7->click(); }},
            {"Previous", [](RecordTest&, TForm1& f) { f.Button6->click(); }},
            {"Jump", [](RecordTest&, TForm1& f) { type(f.ComboBox2, QStringLiteral("2")); }},
            {"Move",
             [](RecordTest&, TForm1& f) {
                 offerRecordNumbers(f.ComboBox3, 2);
                 f.ComboBox2->setEditText(QStringLiteral("1"));
                 f.ComboBox3->setEditText(QStringLiteral("2"));
                 f.Button16->click();
             }},
        };
        return list;
    }

protected:
    // The case's files in the working folder, as a fresh record spreadsheet finds them.
    void seed()
    {
        writeAll(workFile(QStringLiteral("set.csv")), GetParam().table);
        writeAll(workFile(QStringLiteral("count.ini")), GetParam().counter);
        form2().CSVselecter_switch(false);
        form2().CSVselecter_switch(true);
        form().count_i = 1;
        fill(QStringLiteral("new"));
        dialogs.clear();
    }
};

TEST_P(HostileRecords, CommandsKeepTheFilesSound)
{
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        seed();
        const QByteArray tableBefore = table();
        const QByteArray counterBefore = counter();
        const Cost cost;
        command.run(*this, form());
        cost.report(std::string(GetParam().name) + " / " + command.name);

        if (!dialogs.errors().isEmpty()) {
            EXPECT_EQ(table(), tableBefore) << dialogs.errors().join(u'\n').toStdString();
            EXPECT_EQ(counter(), counterBefore);
        }
        const auto before = disagreement(tableBefore, counterBefore);
        const auto after = disagreement(table(), counter());
        EXPECT_EQ(after.has_value(), before.has_value());
        if (before && after) {
            EXPECT_LE(*after, *before);
        }
        EXPECT_TRUE(temporaryFiles(appDir()).isEmpty());
    }
}

// The same files in a document, through the open command.
TEST_P(HostileRecords, DocumentOpensSoundly)
{
    const QString folder = tmp.file(QStringLiteral("parts"));
    QDir().mkpath(folder);
    writeAll(folder + QStringLiteral("/set.csv"), GetParam().table);
    writeAll(folder + QStringLiteral("/count.ini"), GetParam().counter);
    const QString path = tmp.file(QStringLiteral("records.vtr"));
    document::packTo(folder, path);

    const Cost cost;
    dialogs.answerOpen(path);
    form().Button5->click();
    cost.report(GetParam().name);

    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(table(), GetParam().table);
    // The counter is made to count the table's records, and the user is told so once.
    EXPECT_EQ(disagreement(table(), counter()), 0);
    const auto before = disagreement(GetParam().table, GetParam().counter);
    const qsizetype notices = dialogs.messages().filter(QStringLiteral("経歴の件数")).size();
    EXPECT_EQ(notices, before == 0 ? 0 : 1);
    EXPECT_LE(form().ComboBox2->count(), sheetdoc::kMaxRecordChoices);
    EXPECT_EQ(form().ComboBox2->currentText(), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Hardening, HostileRecords, ::testing::ValuesIn(kTables), CaseName());

} // namespace
