/*
 * Tests the command line at two levels. parseCommandLine() and usageText() are called in-process
 * to check actions, files, layout flags and wording, while the Program tests that use test::run()
 * start the built binary and check its exit code and both output streams. Help and version must
 * leave the error stream empty and exit with 0; an unknown argument exits with 2 and puts the
 * usage on the error stream.
 */
#include "CaseName.h"
#include "TestSupport.h"
#include "app/CommandLine.h"

using namespace vitaro;

namespace {

struct LineCase {
    const char* name;
    QStringList args;
    CommandLine::Action action;
};

class ParseCommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseCommandLine, GivesTheAction)
{
    EXPECT_EQ(parseCommandLine(GetParam().args).action, GetParam().action);
}

// No arguments at all mean the editor. HelpWithExtra shows that --help has to stand alone: one
// more word turns the whole line into an error.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommandLine,
    ::testing::Values(LineCase{"None", {}, CommandLine::Action::Editor},
                      LineCase{"Help", {QStringLiteral("--help")}, CommandLine::Action::Help},
                      LineCase{"ShortHelp", {QStringLiteral("-h")}, CommandLine::Action::Help},
                      LineCase{"HelpWithExtra", {QStringLiteral("--help"), QStringLiteral("x")},
                               CommandLine::Action::Error},
                      LineCase{"Unknown", {QStringLiteral("--frobnicate")}, CommandLine::Action::Error},
                      LineCase{"Version", {QStringLiteral("--version")}, CommandLine::Action::Version}),
    vitaro::test::CaseName());

TEST(Program, HelpPrintsTheUsageWithoutAWindowSystem)
{
    QByteArray out;
    QByteArray err;
    // No display and no platform plugin: --help must not need one.
    qputenv("QT_QPA_PLATFORM", "none-such-platform");
    const int code = test::run(QStringLiteral(VITARO_BIN), {QStringLiteral("--help")}, &out, &err);
    // Replaces the bogus platform name as soon as the run is over, since the variable belongs to
    // the whole test process and would reach later tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(out.startsWith("使い方: vitaro")) << out.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

// Both outputs add their extension to a name without one, and the help says so.
TEST(Program, HelpSaysWhichExtensionIsAdded)
{
    const QString usage = usageText();
    EXPECT_TRUE(usage.contains(QStringLiteral("拡張子のない名前には \".xlsx\" を付けます")));
    EXPECT_TRUE(usage.contains(QStringLiteral("拡張子のない名前には \".pdf\" を付けます")));
}

TEST(Program, VersionPrintsTheNameAndVersion)
{
    QByteArray out;
    QByteArray err;
    const int code =
        test::run(QStringLiteral(VITARO_BIN), {QStringLiteral("--version")}, &out, &err);
    EXPECT_EQ(code, 0);
    // Compares the complete output, line feed included, so any extra line fails the test.
    EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("ヴィタロ！ (Vitaro) %1\n").arg(QStringLiteral(VITARO_VERSION)));
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

TEST(Program, AnUnknownArgumentIsAnError)
{
    QByteArray out;
    QByteArray err;
    const int code = test::run(QStringLiteral(VITARO_BIN), {QStringLiteral("--bogus")}, &out, &err);
    EXPECT_EQ(code, 2);
    // The message has to name the argument it rejects, besides giving the usage.
    EXPECT_TRUE(err.contains("--bogus"));
    EXPECT_TRUE(err.contains("使い方: vitaro"));
}

} // namespace

// The layout options ride on an output's option, anywhere after it, and nowhere else.
TEST(ParseLayoutOptions, SetTheSubmittedLayoutOrRefuse)
{
    const auto parse = [](std::initializer_list<const char*> args) {
        QStringList list;
        for (const char* a : args)
            list << QString::fromUtf8(a);
        return parseCommandLine(list);
    };
    // Mixes the options in between and after the two names: --layout takes "submission" as its
    // value, and files must end up with a.vtr and b.pdf alone.
    const CommandLine pdf = parse({"--pdf", "a.vtr", "--layout", "submission", "b.pdf", "--address"});
    EXPECT_EQ(pdf.action, CommandLine::Action::Pdf);
    EXPECT_EQ(pdf.files, (QStringList{QStringLiteral("a.vtr"), QStringLiteral("b.pdf")}));
    EXPECT_TRUE(pdf.submission);
    EXPECT_TRUE(pdf.address);
    // Naming the standard layout gives the same flag as leaving the option out, which the line
    // after next checks.
    const CommandLine standard = parse({"--export", "a.vtr", "b.xlsx", "--layout", "standard"});
    EXPECT_EQ(standard.action, CommandLine::Action::Export);
    EXPECT_FALSE(standard.submission);
    EXPECT_FALSE(parse({"--export", "a.vtr", "b.xlsx"}).submission);
    // One line for each reason to refuse: a layout that does not exist, --layout without its
    // value, --address without the submission layout, --layout with --skills, --layout with no
    // output option, and an output with only one file name. The parser's message is printed if an
    // expectation fails.
    for (const auto& refused : {parse({"--pdf", "a.vtr", "b.pdf", "--layout", "fancy"}),
                                parse({"--pdf", "a.vtr", "b.pdf", "--layout"}),
                                parse({"--pdf", "a.vtr", "b.pdf", "--address"}),
                                parse({"--skills", "a.vtr", "--layout", "submission"}),
                                parse({"a.vtr", "--layout", "submission"}),
                                parse({"--pdf", "a.vtr", "--layout", "submission"})})
        EXPECT_EQ(refused.action, CommandLine::Action::Error) << refused.message.toStdString();
}
