#pragma once

#include "SubmissionGrid.h"
#include "SubmissionOptions.h"
#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QList>

#include <utility>
#include <vector>

namespace vitaro::submission {

// Where the parts of a laid-out submitted sheet lie, for cutting it into pages.
struct BuiltSheet {
    int lastRow = 0;
    // Rows a page may begin with: a section's heading, a text's line after its first, a
    // project's first row.
    std::vector<int> starts;
    // Stretches of rows kept on one page where they fit: the header table, each project.
    std::vector<std::pair<int, int>> keep;
    // The project table's column headings, repeated at the top of each page of the workbook;
    // 0 when the sheet has no projects.
    int titleRow1 = 0, titleRow2 = 0;
    bool textCut = false;
};

// Lays sheet and records out as a submitted skill sheet on the grid's sheet, from row 1.
BuiltSheet layOutSubmission(Grid& grid, const Sheet& sheet, const QList<Record>& records,
                            const Options& options);

// The parts, each from row on; they return the row after the last one they took.
int writeHeader(Grid& grid, int row, const Sheet& sheet, const Options& options, BuiltSheet& built);
int writeTexts(Grid& grid, int row, const Sheet& sheet, BuiltSheet& built);
int writeExperience(Grid& grid, int row, const Sheet& sheet, const QList<Record>& records,
                    BuiltSheet& built);
int writeProjects(Grid& grid, int row, const Sheet& sheet, const QList<Record>& records,
                  const Options& options, BuiltSheet& built);

// A thin empty row between two parts.
constexpr double kGapPoints = 8.0;
int gap(Grid& grid, int row);

} // namespace vitaro::submission
