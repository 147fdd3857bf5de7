#include "Sections.h"
#include "formats/LinesFile.h"

namespace vitaro::sheetexport {
namespace {

// Characters per row of the self-presentation block, for its height.
constexpr int kCharsPerRow = 36;

// Each line of a memo in its own row of column B from firstRow; returns the last index.
int writeLines(Layout& layout, int firstRow, const QString& text)
{
    const QStringList memo = lines::split(text);
    for (int i = 0; i < int(memo.size()); ++i)
        layout.write(firstRow + i, kLeftColumn, memo[i]);
    return lastIndex(memo);
}

// The rows the self-presentation needs besides the three every block has.
int selfPresentationRows(const QString& text)
{
    const int length = int(text.size()); // each CR and each LF counts as one
    if (length > kCharsPerRow)
        return length / kCharsPerRow;
    const int lineCount = int(lines::split(text).size());
    return lineCount >= 2 ? lineCount : 1;
}

} // namespace

int writeTextSections(Layout& layout, const SheetSnapshot& sheet)
{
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
    const int k = selfPresentationRows(sheet.selfPresentation);
    layout.merge(kLeftColumn, b + 3, kRightColumn, b + 5 + k);
    layout.write(b + 3, kLeftColumn, sheet.selfPresentation);
    b = b + 5 + k;

    // The first outer frame, down to the project heading row.
    layout.frame(kLeftColumn, 3, kRightColumn, b + 1);
    return b;
}

} // namespace vitaro::sheetexport
