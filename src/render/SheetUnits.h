#pragma once

// Sizes of the sheet's parts as a spreadsheet application shows them, in twips at 100 %.

#include "SheetGeometry.h"
#include "automation/XlConstants.h"

#include <cmath>

namespace xl::render::units {

constexpr double kStandardFontSize = 11.0;
constexpr double kStandardRowHeight = 15.0 * kTwipsPerPoint;
constexpr double kStandardColumnWidth = 8.43; // characters of the standard font
constexpr double kHorizontalPadding = 1.5 * kTwipsPerPoint;
constexpr double kVerticalPadding = 0.6 * kTwipsPerPoint;
constexpr double kLinePitch = 1.25; // of the font size

// A column width in characters as a spreadsheet shows it: pixels of a 7-pixel digit plus the
// cell's margins, at 0.75 points a pixel.
inline double columnTwips(double characters)
{
    if (characters <= 0)
        characters = kStandardColumnWidth;
    const double pixels = characters < 1.0 ? std::floor(characters * 12.0 + 0.5)
                                           : std::floor(characters * 7.0 + 0.5) + 5.0;
    return pixels * 0.75 * kTwipsPerPoint;
}

inline double edgeWidth(const Edge& edge)
{
    if (edge.lineStyle == 0 || edge.lineStyle == xlNone)
        return 0.0;
    switch (edge.weight) {
    case xlHairline:
        return 0.5 * kTwipsPerPoint;
    case xlMedium:
        return 1.5 * kTwipsPerPoint;
    case xlThick:
        return 2.25 * kTwipsPerPoint;
    default:
        return 0.75 * kTwipsPerPoint;
    }
}

} // namespace xl::render::units
