// A sheet made of the fuzzer's bytes exported as a workbook through the service form and the
// engine, as the export command does it. The workbook written is well-formed whatever the
// texts hold: every XML part of it parses and is valid UTF-8.
//
// Input: pieces separated by the byte 0x1E. Piece 0 sets the birth date (bytes 1 to 3:
// month, day, years after 1900) and hides the role group when bit 0 of byte 0 is set. Then
// the texts: title, name, sex, last education, nearest station, qualifications, skills,
// self-presentation, work history, the five tab captions, three field names and eight role
// labels. Every piece after those is a field of a record, fourteen to a record. A piece
// that begins with the byte 0x01 is UTF-16LE code units (lone surrogates included); any other
// is UTF-8, where bytes that are not UTF-8 become U+FFFD.

#include "sheet/RecordStore.h"
#include "FuzzSupport.h"
#include "export/SkillSheetExport.h"
#include "formats/Clock.h"
#include "formats/RecordTable.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <cstring>
#include <memory>

using namespace vitaro;

namespace {

constexpr char kSeparator = 0x1E;
constexpr int kMaxRecords = 200;

QString textOf(const QByteArray& piece)
{
    if (!piece.startsWith('\x01'))
        return QString::fromUtf8(piece);
    QString units((piece.size() - 1) / 2, Qt::Uninitialized);
    std::memcpy(units.data(), piece.constData() + 1, size_t(units.size()) * 2);
    return units;
}

class Pieces {
public:
    explicit Pieces(const QByteArray& bytes) : pieces_(bytes.split(kSeparator)) {}
    QByteArray control() const { return pieces_.value(0); }
    QString next() { return textOf(pieces_.value(next_++)); }
    bool more() const { return next_ < pieces_.size(); }

private:
    QList<QByteArray> pieces_;
    qsizetype next_ = 1;
};

Sheet snapshotOf(Pieces& in)
{
    Sheet s;
    const QByteArray control = in.control();
    const auto byte = [&control](int i) { return i < control.size() ? int(uchar(control[i])) : 0; };
    s.roleGroupShown = (byte(0) & 1) == 0;
    s.birthDate = QDate(1900 + byte(3), 1 + byte(1) % 12, 1 + byte(2) % 28);
    for (QString* text : {&s.title, &s.name, &s.sex, &s.lastEducation, &s.nearestStation,
                          &s.qualifications, &s.skills, &s.selfPresentation, &s.workHistory})
        *text = in.next();
    for (QString& caption : s.tabCaptions)
        caption = in.next();
    for (QString& name : s.fieldNames)
        name = in.next();
    for (QString& label : s.roleLabels)
        label = in.next();
    return s;
}

records::Table recordsOf(Pieces& in)
{
    records::Table table;
    while (in.more() && table.size() < kMaxRecords) {
        records::Row row;
        for (int k = 0; k < records::kFieldCount; ++k)
            row << in.next();
        table << row;
    }
    return table;
}

struct UnzipCloser {
    void operator()(unzFile f) const { unzClose(f); }
};

// Every part of the workbook: it must unzip, and every XML part must parse.
void checkWorkbook(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const std::unique_ptr<void, UnzipCloser> zip(unzOpen64(native.constData()));
    fuzz::check(zip != nullptr, "the workbook is not a ZIP archive", path);
    unzFile uf = zip.get();
    int parts = 0;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        char name[512] = {};
        unz_file_info64 info{};
        fuzz::check(unzGetCurrentFileInfo64(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr,
                                            0) == UNZ_OK,
                    "an entry of the workbook cannot be read");
        fuzz::check(unzOpenCurrentFile(uf) == UNZ_OK, "an entry cannot be opened",
                    QString::fromUtf8(name));
        QByteArray bytes;
        char chunk[1 << 14];
        for (int n; (n = unzReadCurrentFile(uf, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, n);
        fuzz::check(unzCloseCurrentFile(uf) == UNZ_OK, "an entry fails its check",
                    QString::fromUtf8(name));
        ++parts;
        const QString entry = QString::fromUtf8(name);
        if (!entry.endsWith(QStringLiteral(".xml")) && !entry.endsWith(QStringLiteral(".rels")))
            continue;
        fuzz::check(fuzz::isValidUtf8(bytes), "a part is not UTF-8", entry);
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            xml.readNext();
        fuzz::check(!xml.hasError(), "a part is not well-formed XML",
                    entry + QStringLiteral(": ") + xml.errorString());
    }
    fuzz::check(parts > 0, "the workbook has no parts");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The export writes today's date and an age: the same every run.
    clock::setNowForTesting([] { return QDateTime(QDate(2024, 5, 17), QTime(9, 30)); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Pieces in(fuzz::bytesOf(data, size));
    const Sheet sheet = snapshotOf(in);
    const records::Table table = recordsOf(in);

    const QString run = fuzz::freshFolder(QStringLiteral("export"));
    const QString appDir = run + QStringLiteral("/temp/");
    QDir().mkpath(appDir);
    fuzz::writeBytes(appDir + QStringLiteral("set.csv"), records::encodeTable(table));

    const RecordStore store(appDir);
    const QString out = run + QStringLiteral("/out.xlsx");
    int count = 0;
    try {
        sheetexport::ExportBook book;
        sheetexport::exportSkillSheet(book, sheet, store.all(), out, count);
    } catch (const std::exception& e) {
        fuzz::fail("the export failed", QString::fromUtf8(e.what()));
    }
    checkWorkbook(out);
    return 0;
}
