#pragma once

namespace vitaro {

// The layouts a skill sheet is printed in: the one that reproduces the original workbook
// cell for cell, and the one laid out for the reader of a submitted sheet (提出用).
enum class OutputLayout { Standard, Submission };

// The layout an output is made in, as the user chose it.
struct OutputChoice {
    OutputLayout layout = OutputLayout::Standard;
    bool showAddress = false; // the submitted layout's 住所 row
    friend bool operator==(const OutputChoice&, const OutputChoice&) = default;
};

} // namespace vitaro
