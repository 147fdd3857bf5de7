#pragma once

#include "TextCodec.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vitaro::sheetdoc {

// The sheet's parts as a document carries them, apart from the three working files it copies
// (record table, role labels, counter). The editor fills these from its controls to save and
// applies them to its controls after opening; nothing here knows a widget.

// The four section texts, in the order they are saved and read: qualifications, skills,
// self-presentation, work history.
inline constexpr int kSectionCount = 4;

struct SectionText {
    QString text; // lines separated by CR LF
    text::Encoding encoding = text::Encoding::Cp932;
};

// The seven items of the header file, in file order.
struct Header {
    QString title;
    QString name;
    QString address;
    QString station;
    QString education;
    QDate birthDate;
    QString sex; // "男", "女" or empty
};
inline constexpr int kHeaderItems = 7;
inline constexpr int kTabCount = 5;
inline constexpr int kFieldNameCount = 4;
inline constexpr int kRoleLabelLines = 9; // eight role labels, then the role group title

// More record numbers than this are not offered: a counter that claims billions of records
// would otherwise keep the editor filling its lists for minutes. Real sheets stay far below.
inline constexpr int kMaxRecordChoices = 100000;

struct SavedSheet {
    std::array<SectionText, kSectionCount> sections;
    Header header;
    QStringList tabCaptions; // kTabCount
    QStringList fieldNames;  // kFieldNameCount
    bool roleGroupShown = true;
};

// What could be read from the unpacked files of a document. Each part holds only the items
// read before its first stop (too few lines, a date or count that does not read); the others
// keep what New gave them.
struct OpenedSheet {
    std::array<std::optional<SectionText>, kSectionCount> sections; // nullopt: not read
    Header header;
    int headerItems = 0;                // items 1 .. headerItems of the header were read
    QStringList tabCaptions;            // from the first tab on
    QStringList fieldNames;             // from the first field on
    std::optional<bool> roleGroupShown; // "0" hides, "-1" shows, anything else leaves it
    QStringList roleLabels;             // role labels from the first on, then the group title
    std::optional<int> recordCount;     // at most kMaxRecordChoices
    QStringList unreadable;             // entry names of the parts that could not be read, in order
};

// The save folder of a working folder (appDir ends with "/").
QString saveFolder(const QString& appDir);

// The three working files a document carries as they are (record table, role labels,
// counter), read at one moment; nullopt for a file that could not be read.
struct WorkingCopies {
    std::optional<QByteArray> recordTable;
    std::optional<QByteArray> roleLabels;
    std::optional<QByteArray> counter;
};
WorkingCopies readWorkingCopies(const QString& appDir);

// Empties the save folder (creating it when missing) and writes the eleven entries of a
// document into it: the eight files made from sheet, then copies of the working folder's
// record table, role labels and counter. Every entry is tried; the result is the message for
// each one that could not be written, in order.
QStringList stageDocument(const SavedSheet& sheet, const QString& appDir);
// The same into any folder, with the working files already read: what a writer that must
// not touch the working folder (another thread, say) stages a document with.
QStringList stageDocumentIn(const SavedSheet& sheet, const WorkingCopies& files,
                            const QString& folder);

// Removes from the working folder the entries an opened document is read from that New does
// not write again, so that parts of an earlier document are never read as this one's.
void removeReadEntries(const QString& appDir);

// Reads the unpacked entries of a document in the working folder.
OpenedSheet readDocument(const QString& appDir);

} // namespace vitaro::sheetdoc
