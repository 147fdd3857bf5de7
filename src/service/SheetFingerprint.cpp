/*
 * Folds the sheet's texts, birth date, encodings and flag, then the working files, into one
 * running hash, so a change can be noticed without keeping a second sheet to compare with. The
 * order of the add calls is part of the result: moving one changes the value for the same sheet.
 */
#include "SheetFingerprint.h"

#include <QHash>

namespace vitaro {
namespace {

// Each item is hashed with the hash so far as its seed, so the boundaries between items
// count: "ab" then "c" differs from "a" then "bc".
class Chain {
public:
    void add(QStringView text) { h_ = qHash(text, h_ ^ (std::size_t(text.size()) << 1)); }
    void add(const QByteArray& bytes) { h_ = qHash(bytes, h_ ^ std::size_t(bytes.size())); }
    void add(std::size_t value) { h_ = qHash(value, h_); }
    void add(const std::optional<QByteArray>& bytes)
    {
        // The presence flag goes in first, so a missing value and an empty array give different
        // hashes.
        add(std::size_t(bytes.has_value()));
        if (bytes)
            add(*bytes);
    }
    std::size_t value() const { return h_; }

private:
    std::size_t h_ = 0x9e3779b97f4a7c15ULL;
};

} // namespace

SheetFingerprint sheetFingerprint(const Sheet& s, const sheetdoc::WorkingCopies& files)
{
    Chain c;
    for (const QString* text : {&s.title, &s.name, &s.sex, &s.address, &s.nearestStation,
                                &s.lastEducation, &s.qualifications, &s.skills,
                                &s.selfPresentation, &s.workHistory, &s.roleGroupTitle})
        c.add(*text);
    // An invalid date still has a Julian day number, one that no valid date shares, so clearing
    // the birth date changes the fingerprint.
    c.add(std::size_t(s.birthDate.toJulianDay()));
    for (text::Encoding encoding : s.sectionEncodings)
        c.add(std::size_t(encoding));
    for (const QString& caption : s.tabCaptions)
        c.add(caption);
    for (const QString& name : s.fieldNames)
        c.add(name);
    for (const QString& label : s.roleLabels)
        c.add(label);
    c.add(std::size_t(s.roleGroupShown));
    c.add(files.recordTable);
    c.add(files.roleLabels);
    c.add(files.counter);
    return c.value();
}

} // namespace vitaro
