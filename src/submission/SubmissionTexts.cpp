/*
 * Writes the four free-text sections one below the other, each as a shaded heading, one row for
 * each line of text and a gap. Rows where a page may begin are recorded on the way.
 */
#include "SubmissionSheet.h"
#include "formats/LinesFile.h"

namespace vitaro::submission {

int writeTexts(Grid& grid, int row, const Sheet& sheet, BuiltSheet& built)
{
    // 資格, 所有技能, the self-presentation and the work history, under the sheet's own names.
    const std::pair<int, const QString*> sections[] = {{1, &sheet.qualifications},
                                                       {2, &sheet.skills},
                                                       {4, &sheet.selfPresentation},
                                                       {5, &sheet.workHistory}};
    for (const auto& [tab, text] : sections) {
        built.starts.push_back(row);
        grid.put({row, 1, row, kGridColumns}, sheet.tabCaption(tab), Style::Heading);
        grid.frame({row, 1, row, kGridColumns}, true);
        ++row;
        const int first = row;
        lines::forEachLine(*text, [&](QStringView line) {
            // The first line is no page start, so a page can't begin between it and its heading:
            // with the heading in row 10 and lines in 11 to 13, starts gets 10, 12 and 13.
            if (row > first)
                built.starts.push_back(row);
            grid.put({row, 1, row, kGridColumns}, line.toString(), Style::Value);
            ++row;
        });
        // An empty text still gets one blank row; without it row - 1 would be the heading and the
        // box below would end above its start.
        if (row == first) {
            grid.fill({row, 1, row, kGridColumns}, Style::Value);
            ++row;
        }
        grid.sides({first, 1, row - 1, kGridColumns});
        grid.bottom({row - 1, 1, row - 1, kGridColumns}, true);
        row = gap(grid, row);
    }
    return row;
}

} // namespace vitaro::submission
