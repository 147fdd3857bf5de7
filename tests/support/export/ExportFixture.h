#pragma once

#include "EngineTestSupport.h"
#include "EditorFixture.h"
#include "formats/RecordTable.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vitaro::test {

inline QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// One record line of the table: the fourteen fields; roles as "-1" / "0" texts.
inline records::Row record(const QString& start, const QString& end, const QString& summary,
                           const QString& environment, const QString& language,
                           const QStringList& roles, const QString& details)
{
    records::Row row{start, end, summary, environment, language};
    for (int k = 0; k < 8; ++k)
        row << (k < roles.size() ? roles[k] : QStringLiteral("0"));
    row << details;
    return row;
}

// A record with no role set and the given details.
inline records::Row plainRecord(const QString& details = QStringLiteral("x"))
{
    return record(QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"), QStringLiteral("s"),
                  QStringLiteral("e"), QStringLiteral("l"), {}, details);
}

// roles: 1-based role numbers that are set.
inline QStringList roleFlags(std::initializer_list<int> roles)
{
    QStringList flags(8, QStringLiteral("0"));
    for (int k : roles)
        flags[k - 1] = QStringLiteral("-1");
    return flags;
}

// n lines "line0" .. "line{n-1}" joined by CR LF.
inline QString numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("line%1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// A started program with its sheet filled by the test, exported through the real command.
class ExportTest : public EditorTest {
protected:
    void SetUp() override { start(); }

    void setRecords(const records::Table& table)
    {
        writeAll(workFile(QStringLiteral("set.csv")), records::encodeTable(table));
    }
    // The export command as the button runs it, with the dialog answered by path.
    void exportTo(const QString& path)
    {
        dialogs.answerSave(path);
        form().Button3->click();
    }
    // Exports to a file of the test's folder and reads it back.
    QJsonObject exportFacts()
    {
        const QString path = tmp.file(QStringLiteral("out.xlsx"));
        QFile::remove(path); // a fresh workbook each time, without the question to replace it
        exportTo(path);
        EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
        return xlsxFacts(path);
    }
};

// ---- reading facts -----------------------------------------------------------------------

inline QString cellValue(const QJsonObject& facts, const QString& cell)
{
    return facts[u"cells"].toObject()[cell].toObject()[u"value"].toString();
}

inline bool hasCell(const QJsonObject& facts, const QString& cell)
{
    return facts[u"cells"].toObject().contains(cell);
}

// The style of one edge of a cell ("thick"), or "" when it has none.
inline QString edge(const QJsonObject& facts, const QString& cell, const char16_t* side)
{
    return facts[u"borders"]
        .toObject()[cell]
        .toObject()[QString::fromUtf16(side)]
        .toObject()[u"style"]
        .toString();
}

inline QStringList merged(const QJsonObject& facts)
{
    QStringList list;
    for (const QJsonValue& v : facts[u"merged"].toArray())
        list << v.toString();
    return list;
}

inline QList<int> breaks(const QJsonObject& facts)
{
    QList<int> list;
    for (const QJsonValue& v : facts[u"breaks"].toArray())
        list << v.toInt();
    return list;
}

inline QString at(const char* column, int row)
{
    return QString::fromLatin1(column) + QString::number(row);
}

// Whether cell lies inside a merged range but is not its first cell. A reader gives such
// cells no format of their own, so their edges cannot be seen there.
inline bool hiddenByMerge(const QJsonObject& facts, const QString& cell)
{
    const auto split = [](const QString& ref, int* col, int* row) {
        int i = 0;
        *col = 0;
        while (i < ref.size() && ref[i].isLetter())
            *col = *col * 26 + (ref[i++].unicode() - 'A' + 1);
        *row = ref.mid(i).toInt();
    };
    int col = 0, row = 0;
    split(cell, &col, &row);
    for (const QString& range : merged(facts)) {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        split(range.section(u':', 0, 0), &c1, &r1);
        split(range.section(u':', 1, 1), &c2, &r2);
        if (col >= c1 && col <= c2 && row >= r1 && row <= r2 && (col != c1 || row != r1))
            return true;
    }
    return false;
}

// A thick line across B to AE between row and row + 1, seen from both sides where a
// side can be seen.
inline bool ruleUnder(const QJsonObject& facts, int row)
{
    for (const char* col : {"B", "P", "AE"}) {
        const QString above = at(col, row);
        if (!hiddenByMerge(facts, above) && edge(facts, above, u"bottom") != u"thick")
            return false;
        const QString below = at(col, row + 1);
        if (!hiddenByMerge(facts, below) && edge(facts, below, u"top") != u"thick")
            return false;
    }
    return true;
}

} // namespace vitaro::test
