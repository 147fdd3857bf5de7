#pragma once

#include <QString>

namespace vitaro {

// The header item a finding is about, for the window to put the focus there.
enum class HeaderItem { None, Name, BirthDate, NearestStation, LastEducation, Address };

// One finding of the checks made before a sheet goes out: its Japanese text and the record
// it names, counted from 1, or 0 for the header and the sheet as a whole; a finding of the
// header names its item.
struct OutputFinding {
    int record = 0;
    QString text;
    HeaderItem item = HeaderItem::None;
    // Whether the finding names a place the user can be taken to.
    bool hasPlace() const { return record > 0 || item != HeaderItem::None; }
    friend bool operator==(const OutputFinding&, const OutputFinding&) = default;
};

// What the user answers to a list of findings: 「このまま出力」 or 「戻って修正」.
enum class FindingsChoice { Proceed, GoBack };

} // namespace vitaro
