#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>

namespace vitaro::document {

// The document file (.vtr) is a ZIP archive of the sheet's files, one entry per file.

// The eleven entries of a sheet, under these names, in the order a sheet is saved.
inline constexpr QStringView kQualifications = u"資格.txt";
inline constexpr QStringView kSkills = u"所有技能.txt";
inline constexpr QStringView kSelfPresentation = u"自己紹介.txt";
inline constexpr QStringView kWorkHistory = u"職歴.txt";
inline constexpr QStringView kHeader = u"基本登録情報.txt";
inline constexpr QStringView kTabNames = u"TabName.txt";
inline constexpr QStringView kFieldNames = u"FieldName.txt";
inline constexpr QStringView kRoleGroupShown = u"CheckBox.txt";
inline constexpr QStringView kRecordTable = u"set.csv";
inline constexpr QStringView kRoleLabels = u"項目名.txt";
inline constexpr QStringView kCounter = u"count.ini";
inline constexpr std::array<QStringView, 11> kEntryNames = {
    kQualifications, kSkills,         kSelfPresentation, kWorkHistory, kHeader,  kTabNames,
    kFieldNames,     kRoleGroupShown, kRecordTable,      kRoleLabels,  kCounter,
};

// The archive of every regular file under folder (symbolic links are left out): entry names
// relative to folder with "/" between parts, sorted; every entry Deflate-compressed, its name
// in UTF-8 with the UTF-8 flag (bit 11) set, its time the file's last-write time. Throws
// vitaro::Error with the reason when the folder or a file in it cannot be read.
QByteArray pack(const QString& folder);

// pack(folder), written over zipPath atomically (a failure leaves an old file whole).
void packTo(const QString& folder, const QString& zipPath);

// What unpack() accepts. A real document is a few kilobytes: the free texts a few hundred
// lines at most, the record table about 200 bytes a record (ten thousand records, far more
// than anyone keeps, are about 2 MB). The limits leave ample room above that: a free text may
// hold a million Japanese characters, the record table eight times that heavy one. They bound
// what one document can make the export build, so memory stays a small multiple of the
// document (the benchmark memory_bench.py measures it up to these limits): the export keeps
// every line of a free text and every field of the record table as a cell, and frames a block
// of rows for every record.
struct Limits {
    int maxEntries = 1000;                     // a sheet has eleven
    qint64 maxEntrySize = qint64(16) << 20;    // unpacked bytes of any one entry
    qint64 maxTextEntrySize = qint64(2) << 20; // … of one entry other than the record table
    qint64 maxTotalSize = qint64(24) << 20;    // unpacked bytes of all entries together
    qint64 ratioCheckFrom = qint64(1) << 20;   // entries larger than this …
    qint64 maxRatio = 500;                     // … at most this many times their packed size
    // Rows of the record table. Twice the ten thousand records no one keeps; the memory of
    // open and export grows with the records however short they are, so their number is
    // bounded, not only their bytes. The record commands add none past it.
    int maxRecords = 20000;

    // The unpacked bytes the entry named so may hold.
    qint64 entryLimit(QStringView name) const
    {
        return name == kRecordTable ? maxEntrySize : std::min(maxEntrySize, maxTextEntrySize);
    }
};

struct UnpackReport {
    QStringList written; // entry names written, each once, in archive order
    QStringList skipped; // entry names passed over as unsafe or conflicting, in archive order
};

// Writes every entry of the archive at zipPath into folder under its name ("/" in a name makes
// sub-folders), replacing files of that name. Entries whose names could reach outside folder
// (absolute, drive letter, "..", backslash, control characters, empty steps), folder entries,
// symbolic links and names that clash with a folder are skipped and reported. A later entry of
// the same name replaces an earlier one. All entries are checked and unpacked in memory
// before anything is written, so an archive that is damaged or breaks a limit writes
// nothing; it throws vitaro::Error with a message for the user.
UnpackReport unpack(const QString& zipPath, const QString& folder, const Limits& limits = {});

// Whether an entry name may be written under the target folder as it stands.
bool isSafeEntryName(QStringView name);

} // namespace vitaro::document
