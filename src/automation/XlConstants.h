#pragma once

// The spreadsheet object model's numeric constants that the engine understands.

namespace xl::detail {

constexpr int xlNone = -4142;
constexpr int xlAutomatic = -4105;

// Borders(i)
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;

// LineStyle
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDashDot = 4;
constexpr int xlDashDotDot = 5;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlSlantDashDot = 13;

// Weight
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;

// Interior.Pattern
constexpr int xlPatternSolid = 1;
constexpr int xlPatternGray8 = 18;

// PageSetup.Orientation
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;

bool isLineStyle(int style); // xlNone included
bool isWeight(int weight);
bool isPattern(int pattern); // xlNone included

// The OOXML patternType index (libxlsxwriter's order) of an Interior.Pattern; 0 for none.
int patternIndex(int pattern);

} // namespace xl::detail
