// Every command that writes, with the n-th file step failing (n = 1, 2, ... until the command
// runs clean): the file it replaces is the old one or the new one byte for byte, the record
// table and its counter agree and are both the old or both the new, no temporary file stays
// behind, and the user is told.

#include "EngineTestSupport.h"
#include "record_fixture.h"
#include "HardeningFixture.h"
#include "formats/FileIo.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <optional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

enum class Target { RecordFiles, Document, Workbook };

class FaultTable;

struct FaultCase {
    const char* name;
    Target target;
    std::function<void(FaultTable&)> run;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// What one run left behind.
struct Observed {
    QString failed; // the step that failed and its file
    QString path;   // that file
    QByteArray table, counter, target;
    bool told = false;
    QStringList leftovers;
};

const char* stepName(io::Step step)
{
    switch (step) {
    case io::Step::Create:
        return "Create";
    case io::Step::Write:
        return "Write";
    case io::Step::Sync:
        return "Sync";
    case io::Step::Rename:
        return "Rename";
    case io::Step::Remove:
        return "Remove";
    }
    return "?";
}

// The document part a file of the save folder holds ("資格.txt" for ".資格.txt.tmpXXXX"),
// or an empty text for a file elsewhere.
QString savedEntryName(const QString& path)
{
    if (!path.contains(QStringLiteral("/save/")))
        return {};
    QString name = QFileInfo(path).fileName();
    if (name.startsWith(u'.'))
        name = name.mid(1).section(QStringLiteral(".tmp"), 0, 0);
    return name;
}

class FaultTable : public RecordTest, public ::testing::WithParamInterface<FaultCase> {
public:
    TForm1& window() const { return form(); }
    QString docs() const { return tmp.file(QStringLiteral("docs")); }
    QString targetPath() const
    {
        return docs() + (GetParam().target == Target::Workbook ? QStringLiteral("/sheet.xlsx")
                                                               : QStringLiteral("/sheet.vtr"));
    }
    void saveTo(const QString& path)
    {
        dialogs.answerSave(path);
        if (QFileInfo::exists(path))
            dialogs.answerYesNo(true); // the command runs again over its last output
        form().Button2->click();
    }
    void exportTo(const QString& path)
    {
        dialogs.answerSave(path);
        if (QFileInfo::exists(path))
            dialogs.answerYesNo(true); // the command runs again over its last output
        form().Button3->click();
    }

protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        QDir().mkpath(docs());
        append({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        form().Memo1->setPlainText(QStringLiteral("old"));
        saveTo(docs() + QStringLiteral("/sheet.vtr"));
        exportTo(docs() + QStringLiteral("/sheet.xlsx"));
        ASSERT_TRUE(dialogs.errors().isEmpty());
        oldTable_ = table();
        oldCounter_ = counter();
        oldTarget_ = readAll(targetPath());
        ASSERT_FALSE(oldTarget_.isEmpty());
    }

    // The files and the window as they were before the command, with the user's changes.
    void reset()
    {
        writeAll(workFile(QStringLiteral("set.csv")), oldTable_);
        writeAll(workFile(QStringLiteral("count.ini")), oldCounter_);
        writeAll(targetPath(), oldTarget_);
        form2().CSVselecter_switch(false);
        form2().CSVselecter_switch(true);
        type(form().ComboBox2, QStringLiteral("1"));
        type(form().ComboBox3, QStringLiteral("3"));
        fill(QStringLiteral("mine"));
        form().Memo1->setPlainText(QStringLiteral("changed"));
        dialogs.clear();
    }

    // Runs the command with the n-th file step failing; nullopt when it ran clean.
    std::optional<Observed> runFailing(int n)
    {
        reset();
        std::optional<QString> failed;
        QString failedPath;
        {
            int seen = 0;
            Faults faults([&](io::Step step, const QString& path) {
                if (++seen != n)
                    return false;
                failed = QString::fromLatin1(stepName(step)) + u' ' + path;
                failedPath = path;
                return true;
            });
            GetParam().run(*this);
        }
        Observed o;
        o.table = table();
        o.counter = counter();
        o.target = readAll(targetPath());
        o.told = !dialogs.errors().isEmpty() || !dialogs.messages().isEmpty();
        o.leftovers = temporaryFiles(appDir()) + temporaryFiles(docs());
        if (!failed)
            return std::nullopt;
        o.failed = *failed;
        o.path = failedPath;
        return o;
    }

    QByteArray oldTable_, oldCounter_, oldTarget_;
};

TEST_P(FaultTable, EachFailedStepLeavesOldOrNewFilesAndIsReported)
{
    std::vector<Observed> failures;
    std::optional<Observed> failure;
    int n = 1;
    while ((failure = runFailing(n))) {
        failures.push_back(*failure);
        ASSERT_LT(++n, 1000) << "the command never ran clean";
    }
    // The clean run: what the command makes when nothing fails.
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_TRUE(recordFilesAgree(appDir()));
    const QByteArray newTable = table(), newCounter = counter(), newTarget = readAll(targetPath());
    QMap<QString, QByteArray> newEntries;
    if (GetParam().target == Target::Document)
        newEntries = entryData(readZip(targetPath()));
    std::cout << "[ steps ] " << GetParam().name << ": " << failures.size()
              << " file steps, each failed once" << std::endl;
    ASSERT_FALSE(failures.empty());

    for (const Observed& o : failures) {
        SCOPED_TRACE(o.failed.toStdString());
        EXPECT_TRUE(o.told) << "no message";
        EXPECT_EQ(o.leftovers, QStringList());
        const bool oldRecords = o.table == oldTable_ && o.counter == oldCounter_;
        const bool newRecords = o.table == newTable && o.counter == newCounter;
        EXPECT_TRUE(oldRecords || newRecords)
            << "set.csv:\n"
            << o.table.toStdString() << "count.ini: " << o.counter.toStdString();
        if (GetParam().target == Target::Document && o.target != oldTarget_ &&
            o.target != newTarget) {
            // A part that could not be written into the save folder is reported by name and
            // the document is made of the others: a whole archive without that part.
            const QString entry = savedEntryName(o.path);
            ASSERT_FALSE(entry.isEmpty()) << "a partial document";
            const QString copy = tmp.file(QStringLiteral("check.vtr"));
            writeAll(copy, o.target);
            QMap<QString, QByteArray> expected = newEntries;
            expected.remove(entry);
            EXPECT_EQ(entryData(readZip(copy)), expected);
        } else if (GetParam().target == Target::Workbook && o.target != oldTarget_) {
            // The library's files carry the time they were written: a new one must open.
            const QString copy = tmp.file(QStringLiteral("check.xlsx"));
            writeAll(copy, o.target);
            EXPECT_FALSE(xlsxFacts(copy).isEmpty()) << "a partial workbook";
        }
    }
}

const FaultCase kCommands[] = {
    {"Save", Target::Document, [](FaultTable& t) { t.saveTo(t.targetPath()); }},
    {"Export", Target::Workbook, [](FaultTable& t) { t.exportTo(t.targetPath()); }},
    {"New", Target::RecordFiles, [](FaultTable& t) { t.window().Button8Click(); }},
    {"Append", Target::RecordFiles, [](FaultTable& t) { t.window().Button12->click(); }},
    {"InsertAtTheTop", Target::RecordFiles, [](FaultTable& t) { t.window().Button15->click(); }},
    {"InsertAfter", Target::RecordFiles, [](FaultTable& t) { t.window().Button1->click(); }},
    {"Overwrite", Target::RecordFiles, [](FaultTable& t) { t.window().Button10->click(); }},
    {"Delete", Target::RecordFiles, [](FaultTable& t) { t.window().Button13->click(); }},
    {"Move", Target::RecordFiles, [](FaultTable& t) { t.window().Button16->click(); }},
};

INSTANTIATE_TEST_SUITE_P(Hardening, FaultTable, ::testing::ValuesIn(kCommands), CaseName());

} // namespace
