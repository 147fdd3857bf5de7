// Documents small on disk that ask the export for a great deal. Each is exported twice: by
// `vitaro --export` in a process of its own (its exit status and message), and through the
// window's commands in this process, where the engine's own count of what its sheets hold
// shows that the document cannot make it hold more than a small multiple of its size.

#include "DocumentFixture.h"
#include "HardeningFixture.h"
#include "ZipBuilder.h"
#include "automation/SheetModel.h"
#include "formats/Document.h"

#include <QFile>
#include <QMap>
#include <QPushButton>

#include <functional>

using namespace vitaro;
using namespace vitaro::test;

namespace {

using Parts = QMap<QString, QByteArray>;

// The parts of a plain sheet of one record, with the case's parts in place of its own.
QByteArray documentBytes(const Parts& changed, qint64* unpackedSize)
{
    const Parts plain{
        {QStringLiteral("基本登録情報.txt"),
         cp932(QStringLiteral(
             "職務経歴書\r\n山田\r\n東京\r\n新宿\r\n大学\r\n1976/06/19/\r\n男\r\n"))},
        {QStringLiteral("set.csv"), "2019/04/01/,2020/03/31/,a,b,c,0,0,0,0,0,0,0,0,d\r\n"},
        {QStringLiteral("count.ini"), "1\r\n"},
        {QStringLiteral("CheckBox.txt"), "-1\r\n"},
    };
    QList<ZipEntrySpec> entries;
    *unpackedSize = 0;
    for (QStringView name : document::kEntryNames) {
        const QString key = name.toString();
        const QByteArray content = changed.value(key, plain.value(key));
        *unpackedSize += content.size();
        // Stored, not compressed: a document may do so, and no packing ratio refuses it.
        entries << stored(key.toUtf8(), content);
    }
    return zipArchive(entries);
}

QByteArray repeated(const QByteArray& piece, qsizetype times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        out += piece;
    return out;
}

const QString kDone = QStringLiteral("処理が完了しました");
const QString kTooLong = QStringLiteral("経歴書が長すぎて、ブックのシートに収まりません");
const QString kTooManyRecords =
    QStringLiteral("経歴書ファイルを読み込めません（経歴の数が上限の20,000件を超えています）");
const QString kTooBig =
    QStringLiteral("経歴書ファイルを読み込めません（展開後の大きさが上限を超えています）");
const document::Limits kLimits;

struct SizeCase {
    const char* name;
    std::function<Parts()> parts;
    int exitStatus;  // of vitaro --export
    QString message; // the start of the last message either run shows
    // The most the engine may hold at once, as bytes per byte of the document's parts, above
    // a fixed allowance for the sheet's frame. A row costs a few dozen bytes however short,
    // and the window keeps its own copy of the record table open while the export reads
    // another: rows of one letter give the largest multiple.
    double heldPerByte;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

const SizeCase kCases[] = {
    // A megabyte of commas: sixty-four rows as wide as a sheet, not one field set. A cell
    // each made the engine hold 40 bytes a comma.
    {"RecordTableOfCommas",
     [] {
         return Parts{{QStringLiteral("set.csv"), repeated(QByteArray(16383, ',') + "\r\n", 64)}};
     },
     0, kDone, 1.0},
    // 131,072 records of one field: their blocks take eight rows each, more than a sheet has
    // below the header (the blocks made the engine hold gigabytes before the last row failed
    // with an address error). Far past the records a document may hold: refused on opening.
    {"MoreRecordsThanASheetHolds",
     [] {
         return Parts{{QStringLiteral("set.csv"), repeated("a\r\n", 131072)},
                      {QStringLiteral("count.ini"), "131072\r\n"}};
     },
     1, kTooManyRecords, 0.0},
    // One record past the limit, in its shortest form.
    {"OneRecordPastTheLimit",
     [] { return Parts{{QStringLiteral("set.csv"), repeated("a\r\n", kLimits.maxRecords + 1)}}; },
     1, kTooManyRecords, 0.0},
    // Three free texts of 700,000 empty lines each: more rows than a sheet has. Refused before
    // one line is written.
    {"TextsLongerThanASheet",
     [] {
         const QByteArray lines = repeated("\r\n", kLimits.maxTextEntrySize / 2);
         return Parts{{QStringLiteral("職歴.txt"), lines},
                      {QStringLiteral("資格.txt"), lines},
                      {QStringLiteral("所有技能.txt"), lines}};
     },
     1, kTooLong, 0.0},
    // 12,000 records of one field, three bytes each: every record block is framed on every
    // cell, which at one stored cell each made the engine hold some 5 KB a record.
    {"ManyRecordsOfOneField",
     [] {
         return Parts{{QStringLiteral("set.csv"), repeated("a\r\n", 12000)},
                      {QStringLiteral("count.ini"), "12000\r\n"}};
     },
     0, kDone, 320.0},
    // The self-presentation as one line of a megabyte: one merged block of 29,000 rows,
    // which at a stored cell each for its fourteen columns made the engine hold 12 MB.
    {"SelfPresentationOfOneLongLine",
     [] {
         return Parts{{QStringLiteral("自己紹介.txt"), QByteArray(1 << 20, 'a')}};
     },
     0, kDone, 6.0},
    // One byte over the limit of the record table, or of a free text.
    {"RecordTableOverItsLimit",
     [] {
         return Parts{{QStringLiteral("set.csv"), QByteArray(kLimits.maxEntrySize + 1, 'a')}};
     },
     1, kTooBig, 0.0},
    {"FreeTextOverItsLimit",
     [] {
         return Parts{{QStringLiteral("職歴.txt"), QByteArray(kLimits.maxTextEntrySize + 1, 'a')}};
     },
     1, kTooBig, 0.0},
};

// The sheet's header, frames and texts of a plain document, whatever the case adds.
constexpr std::size_t kFrameAllowance = std::size_t(1) << 20;

class HostileSize : public DocumentTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override { start(); }
};

TEST_P(HostileSize, IsRefusedOrExportedInBoundedMemory)
{
    const SizeCase& c = GetParam();
    qint64 unpacked = 0;
    const QString doc = tmp.file(QStringLiteral("big.vtr"));
    writeAll(doc, documentBytes(c.parts(), &unpacked));

    // The headless command, in a portable copy of its own.
    TempDir program;
    const QString vitaro = program.file(QStringLiteral("vitaro"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VITARO_BIN), vitaro));
    QByteArray err;
    const int status =
        run(vitaro, {QStringLiteral("--export"), doc, program.file(QStringLiteral("out.xlsx"))},
            nullptr, &err);
    const QStringList shown = QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(status, c.exitStatus) << err.toStdString();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().startsWith(c.message)) << err.toStdString();
    EXPECT_EQ(QFileInfo::exists(program.file(QStringLiteral("out.xlsx"))), c.exitStatus == 0);

    // The same document through the window's commands.
    const Cost cost;
    xl::detail::HeldMemory::resetPeak();
    const std::size_t before = xl::detail::HeldMemory::now();
    open(doc);
    const bool opened = dialogs.errors().isEmpty();
    if (opened) {
        dialogs.answerSave(tmp.file(QStringLiteral("out.xlsx")));
        form().Button3->click();
    }
    cost.report(c.name);
    const QStringList said = dialogs.errors().isEmpty() ? dialogs.messages() : dialogs.errors();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith(c.message)) << said.join(u'\n').toStdString();
    EXPECT_EQ(opened, c.message != kTooBig && c.message != kTooManyRecords);
    const std::size_t held = xl::detail::HeldMemory::peak() - before;
    const auto bound = std::size_t(c.heldPerByte * double(unpacked)) + kFrameAllowance;
    std::cout << "[ held ] " << c.name << ": " << held << " bytes at most, bound " << bound
              << ", document " << unpacked << " bytes unpacked" << std::endl;
    EXPECT_LE(held, bound);
}

INSTANTIATE_TEST_SUITE_P(Hardening, HostileSize, ::testing::ValuesIn(kCases), CaseName());

} // namespace
