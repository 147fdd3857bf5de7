// vitaro --skills on the command line, and the findings before output in a run without a
// window.

#include "TestSupport.h"
#include "app/CommandLine.h"
#include "app/ConsoleReport.h"

#include <cstdio>

using namespace vitaro;

namespace {

TEST(SkillsCommandLine, TakesOneDocument)
{
    const CommandLine line =
        parseCommandLine({QStringLiteral("--skills"), QStringLiteral("a.vtr")});
    EXPECT_EQ(line.action, CommandLine::Action::Skills);
    EXPECT_EQ(line.files, QStringList{QStringLiteral("a.vtr")});
    // Exactly one file name must follow --skills: none and two are both errors.
    EXPECT_EQ(parseCommandLine({QStringLiteral("--skills")}).action, CommandLine::Action::Error);
    EXPECT_EQ(parseCommandLine(
                  {QStringLiteral("--skills"), QStringLiteral("a.vtr"), QStringLiteral("b.vtr")})
                  .action,
              CommandLine::Action::Error);
    EXPECT_TRUE(usageText().contains(QStringLiteral("vitaro --skills 文書.vtr")));
    EXPECT_TRUE(
        usageText().contains(QStringLiteral("区分,項目,経験月数,経験年数,案件数,最終年月")));
}

TEST(ConsoleReportFindings, PrintsEachAsAWarning)
{
    // A temporary file takes the report so that its bytes can be read back; it is removed when
    // closed.
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ConsoleReport report(stream);
    // The number in front of each text is not printed by itself. The No.2 in the second line comes
    // from the text.
    report.warnings({{0, QStringLiteral("名前が入力されていません。")},
                     {2, QStringLiteral("No.2：概要が入力されていません。")}});
    // C requires a reposition or flush between writing and reading the same stream, and reading
    // has to begin at the start.
    std::rewind(stream);
    QByteArray printed;
    char buffer[512];
    // Only the n bytes just read are appended, and a read of 0 ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        printed.append(buffer, qsizetype(n));
    std::fclose(stream);
    EXPECT_EQ(QString::fromUtf8(printed),
              QStringLiteral("警告: 名前が入力されていません。\n"
                             "警告: No.2：概要が入力されていません。\n"));
}

} // namespace
