// Every kind of file failure, made to happen for real (a fault injected into a file step, a
// missing folder, a file where a folder belongs, a folder where a file belongs), gives a
// Japanese message that names the failing file and keeps the system's English words inside
// parentheses only.

#include "formats/Document.h"
#include "formats/Error.h"
#include "formats/FileErrors.h"
#include "formats/FileIo.h"
#include "formats/LinesFile.h"

#include "CaseName.h"
#include "FaultGuard.h"
#include "TestSupport.h"
#include "UsersMessage.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace vitaro::test {
namespace {

using namespace Qt::StringLiterals;

// One failure: the call makes it happen in dir and returns the message; failing is the file
// the message has to name.
struct FailureCase {
    std::string name;
    // An empty string means that the failure did not happen, so the test stops there and does not
    // go on to judge an empty message.
    std::function<QString(const TempDir& dir)> fail;
    QString failing;      // relative to dir
    bool advises = true;  // false: the document's own refusals, which name the cause only
};

// Runs an atomic write that fails at the given step and returns its reason. The path should be one
// that could be written otherwise, so that the injected fault is the sole cause.
QString writeWith(io::Step step, const QString& path)
{
    // The function returns true for the step that is to fail and false for the others, which run
    // for real. The guard lasts until this function returns, so the caller's later file work is
    // unaffected.
    FaultGuard guard([step](io::Step s, const QString&) { return s == step; });
    const io::Result r = io::writeFileAtomic(path, "new");
    EXPECT_FALSE(r.ok);
    return r.reason;
}

// The document functions throw where the io functions return a Result; this brings both to a plain
// message. If nothing is thrown, it records a failure and returns an empty string, which then
// stops the test at its own check.
QString expectThrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    ADD_FAILURE() << "no error";
    return {};
}

class FileErrorMessage : public ::testing::TestWithParam<FailureCase> {};

// Each case gets a new folder with the same layout: a file "plain", a count.ini and a folder
// "folder" with "sub" in it. Cases can therefore remove or overwrite things without affecting one
// another, and names absent from the layout serve as the missing ones.
TEST_P(FileErrorMessage, IsJapaneseNamesTheFileAndSaysWhatToDo)
{
    TempDir dir;
    test::writeAll(dir.file(u"plain"_s), "x");
    test::writeAll(dir.file(u"count.ini"_s), "1\r\n");
    // Gives the cases a folder where a file belongs, and gives DocumentDiskFull one that exists
    // and can be packed.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"folder/sub"_s));
    const QString message = GetParam().fail(dir);
    ASSERT_FALSE(message.isEmpty());
    // The path is made absolute here, so a message that gives just the bare file name does not
    // match what is passed.
    expectUsersMessage(message, dir.file(GetParam().failing), GetParam().advises);
}

// Real obstacles and injected faults are mixed: a missing file or a file in the way can be set up
// in the folder, while a full disk or a failed sync has to come from a FaultGuard. The faults aim
// at count.ini, which exists, so the missing-file reasons can't arise by accident.
INSTANTIATE_TEST_SUITE_P(
    Failures, FileErrorMessage,
    ::testing::Values(
        FailureCase{"ReadMissing",
                    [](const TempDir& d) { return io::readFile(d.file(u"none.csv"_s)).reason; },
                    u"none.csv"_s},
        FailureCase{"ReadFolder",
                    [](const TempDir& d) { return io::readFile(d.file(u"folder"_s)).reason; },
                    u"folder"_s},
        FailureCase{"ReadUnderAFile",
                    [](const TempDir& d) { return io::readFile(d.file(u"plain/a.txt"_s)).reason; },
                    u"plain/a.txt"_s},
        FailureCase{"ReadLines",
                    [](const TempDir& d) {
                        // The layout has no such file, so the reason comes up from the read below
                        // the line reader.
                        return lines::readLinesFile(d.file(u"資格.txt"_s)).reason;
                    },
                    u"資格.txt"_s},
        FailureCase{"CreateFails",
                    [](const TempDir& d) { return writeWith(io::Step::Create, d.file(u"count.ini"_s)); },
                    u"count.ini"_s},
        FailureCase{"DiskFull",
                    [](const TempDir& d) { return writeWith(io::Step::Write, d.file(u"count.ini"_s)); },
                    u"count.ini"_s},
        FailureCase{"SyncFails",
                    [](const TempDir& d) { return writeWith(io::Step::Sync, d.file(u"count.ini"_s)); },
                    u"count.ini"_s},
        FailureCase{"RenameFails",
                    [](const TempDir& d) { return writeWith(io::Step::Rename, d.file(u"count.ini"_s)); },
                    u"count.ini"_s},
        FailureCase{"RemoveRefused",
                    [](const TempDir& d) {
                        // Must be alive during the call; it ends with the lambda, after the reason
                        // has been taken.
                        FaultGuard guard([](io::Step s, const QString&) { return s == io::Step::Remove; });
                        return io::removeFile(d.file(u"count.ini"_s)).reason;
                    },
                    u"count.ini"_s},
        FailureCase{"RemoveMissing",
                    [](const TempDir& d) { return io::removeFile(d.file(u"none.ini"_s)).reason; },
                    u"none.ini"_s},
        FailureCase{"WriteIntoMissingFolder",
                    [](const TempDir& d) {
                        // The write does not make the missing parent folder. The reason has to
                        // name the file the caller asked for, not the folder or a temporary name.
                        return io::writeFileAtomic(d.file(u"missing/set.csv"_s), "x").reason;
                    },
                    u"missing/set.csv"_s},
        FailureCase{"WriteUnderAFile",
                    [](const TempDir& d) {
                        // "plain" is a file, so nothing can lie below it.
                        return io::writeFileAtomic(d.file(u"plain/set.csv"_s), "x").reason;
                    },
                    u"plain/set.csv"_s},
        FailureCase{"WriteOverAFolder",
                    [](const TempDir& d) { return io::writeFileAtomic(d.file(u"folder"_s), "x").reason; },
                    u"folder"_s},
        FailureCase{"CopyFromMissing",
                    [](const TempDir& d) {
                        // Of the two paths, the message must name the source, since that is the
                        // one at fault.
                        return io::copyFile(d.file(u"none.csv"_s), d.file(u"copy.csv"_s)).reason;
                    },
                    u"none.csv"_s},
        FailureCase{"AtomicFileCommit",
                    [](const TempDir& d) {
                        // The guard comes after open, so the temporary file is made normally and
                        // the fault hits the commit. The message must give the target book.xlsx
                        // and not the temporary file.
                        io::AtomicFile file(d.file(u"book.xlsx"_s));
                        EXPECT_TRUE(file.open());
                        FaultGuard guard([](io::Step s, const QString&) { return s == io::Step::Sync; });
                        return file.commit().reason;
                    },
                    u"book.xlsx"_s},
        FailureCase{"DocumentIntoMissingFolder",
                    [](const TempDir& d) {
                        // The folder to pack exists; only the parent of the target is missing.
                        return expectThrown([&d] {
                            document::packTo(d.path(), d.file(u"missing/経歴書.vtr"_s));
                        });
                    },
                    u"missing/経歴書.vtr"_s},
        FailureCase{"DocumentDiskFull",
                    [](const TempDir& d) {
                        // Set outside the inner lambda, so it covers the whole of packTo. The
                        // target lies beside the packed folder and not inside it.
                        FaultGuard guard([](io::Step s, const QString&) { return s == io::Step::Write; });
                        return expectThrown(
                            [&d] { document::packTo(d.path() + u"/folder"_s, d.file(u"経歴書.vtr"_s)); });
                    },
                    u"経歴書.vtr"_s},
        FailureCase{"DocumentOfMissingFolder",
                    [](const TempDir& d) {
                        // The failing path here is the folder to be packed, as pack is given no
                        // target file.
                        return expectThrown([&d] { document::pack(d.file(u"missing"_s)); });
                    },
                    u"missing"_s},
        FailureCase{"DocumentToOpenIsMissing",
                    [](const TempDir& d) {
                        // The one case with advises set to false, since unpack's refusals name the
                        // cause without saying what to do.
                        return expectThrown([&d] {
                            document::unpack(d.file(u"none.vtr"_s), d.file(u"folder"_s));
                        });
                    },
                    u"none.vtr"_s, false}),
    CaseName());

// The system's reasons a user can meet, each in Japanese with the system's words kept in
// parentheses, and advice on what to do.
struct ErrnoCase {
    // Pairs an errno value with the Japanese words its reason must begin with; the bracketed
    // system text is not listed, as the test derives it.
    std::string name;
    int err;
    QString reason; // the Japanese reason the message starts with
};

class SystemReason : public ::testing::TestWithParam<ErrnoCase> {};

// The error number is handed over directly, so no read-only or full disk is needed to reach each
// reason.
TEST_P(SystemReason, IsJapaneseWithTheSystemsWordsInParentheses)
{
    const int err = GetParam().err;
    const QString reason = fileerrors::systemReason(err);
    EXPECT_TRUE(reason.startsWith(GetParam().reason)) << reason.toStdString();
    // The expected ending is built from strerror at run time, so the test holds whatever language
    // the system's words are in. They arrive in the locale's encoding, hence fromLocal8Bit, and
    // the brackets are the full-width ones.
    EXPECT_TRUE(reason.endsWith(u'（' + QString::fromLocal8Bit(std::strerror(err)) + u'）'))
        << reason.toStdString();
    // The same error is then put into a full message for a write, which has to meet the rules used
    // for the real failures above.
    expectUsersMessage(fileerrors::fileFailure(fileerrors::Action::Write, u"/tmp/x.vtr"_s, err),
                       u"/tmp/x.vtr"_s);
}

// EPROTO stands for codes without wording of their own: it must fall back to the general
// "システムのエラー" and still carry the system's text. A code that is given its own reason should get its
// own row here.
INSTANTIATE_TEST_SUITE_P(
    Errnos, SystemReason,
    ::testing::Values(ErrnoCase{"ReadOnly", EROFS, u"読み取り専用の場所です"_s},
                      ErrnoCase{"DiskFull", ENOSPC, u"ディスクの空きがありません"_s},
                      ErrnoCase{"Quota", EDQUOT, u"ディスクの使用量の上限に達しています"_s},
                      ErrnoCase{"Refused", EACCES, u"アクセスが許可されていません"_s},
                      ErrnoCase{"NotPermitted", EPERM, u"この操作は許可されていません"_s},
                      ErrnoCase{"Missing", ENOENT, u"ファイルまたはフォルダがありません"_s},
                      ErrnoCase{"Device", EIO, u"ディスクの読み書きでエラーが起きました"_s},
                      ErrnoCase{"IsFolder", EISDIR, u"ファイルではなくフォルダです"_s},
                      ErrnoCase{"NotFolder", ENOTDIR, u"途中にフォルダではなくファイルがあります"_s},
                      ErrnoCase{"TooLong", ENAMETOOLONG, u"名前が長すぎます"_s},
                      ErrnoCase{"Unknown", EPROTO, u"システムのエラー"_s}),
    CaseName());

// Users see the parts of a document by title, so partName maps an entry to its Japanese label, for
// example count.ini's constant to 案件数.
TEST(FileErrors, PartsAreNamedAsTheUserKnowsThem)
{
    EXPECT_EQ(fileerrors::partName(document::kQualifications), u"資格"_s);
    EXPECT_EQ(fileerrors::partName(document::kHeader), u"基本登録情報"_s);
    EXPECT_EQ(fileerrors::partName(document::kRecordTable), u"案件一覧"_s);
    EXPECT_EQ(fileerrors::partName(document::kCounter), u"案件数"_s);
    const QString message = fileerrors::partNotRead(document::kQualifications);
    EXPECT_TRUE(message.contains(u"「資格」"_s)) << message.toStdString();
    // Neither the extension nor a path may appear, as a user has no view of the files inside the
    // document.
    EXPECT_FALSE(message.contains(u".txt"_s)) << message.toStdString();
    EXPECT_FALSE(message.contains(u'/')) << message.toStdString();
}

// A ZIP failure has a library code and no errno, so the code itself has to survive both wrappers,
// zipWriteFailed inside documentNotWritten.
TEST(FileErrors, ZipLibraryCodesAreExplained)
{
    const QString message = fileerrors::documentNotWritten(fileerrors::zipWriteFailed(u"set.csv"_s, -1));
    expectUsersMessage(message, u"set.csv"_s);
    // Either bracket width is accepted, but the code must stand directly inside the brackets and
    // not loose in the Japanese text.
    EXPECT_TRUE(message.contains(u"(ZIP error -1)"_s) || message.contains(u"（ZIP error -1）"_s));
}

} // namespace
} // namespace vitaro::test
