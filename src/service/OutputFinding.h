#pragma once

#include <QString>

namespace vitaro {

// One finding of the checks made before a sheet goes out: its Japanese text and the record
// it names, counted from 1, or 0 for the header and the sheet as a whole.
struct OutputFinding {
    int record = 0;
    QString text;
    friend bool operator==(const OutputFinding&, const OutputFinding&) = default;
};

// What the user answers to a list of findings: 「このまま出力」 or 「戻って修正」.
enum class FindingsChoice { Proceed, GoBack };

} // namespace vitaro
