#include "Sections.h"
#include "SheetLength.h"
#include "formats/LinesFile.h"

#include <algorithm>

namespace vitaro::sheetexport {
namespace {

// Characters per row of the self-presentation block, for its height.
constexpr int kCharsPerRow = 36;

// The index of a memo's last line, 0 for none (as lastIndex counts).
qint64 lastLine(const QString& text)
{
    return std::max<qint64>(lines::countLines(text) - 1, 0);
}

// Each line of a memo in its own row of column B from firstRow; returns the last index.
int writeLines(Layout& layout, int firstRow, const QString& text)
{
    int row = firstRow;
    lines::forEachLine(
        text, [&](QStringView line) { layout.write(row++, kLeftColumn, line.toString()); });
    return int(lastLine(text));
}

// The last row the text sections take, worked out before anything is written.
qint64 lastRowNeeded(const Sheet& sheet, qint64 selfPresentationRows)
{
    const qint64 b = 6 + lastLine(sheet.workHistory) + 2 + lastLine(sheet.qualifications) + 2 +
                     lastLine(sheet.skills);
    return b + 5 + selfPresentationRows + 1;
}

// The rows the self-presentation needs besides the three every block has.
int selfPresentationRows(const QString& text)
{
    const qint64 length = text.size(); // each CR and each LF counts as one
    if (length > kCharsPerRow)
        return int(std::min<qint64>(length / kCharsPerRow, kWorkbookRows));
    const int lineCount = int(lines::countLines(text));
    return lineCount >= 2 ? lineCount : 1;
}

} // namespace

int writeTextSections(Layout& layout, const Sheet& sheet)
{
    const int k = selfPresentationRows(sheet.selfPresentation);
    refuseRowsPast(lastRowNeeded(sheet, k));
    layout.expectRows(lastRowNeeded(sheet, k));

    // Work history: its heading is the last row of the header block.
    int b = 6 + writeLines(layout, 6, sheet.workHistory);
    layout.ruleUnder(b);

    // Qualifications.
    layout.ruleUnder(b + 1);
    layout.heading(b + 1, sheet.tabCaption(1));
    b = b + 2 + writeLines(layout, b + 2, sheet.qualifications);
    layout.ruleUnder(b);

    // Skills; the row under them stays empty.
    layout.heading(b + 1, sheet.tabCaption(2));
    b = b + 2 + writeLines(layout, b + 2, sheet.skills);
    layout.ruleUnder(b + 2);
    layout.ruleUnder(b + 1);

    // Self-presentation: one merged block that wraps the whole text.
    layout.heading(b + 2, sheet.tabCaption(4));
    layout.merge(kLeftColumn, b + 3, kRightColumn, b + 5 + k);
    layout.write(b + 3, kLeftColumn, sheet.selfPresentation);
    b = b + 5 + k;

    // The first outer frame, down to the project heading row.
    layout.frame(kLeftColumn, 3, kRightColumn, b + 1);
    return b;
}

} // namespace vitaro::sheetexport
