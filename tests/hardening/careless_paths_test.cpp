// The window's open, save and export commands given a path that would lose the sheet or the
// document: the document file itself (also through links) as the workbook, a place inside
// the working folder. Each is refused in the error report before anything is written, and
// the files stay as they were.

#include "EngineTestSupport.h"
#include "HardeningFixture.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <unistd.h>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

// Declared early because PathCase names the fixture in its function type, while the fixture's base
// class needs PathCase complete.
class CarelessPaths;

enum class Command { Open, Save, Export };

struct PathCase {
    const char* name;
    // Makes what the case needs; returns the careless path.
    std::function<QString(CarelessPaths&)> prepare;
    Command command;
    // The start of the expected error; the test appends the path to it.
    QString refusal;
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case's name instead
// of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

// The using declarations make inherited members public here, since the lambdas in kCases are not
// members and reach the fixture from outside.
class CarelessPaths : public DocumentTest, public ::testing::WithParamInterface<PathCase> {
public:
    using DocumentTest::docPath;
    using DocumentTest::open;
    using DocumentTest::restart;
    using EditorTest::appDir;
    using EditorTest::tmp;
    using EditorTest::workFile;

    QString document() const { return docPath(QStringLiteral("sheet.vtr")); }
    void run(Command command, const QString& path)
    {
        switch (command) {
        case Command::Open:
            open(path);
            break;
        case Command::Save:
            save(path);
            break;
        case Command::Export:
            // The answer has to be in place before the click, which runs the export at once.
            dialogs.answerSave(path);
            form().Button3->click();
            break;
        }
    }
    // Makes a symbolic link at name and returns that path, so a case can use it directly. The
    // check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    QString link(const QString& target, const QString& name)
    {
        EXPECT_TRUE(QFile::link(target, name));
        return name;
    }

protected:
    // Leaves a window whose document is saved and open, with no dialogs recorded. A failed save
    // stops here, and the test body does not run.
    void SetUp() override
    {
        start();
        QDir().mkpath(tmp.file(QStringLiteral("docs")));
        form().Memo1->setPlainText(QStringLiteral("資格の欄"));
        save(document());
        ASSERT_TRUE(dialogs.errors().isEmpty());
        dialogs.clear();
        documentBytes_ = readAll(document());
    }

    // The document as first saved, the measure for whether a refused command touched it.
    QByteArray documentBytes_;
};

const PathCase kCases[] = {
    {"ExportOverTheOpenDocument", [](CarelessPaths& t) { return t.document(); }, Command::Export,
     kOverDocument},
    {"ExportOverALinkToTheOpenDocument",
     [](CarelessPaths& t) { return t.link(t.document(), t.docPath(QStringLiteral("link.xlsx"))); },
     Command::Export, kOverDocument},
    {"ExportOverAHardLinkOfTheOpenDocument",
     [](CarelessPaths& t) {
         // A hard link has no target to resolve: both names are equal, and only the file's
         // identity shows that they are one file.
         const QString same = t.docPath(QStringLiteral("same.xlsx"));
         ::link(QFile::encodeName(t.document()).constData(), QFile::encodeName(same).constData());
         return same;
     },
     Command::Export, kOverDocument},
    {"ExportOverTheDocumentItWasOpenedFrom",
     [](CarelessPaths& t) {
         // After the restart the document is known from being opened, not from the save in SetUp.
         t.restart();
         t.open(t.document());
         return t.document();
     },
     Command::Export, kOverDocument},
    {"ExportIntoTheWorkingFolder",
     [](CarelessPaths& t) { return t.workFile(QStringLiteral("out.xlsx")); }, Command::Export,
     kExportIntoWorkingFolder},
    {"ExportOverAPartOfTheSheet",
     [](CarelessPaths& t) { return t.workFile(QStringLiteral("set.csv")); }, Command::Export,
     kExportIntoWorkingFolder},
    {"SaveIntoTheWorkingFolder",
     [](CarelessPaths& t) { return t.workFile(QStringLiteral("copy.vtr")); }, Command::Save,
     kSaveIntoWorkingFolder},
    {"SaveThroughALinkToTheWorkingFolder",
     [](CarelessPaths& t) {
         // The returned path reads as a place in the documents folder. The file does not exist
         // yet, so it is the folder part that leads through the link.
         t.link(t.appDir(), t.docPath(QStringLiteral("work")));
         return t.docPath(QStringLiteral("work/copy.vtr"));
     },
     Command::Save, kSaveIntoWorkingFolder},
    {"SaveOverTheWorkingFolderLock",
     [](CarelessPaths& t) { return t.tmp.file(QStringLiteral("temp.lock")); }, Command::Save,
     kSaveIntoWorkingFolder},
    {"OpenFromTheWorkingFolder",
     [](CarelessPaths& t) {
         const QString inside = t.workFile(QStringLiteral("copy.vtr"));
         // A real document is copied in, so the place is the only ground for refusing it.
         QFile::copy(t.document(), inside);
         return inside;
     },
     Command::Open, kOpenFromWorkingFolder},
};

TEST_P(CarelessPaths, IsRefusedAndChangesNothing)
{
    // Runs before the snapshots below, so the links and copies a case makes count as part of the
    // state that must not change.
    const QString path = GetParam().prepare(*this);
    // Drops whatever the preparation's own restart or open recorded, leaving only the command's
    // dialogs.
    dialogs.clear();
    const QStringList before = treeListing(tmp.path());
    const QString memo = form().Memo1->toPlainText();
    run(GetParam().command, path);
    // Fatal, because first() below needs an element.
    ASSERT_EQ(dialogs.errors().size(), 1) << dialogs.errors().join(u'\n').toStdString();
    // The path is expected as the user gave it, not as the file a link leads to.
    EXPECT_EQ(dialogs.errors().first(), GetParam().refusal + QDir::toNativeSeparators(path));
    EXPECT_EQ(dialogs.messages(), QStringList());
    // Contents are compared apart from the listing, which would not show a document overwritten
    // under its own name.
    EXPECT_EQ(readAll(document()), documentBytes_);
    EXPECT_EQ(form().Memo1->toPlainText(), memo);
    EXPECT_EQ(treeListing(tmp.path()), before);
}

// Each case gets a fresh fixture and its own SetUp, so no link or copy carries over to the next.
INSTANTIATE_TEST_SUITE_P(Hardening, CarelessPaths, ::testing::ValuesIn(kCases), CaseName());

// What is not careless still works: saving over the open document and exporting beside it.
TEST_F(DocumentTest, SaveOverTheOpenDocumentAndExportBesideItWork)
{
    // This test uses the base fixture, so it starts the window and makes the folder itself.
    start();
    QDir().mkpath(tmp.file(QStringLiteral("docs")));
    const QString document = docPath(QStringLiteral("sheet.vtr"));
    save(document);
    // The first save creates the document; the second one writes over it while it is open.
    save(document);
    dialogs.answerSave(docPath(QStringLiteral("sheet.xlsx")));
    form().Button3->click();
    // The workbook goes into the document's own folder, which shows that the refusal concerns the
    // document file and not its neighbours.
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(docPath(QStringLiteral("sheet.xlsx"))));
}

} // namespace
