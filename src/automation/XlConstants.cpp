#include "automation/XlConstants.h"

#include <array>
#include <utility>

namespace xl::detail {
namespace {

// Interior.Pattern constants and the OOXML pattern types, numbered as libxlsxwriter's
// lxw_format_patterns numbers them.
constexpr std::array<std::pair<int, int>, 19> kPatterns{{
    {xlPatternSolid, 1},  // solid
    {-4125, 2},           // xlPatternGray50: mediumGray
    {-4126, 3},           // xlPatternGray75: darkGray
    {-4124, 4},           // xlPatternGray25: lightGray
    {-4128, 5},           // xlPatternHorizontal: darkHorizontal
    {-4166, 6},           // xlPatternVertical: darkVertical
    {-4121, 7},           // xlPatternDown: darkDown
    {-4162, 8},           // xlPatternUp: darkUp
    {9, 9},               // xlPatternChecker: darkGrid
    {10, 10},             // xlPatternSemiGray75: darkTrellis
    {11, 11},             // xlPatternLightHorizontal
    {12, 12},             // xlPatternLightVertical
    {13, 13},             // xlPatternLightDown
    {14, 14},             // xlPatternLightUp
    {15, 15},             // xlPatternGrid: lightGrid
    {16, 16},             // xlPatternCrissCross: lightTrellis
    {17, 17},             // xlPatternGray16: gray125
    {xlPatternGray8, 18}, // gray0625
    {xlAutomatic, 1},     // the application picks: solid
}};

} // namespace

bool isLineStyle(int style)
{
    switch (style) {
    case xlNone:
    case xlContinuous:
    case xlDash:
    case xlDashDot:
    case xlDashDotDot:
    case xlDot:
    case xlDouble:
    case xlSlantDashDot:
        return true;
    default:
        return false;
    }
}

bool isWeight(int weight)
{
    return weight == xlHairline || weight == xlThin || weight == xlMedium || weight == xlThick;
}

bool isPattern(int pattern)
{
    return pattern == xlNone || patternIndex(pattern) != 0;
}

int patternIndex(int pattern)
{
    for (const auto& [constant, index] : kPatterns) {
        if (constant == pattern)
            return index;
    }
    return 0;
}

} // namespace xl::detail
