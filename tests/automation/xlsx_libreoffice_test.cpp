/*
 * Has LibreOffice open a workbook the engine saved, as a reader independent of the engine. One
 * helper builds and saves the workbook, another runs the conversion and returns the result's
 * bytes, and the tests look at those bytes as CSV and as PDF. The fixture skips the tests when no
 * LibreOffice is found.
 */
#include "EngineTestSupport.h"
#include "automation/Engine.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using vitaro::test::TempDir;

// An engine workbook with an age formula whose stored result is stale on purpose.
QString writeWorkbook(const TempDir& dir)
{
    auto sheet = vitaro::test::newSheet();
    sheet->setName(QString::fromUtf16(u"山田 太郎"));
    sheet->columns(QStringLiteral("A:EZ")).setColumnWidth(2);
    sheet->range(QStringLiteral("L1")).setValue(QString::fromUtf16(u"職務経歴書"));
    sheet->range(QStringLiteral("L1")).font().setSize(20);
    sheet->range(QStringLiteral("Z3:AA3")).setMergeCells(true);
    sheet->range(QStringLiteral("Z3"))
        .setFormula(QString::fromUtf16(u"=DATEDIF(\"1976-06-19\",TODAY(),\"Y\")&\"才\""),
                    QString::fromUtf16(u"stale才"));
    // The literal is split because a hex escape takes in as many hex digits as follow; unsplit,
    // the "c" of "char" would become part of \x01.
    sheet->range(QStringLiteral("A5"))
        .setValue(QStringLiteral("ctl\x01"
                                 "char"));
    sheet->range(QStringLiteral("B42:AE42")).interior().setPattern(18);
    sheet->range(QStringLiteral("B3:F3")).borders(10).setWeight(4);
    sheet->hPageBreaks().add(sheet->range(QStringLiteral("B41")));
    const QString path = dir.file(QStringLiteral("sheet.xlsx"));
    sheet->saveAs(path, xl::xlOpenXMLWorkbook);
    return path;
}

// Converts path with LibreOffice in a profile of its own; the converted file's bytes.
QByteArray convert(const TempDir& dir, const QString& path, const QString& filter,
                   const QString& suffix)
{
    const QString outDir = dir.file(QStringLiteral("out"));
    // The option wants a file URL. A separate profile keeps the run apart from a LibreOffice
    // already open on the user's own.
    const QString profile = QUrl::fromLocalFile(dir.file(QStringLiteral("profile"))).toString();
    QByteArray out, err;
    const int code = vitaro::test::run(
        vitaro::test::soffice(),
        {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profile,
         QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, path},
        &out, &err, 300000);
    // EXPECT rather than ASSERT, as an ASSERT macro can only be used in a function returning void.
    EXPECT_EQ(code, 0) << err.toStdString();
    // LibreOffice names the result after the source, so sheet.xlsx becomes sheet.csv or sheet.pdf.
    return vitaro::test::readAll(outDir + QStringLiteral("/sheet.") + suffix);
}

class EngineLibreOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (vitaro::test::soffice().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
    }
};

TEST_F(EngineLibreOffice, RecomputesTheAgeFormulaInCsv)
{
    TempDir dir;
    const QByteArray csv =
        convert(dir, writeWorkbook(dir), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                QStringLiteral("csv"));
    const QString text = QString::fromUtf8(csv);
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"職務経歴書")));
    // The age depends on the day of the run, so the pattern takes one or more digits. Together
    // with the suffix they must fill a whole field, at a line edge or between commas; the stored
    // "stale" text has no digits and cannot match.
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf16(u"(^|,)\\d+才(,|$)"),
                                                 QRegularExpression::MultilineOption)))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("stale")));
    EXPECT_TRUE(text.contains(QStringLiteral("ctl\x01"
                                             "char")));
}

TEST_F(EngineLibreOffice, PrintsToPdf)
{
    TempDir dir;
    const QByteArray pdf =
        convert(dir, writeWorkbook(dir), QStringLiteral("pdf"), QStringLiteral("pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
}

} // namespace
