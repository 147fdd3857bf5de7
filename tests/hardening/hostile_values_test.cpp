// Texts that the workbook file cannot carry as they stand, exported through the real command
// and read back with openpyxl: the file always opens, what can be kept is kept, and the user
// is told when a text had to be cut.

#include "ExportFixture.h"
#include "HardeningFixture.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

const QString kDone = QStringLiteral("処理が完了しました");
const QString kCut =
    QStringLiteral("1つのセルに入る32767文字を超えた文章は、超えた部分を省いて出力しました");

class HostileValue;

struct ValueCase {
    const char* name;
    std::function<void(HostileValue&)> fill;
    std::function<void(const QStringList& cells)> check; // every cell text, as read back
    QString notice = {}; // the start of a message shown before completion, or empty for none
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileValue : public ExportTest, public ::testing::WithParamInterface<ValueCase> {
public:
    TForm1& window() const { return form(); }
    // One record whose summary and details are given; the table file is bytes before it.
    void setRecordBytes(const QByteArray& bytes)
    {
        writeAll(workFile(QStringLiteral("set.csv")), bytes);
    }
    void setRecord(const QString& summary, const QString& details)
    {
        setRecords({record(QStringLiteral("2019/04/01/"), QStringLiteral("2020/03/31/"), summary,
                           QStringLiteral("e"), QStringLiteral("l"), {}, details)});
    }
};

QStringList cellTexts(const QJsonObject& facts)
{
    QStringList out;
    const QJsonObject cells = facts[u"cells"].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        out << it->toObject()[u"value"].toString();
    return out;
}

// Checks that some cell's text contains each of parts.
std::function<void(const QStringList&)> someCellHolds(QStringList parts)
{
    return [parts](const QStringList& cells) {
        for (const QString& part : parts) {
            const bool found = std::any_of(cells.begin(), cells.end(),
                                           [&](const QString& c) { return c.contains(part); });
            EXPECT_TRUE(found) << "no cell holds \"" << part.toStdString() << "\"";
        }
    };
}

// Checks that some cell holds exactly text.
std::function<void(const QStringList&)> someCellIs(QString text)
{
    return [text](const QStringList& cells) {
        EXPECT_TRUE(cells.contains(text)) << "no cell of " << text.size() << " units as expected";
    };
}

QByteArray utf16Le(const QString& text)
{
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

const QString kLoneHigh(QChar(0xD800));
const QString kLoneLow(QChar(0xDC00));
const QString kFffd(QChar::ReplacementCharacter);
const QString kRecordTail = QStringLiteral(",e,l,0,0,0,0,0,0,0,0,d\r\n");

const ValueCase kValues[] = {
    {"LoneSurrogatesInTheWindow",
     [](HostileValue& t) {
         t.window().Edit1->setText(QStringLiteral("山") + kLoneHigh + QStringLiteral("田"));
         t.window().Memo1->setPlainText(QStringLiteral("x") + kLoneLow + QStringLiteral("y"));
     },
     someCellHolds({QStringLiteral("山") + kFffd + QStringLiteral("田"),
                    QStringLiteral("x") + kFffd + QStringLiteral("y")}),
     // The name also names the sheet, where the character is replaced, and the user is told.
     QStringLiteral("名前欄に不正な文字が入力されました")},
    {"LoneSurrogateInAUtf16Table",
     [](HostileValue& t) {
         t.setRecordBytes(utf16Le(QStringLiteral("2019/04/01/,2020/03/31/,s") + kLoneHigh +
                                  QStringLiteral("s") + kRecordTail));
     },
     someCellHolds({QStringLiteral("s") + kFffd + QStringLiteral("s")})},
    {"InvalidUtf8InAUtf8Table",
     [](HostileValue& t) {
         t.setRecordBytes("\xEF\xBB\xBF"
                          "2019/04/01/,2020/03/31/,s\xC0\xAFs,e,l,0,0,0,0,0,0,0,0,d\xFF\r\n");
     },
     someCellHolds({QStringLiteral("s") + kFffd, kFffd + QStringLiteral("s")})},
    {"InvalidCp932InTheTable",
     [](HostileValue& t) {
         t.setRecordBytes("2019/04/01/,2020/03/31/,s\x81\x39s,e,l,0,0,0,0,0,0,0,0,d\xFD\r\n");
     },
     someCellHolds({QStringLiteral("s") + kFffd + QStringLiteral("9s")})},
    {"ControlCharacters",
     [](HostileValue& t) {
         t.setRecord(QStringLiteral("s\x1fs"), QStringLiteral("x\x01y\x07z\x0b"));
         t.window().Edit2->setText(QStringLiteral("t\x02t"));
     },
     someCellHolds(
         {QStringLiteral("s\x1fs"), QStringLiteral("x\x01y\x07z\x0b"), QStringLiteral("t\x02t")})},
    {"SelfPresentationBeyondTheCellLimit",
     [](HostileValue& t) { t.window().Memo4->setPlainText(QString(40000, QChar(0x9577))); },
     someCellIs(QString(32767, QChar(0x9577))), kCut},
    {"RecordDetailsBeyondTheCellLimit",
     [](HostileValue& t) { t.setRecord(QStringLiteral("s"), QString(40000, u'x')); },
     someCellIs(QString(32767, u'x')), kCut},
    // Each control character takes seven characters in the file: 6,000 of them are too many.
    {"EscapedFormBeyondTheCellLimit",
     [](HostileValue& t) { t.setRecord(QStringLiteral("s"), QString(6000, QChar(1))); },
     someCellIs(QString(32767 / 7, QChar(1))), kCut},
    {"TextJustWithinTheCellLimit",
     [](HostileValue& t) { t.window().Memo4->setPlainText(QString(32767, QChar(0x9577))); },
     someCellIs(QString(32767, QChar(0x9577)))},
};

TEST_P(HostileValue, OpensInAnotherReaderAndTheUserIsToldOfCuts)
{
    GetParam().fill(*this);
    const QString path = tmp.file(QStringLiteral("out.xlsx"));
    const Cost cost;
    exportTo(path);
    cost.report(GetParam().name);

    EXPECT_EQ(dialogs.errors(), QStringList());
    const QStringList told = dialogs.messages();
    if (GetParam().notice.isEmpty()) {
        EXPECT_EQ(told, QStringList{kDone});
    } else {
        ASSERT_EQ(told.size(), 2) << told.join(u'\n').toStdString();
        EXPECT_TRUE(told.first().startsWith(GetParam().notice)) << told.first().toStdString();
        EXPECT_EQ(told.last(), kDone);
    }
    const QJsonObject facts = xlsxFacts(path);
    ASSERT_FALSE(facts.isEmpty());
    GetParam().check(cellTexts(facts));
}

INSTANTIATE_TEST_SUITE_P(Hardening, HostileValue, ::testing::ValuesIn(kValues), CaseName());

} // namespace
