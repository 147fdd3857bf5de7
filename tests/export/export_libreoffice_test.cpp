/*
 * Checks the exported workbook against LibreOffice, which runs headless as a separate program. A
 * test fills the form, exports to a temporary .xlsx and hands that to convert(), which returns the
 * path of a second file: a recalculated workbook, a CSV or a PDF. What the export stored or
 * planned is then compared with what came back. The ages depend on the real date, so the two age
 * tests fix the export's clock to today and skip when midnight passes during the run.
 */
#include "ExportFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace vitaro::test {
namespace {

// The exported workbook opened by LibreOffice, which recalculates it.
class ExportLibreOffice : public ExportTest {
protected:
    void SetUp() override
    {
        // The check stands before ExportTest::SetUp(), so without LibreOffice none of that work is
        // done. A skip in SetUp() also keeps the test body from running.
        if (soffice().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
        ExportTest::SetUp();
    }

    // Converts the workbook at path in a profile of its own; the converted file's path.
    QString convert(const QString& path, const QString& filter, const QString& suffix)
    {
        // A separate folder is needed because an xlsx to xlsx conversion keeps the file name and
        // would otherwise write over its own source.
        const QString outDir = tmp.file(QStringLiteral("converted"));
        // The UserInstallation setting takes a URL, not a plain path.
        const QString profile = QUrl::fromLocalFile(tmp.file(QStringLiteral("profile"))).toString();
        QByteArray out, err;
        const int code =
            run(soffice(),
                {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profile,
                 QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, path},
                &out, &err, 300000);
        // An ASSERT cannot stand here because the method returns a value. After a failed
        // conversion the path still goes back, and the caller fails on the file it names.
        EXPECT_EQ(code, 0) << err.toStdString();
        // The path is worked out, not read from the output: age.xlsx with the suffix csv gives
        // converted/age.csv.
        return outDir + u'/' + QFileInfo(path).completeBaseName() + u'.' + suffix;
    }

    // The age cell as the export stores it and as LibreOffice computes it on the real day.
    struct Ages {
        QString stored, computed;
    };
    Ages agesFor(const QDate& birth, const QString& name)
    {
        form().DateTimePicker1->setDate(birth);
        const QString path = tmp.file(name + QStringLiteral(".xlsx"));
        exportTo(path);
        // Both texts are cached results: the first was written by the export, the second by
        // LibreOffice when it saved its own copy.
        const QJsonObject mine = xlsxFacts(path);
        const QJsonObject theirs =
            xlsxFacts(convert(path, QStringLiteral("xlsx"), QStringLiteral("xlsx")));
        return {mine[u"cells"][u"Z3"][u"cached"].toString(),
                theirs[u"cells"][u"Z3"][u"cached"].toString()};
    }
};

TEST_F(ExportLibreOffice, StoredAgeIsTheOneASpreadsheetComputes)
{
    // TODAY() is the real day there, so the export uses the real day too.
    const QDate today = QDate::currentDate();
    FixedClock realDay{QDateTime(today, QTime(12, 0))};
    // On 19 June 2024 the births would be 19, 20 and 18 June 1994, giving 30, 29 and 30 completed
    // years. The last case is a birth in the future, where both sides must hold the same non-empty
    // text.
    const struct {
        QDate birth;
        const char* name;
    } cases[] = {
        {today.addYears(-30), "birthday_today"},
        {today.addYears(-30).addDays(1), "birthday_tomorrow"},
        {today.addYears(-30).addDays(-1), "birthday_yesterday"},
        {today.addDays(1), "born_tomorrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ages ages = agesFor(c.birth, QString::fromLatin1(c.name));
        // Checked after the conversion and before the comparison: past midnight TODAY() would give
        // another day than the fixed clock.
        if (QDate::currentDate() != today)
            GTEST_SKIP() << "the day changed during the test";
        EXPECT_FALSE(ages.stored.isEmpty());
        EXPECT_EQ(ages.stored, ages.computed);
    }
}

TEST_F(ExportLibreOffice, CsvShowsTheAgeInCompletedYears)
{
    const QDate today = QDate::currentDate();
    FixedClock realDay{QDateTime(today, QTime(12, 0))};
    form().DateTimePicker1->setDate(today.addYears(-41));
    const QString path = tmp.file(QStringLiteral("age.xlsx"));
    exportTo(path);
    const QString csv = QString::fromUtf8(readAll(convert(
        path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("csv"))));
    if (QDate::currentDate() != today)
        GTEST_SKIP() << "the day changed during the test";
    // The age must fill a whole field, so 141才 would not match. MultilineOption lets ^ and $ match
    // at each line of the CSV, for an age in the first or last column.
    EXPECT_TRUE(
        csv.contains(QRegularExpression(u(u"(^|,)41才(,|$)"), QRegularExpression::MultilineOption)))
        << csv.toStdString();
}

// Printed, every manual break starts a page and no page runs over: the scale leaves room.
TEST_F(ExportLibreOffice, PrintsOnePagePerPlannedPage)
{
    form().Memo4->setPlainText(QString(300, u'あ'));
    records::Table table;
    // The details run from one to six lines in turn, so the blocks differ in height and the breaks
    // do not fall at a regular distance.
    for (int i = 0; i < 40; ++i)
        table << plainRecord(numberedLines(i % 6 + 1));
    setRecords(table);
    const QString path = tmp.file(QStringLiteral("long.xlsx"));
    exportTo(path);
    const QList<int> planned = breaks(xlsxFacts(path));
    ASSERT_GE(planned.size(), 3);
    const QString pdf = convert(path, QStringLiteral("pdf"), QStringLiteral("pdf"));
    ASSERT_TRUE(readAll(pdf).startsWith("%PDF"));
    QByteArray info;
    ASSERT_EQ(run(QStringLiteral("/usr/bin/pdfinfo"), {pdf}, &info), 0);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info));
    ASSERT_TRUE(pages.hasMatch());
    // Each break starts one more page after the first, so three breaks mean four pages. A larger
    // count means that a page ran over its planned end.
    EXPECT_EQ(pages.captured(1).toInt(), planned.size() + 1);
}

} // namespace
} // namespace vitaro::test
