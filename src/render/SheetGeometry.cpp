#include "SheetGeometry.h"

#include "automation/Objects.h"
#include "automation/XlConstants.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace xl::render {
namespace {

constexpr double kStandardFontSize = 11.0;
constexpr double kStandardRowHeight = 15.0 * kTwipsPerPoint;
constexpr double kStandardColumnWidth = 8.43; // characters of the standard font
constexpr double kHorizontalPadding = 1.5 * kTwipsPerPoint;
constexpr double kVerticalPadding = 0.6 * kTwipsPerPoint;
constexpr double kLinePitch = 1.25; // of the font size

// A column width in characters as a spreadsheet shows it: pixels of a 7-pixel digit plus the
// cell's margins, at 0.75 points a pixel.
double columnTwips(double characters)
{
    const double pixels = characters < 1.0 ? std::floor(characters * 12.0 + 0.5)
                                           : std::floor(characters * 7.0 + 0.5) + 5.0;
    return pixels * 0.75 * kTwipsPerPoint;
}

double edgeWidth(const Edge& edge)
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

bool isNumber(QStringView text)
{
    bool ok = false;
    (void)text.toDouble(&ok);
    return ok;
}

// The text broken into the lines it shows: at its line breaks, and where wrapping is on, at
// the width. A last line break adds no empty line.
std::vector<QString> layOut(const QString& text, double fontSize, double width, bool wrap)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = text.split(breaks);
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    std::vector<QString> lines;
    const QFont font = SheetGeometry::font(fontSize);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (!wrap || paragraph.isEmpty()) {
            lines.push_back(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

double naturalWidth(const QString& text, double fontSize)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QFontMetricsF metrics(SheetGeometry::font(fontSize));
    double widest = 0.0;
    for (const QString& line : text.split(breaks))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

QFont SheetGeometry::font(double fontSize)
{
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(std::max(1, int(std::lround(fontSize * kTwipsPerPoint))));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Shaping gives Latin digits after letters ("No.1", "v1.2") glyphs no character maps
    // to, and such a glyph cannot be copied or searched in a PDF.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double SheetGeometry::linePitch(double fontSize)
{
    return fontSize * kLinePitch * kTwipsPerPoint;
}

double SheetGeometry::padding()
{
    return kHorizontalPadding;
}

double SheetGeometry::lineTop(const TextBox& text, std::size_t i) const
{
    // At the foot of the box, as a spreadsheet aligns text by default.
    const double bottom = y(text.box.row2 + 1) - kVerticalPadding;
    return bottom - double(text.lines.size() - i) * linePitch(text.fontSize);
}

SheetGeometry::SheetGeometry(const Worksheet& sheet, int textEdge)
{
    const detail::SheetModel& model = sheet.impl().model;
    int lastRow = 0, firstCol = 0, lastCol = 0;
    for (int r = 1; r <= model.storedRows(); ++r)
        model.forEachCell(r, [&](int c, const detail::StoredCell&) {
            lastRow = r;
            firstCol = firstCol == 0 ? c : std::min(firstCol, c);
            lastCol = std::max(lastCol, c);
        });
    printed_ = lastRow == 0 ? Area{1, 1, 1, 1} : Area{1, firstCol, lastRow, lastCol};
    measureColumns(sheet);
    collectCells(sheet, textEdge);
    growRows();
    collectEdges(sheet);
}

void SheetGeometry::measureColumns(const Worksheet& sheet)
{
    colEdges_.assign(1, 0.0);
    for (int c = printed_.col1; c <= printed_.col2; ++c) {
        const double w = sheet.columnWidth(c);
        colEdges_.push_back(colEdges_.back() + columnTwips(w > 0 ? w : kStandardColumnWidth));
    }
}

void SheetGeometry::collectCells(const Worksheet& sheet, int textEdge)
{
    const int runLimit = textEdge > 0 ? std::min(textEdge, printed_.col2) : printed_.col2;
    const detail::SheetModel& model = sheet.impl().model;
    const std::size_t cols = std::size_t(printed_.col2 - printed_.col1 + 1);
    mergeOf_.assign(std::size_t(printed_.row2) * cols, 0);
    const std::vector<Area>& merges = model.merges();
    for (std::size_t i = 0; i < merges.size(); ++i) {
        const Area& a = merges[i];
        for (int r = std::max(a.row1, 1); r <= std::min(a.row2, printed_.row2); ++r)
            for (int c = std::max(a.col1, printed_.col1); c <= std::min(a.col2, printed_.col2); ++c)
                mergeOf_[std::size_t(r - 1) * cols + std::size_t(c - printed_.col1)] = int(i) + 1;
    }
    const auto mergeAt = [this](int r, int c) { return mergeIndex(r, c); };
    const auto hasText = [&](const detail::StoredCell& cell) {
        return cell.written && (cell.textLength > 0 || cell.formula != 0);
    };

    for (int r = printed_.row1; r <= printed_.row2; ++r) {
        for (int c = printed_.col1; c <= printed_.col2; ++c) {
            const detail::StoredCell cell = model.cell(r, c);
            if (!hasText(cell))
                continue;
            const CellFormat& format = model.formats().at(cell.format);
            TextBox text;
            text.fontSize = format.fontSize > 0 ? format.fontSize : kStandardFontSize;
            const QString value = model.value(cell);
            bool wrap = format.wrapText;
            if (const int m = mergeAt(r, c); m != 0) {
                const Area& a = merges[std::size_t(m - 1)];
                if (a.row1 != r || a.col1 != c)
                    continue; // only the first cell of a merged area shows
                text.box = {a.row1, std::max(a.col1, printed_.col1), std::min(a.row2, printed_.row2),
                            std::min(a.col2, printed_.col2)};
                wrap = true; // a merged area keeps its whole text inside it
            } else {
                text.box = {r, c, r, c};
                text.alignRight = cell.formula != 0 && isNumber(value);
                if (!wrap && !text.alignRight) {
                    // Runs over the empty cells to its right; wraps at the last of them
                    // rather than losing what would run off the sheet.
                    int last = c;
                    // A text beyond the edge runs to the end of the printed area.
                    const int limit = c < runLimit ? runLimit : printed_.col2;
                    while (last < limit && !hasText(model.cell(r, last + 1)) && mergeAt(r, last + 1) == 0)
                        ++last;
                    // A text that runs on may use the right padding of its last cell.
                    const double natural = naturalWidth(value, text.fontSize);
                    if (natural > x(last + 1) - x(c) - kHorizontalPadding) {
                        text.box.col2 = last;
                        wrap = true;
                    } else {
                        while (x(text.box.col2 + 1) - x(c) - kHorizontalPadding < natural)
                            ++text.box.col2;
                    }
                }
            }
            const double width = x(text.box.col2 + 1) - x(text.box.col1) - kHorizontalPadding -
                                 (wrap ? kHorizontalPadding : 0.0);
            text.lines = layOut(value, text.fontSize, std::max(width, 1.0), wrap);
            texts_.push_back(std::move(text));
        }
    }
}

void SheetGeometry::growRows()
{
    const std::size_t rowCount = std::size_t(printed_.row2 - printed_.row1 + 1);
    rowHeights_.assign(rowCount, kStandardRowHeight);
    const auto needed = [](const TextBox& t) {
        return double(t.lines.size()) * linePitch(t.fontSize) + 2 * kVerticalPadding;
    };
    std::vector<const TextBox*> tall;
    for (const TextBox& t : texts_) {
        if (t.box.row1 == t.box.row2) {
            double& h = rowHeights_[std::size_t(t.box.row1 - printed_.row1)];
            h = std::max(h, needed(t));
        } else {
            tall.push_back(&t);
        }
    }
    // A merged area that needs more room grows at its last row, the upper ones first.
    std::sort(tall.begin(), tall.end(),
              [](const TextBox* a, const TextBox* b) { return a->box.row2 < b->box.row2; });
    for (const TextBox* t : tall) {
        double have = 0;
        for (int r = t->box.row1; r <= t->box.row2; ++r)
            have += rowHeights_[std::size_t(r - printed_.row1)];
        if (const double more = needed(*t) - have; more > 0)
            rowHeights_[std::size_t(t->box.row2 - printed_.row1)] += more;
    }
    rowEdges_.assign(1, 0.0);
    for (double h : rowHeights_)
        rowEdges_.push_back(rowEdges_.back() + h);
}

void SheetGeometry::collectEdges(const Worksheet& sheet)
{
    const detail::SheetModel& model = sheet.impl().model;
    const std::size_t rows = std::size_t(printed_.row2 - printed_.row1 + 1);
    const std::size_t cols = std::size_t(printed_.col2 - printed_.col1 + 1);
    // Widths of the lines along each row boundary (rows + 1 of them, cols segments each) and
    // each column boundary; a line two cells share is drawn once, at the heavier weight.
    std::vector<double> across((rows + 1) * cols, 0.0);
    std::vector<double> down((cols + 1) * rows, 0.0);
    // Whether the line between two neighbouring cells lies within one merged area.
    const auto inside = [this](int r1, int c1, int r2, int c2) {
        const int m = mergeIndex(r1, c1);
        return m != 0 && m == mergeIndex(r2, c2);
    };
    for (int r = printed_.row1; r <= printed_.row2; ++r) {
        for (int c = printed_.col1; c <= printed_.col2; ++c) {
            const detail::StoredCell cell = model.cell(r, c);
            if (cell.format == 0)
                continue;
            const CellFormat& f = model.formats().at(cell.format);
            if (f.pattern != 0) {
                if (!patterned_.empty() && patterned_.back().row1 == r &&
                    patterned_.back().col2 == c - 1)
                    patterned_.back().col2 = c;
                else
                    patterned_.push_back({r, c, r, c});
            }
            const std::size_t ri = std::size_t(r - printed_.row1);
            const std::size_t ci = std::size_t(c - printed_.col1);
            const auto put = [](double& slot, double w) { slot = std::max(slot, w); };
            if (const double w = edgeWidth(f.top); w > 0 && !inside(r - 1, c, r, c))
                put(across[ri * cols + ci], w);
            if (const double w = edgeWidth(f.bottom); w > 0 && !inside(r, c, r + 1, c))
                put(across[(ri + 1) * cols + ci], w);
            if (const double w = edgeWidth(f.left); w > 0 && !inside(r, c - 1, r, c))
                put(down[ci * rows + ri], w);
            if (const double w = edgeWidth(f.right); w > 0 && !inside(r, c, r, c + 1))
                put(down[(ci + 1) * rows + ri], w);
        }
    }
    // Runs of one width become one line each.
    for (std::size_t b = 0; b <= rows; ++b)
        for (std::size_t c = 0; c < cols;) {
            const double w = across[b * cols + c];
            std::size_t end = c + 1;
            while (end < cols && across[b * cols + end] == w)
                ++end;
            if (w > 0)
                edges_.push_back({colEdges_[c], rowEdges_[b], colEdges_[end], rowEdges_[b], w});
            c = end;
        }
    for (std::size_t b = 0; b <= cols; ++b)
        for (std::size_t r = 0; r < rows;) {
            const double w = down[b * rows + r];
            std::size_t end = r + 1;
            while (end < rows && down[b * rows + end] == w)
                ++end;
            if (w > 0)
                edges_.push_back({colEdges_[b], rowEdges_[r], colEdges_[b], rowEdges_[end], w});
            r = end;
        }
}

int SheetGeometry::mergeIndex(int row, int col) const
{
    if (row < printed_.row1 || row > printed_.row2 || col < printed_.col1 || col > printed_.col2)
        return 0;
    const std::size_t cols = std::size_t(printed_.col2 - printed_.col1 + 1);
    return mergeOf_[std::size_t(row - 1) * cols + std::size_t(col - printed_.col1)];
}

std::vector<double> SheetGeometry::lineTops() const
{
    std::vector<double> tops;
    for (const TextBox& t : texts_)
        for (std::size_t i = 0; i < t.lines.size(); ++i)
            if (!t.lines[i].isEmpty())
                tops.push_back(lineTop(t, i));
    std::sort(tops.begin(), tops.end());
    return tops;
}

int SheetGeometry::rowAt(double yPos) const
{
    const auto it = std::upper_bound(rowEdges_.begin() + 1, rowEdges_.end(), yPos);
    const int index = int(it - rowEdges_.begin()) - 1;
    return printed_.row1 + std::min(index, printed_.row2 - printed_.row1);
}

std::vector<double> SheetGeometry::lineCuts() const
{
    std::vector<double> cuts(rowEdges_.begin(), rowEdges_.end());
    std::vector<std::pair<double, double>> lines; // every line of text, top and bottom
    for (const TextBox& t : texts_) {
        const bool tall = t.box.row1 != t.box.row2;
        for (std::size_t i = 0; i < t.lines.size(); ++i) {
            const double top = lineTop(t, i);
            lines.emplace_back(top, top + linePitch(t.fontSize));
            if (tall)
                cuts.push_back(top);
        }
        if (tall && !t.lines.empty())
            cuts.push_back(lines.back().second);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::sort(lines.begin(), lines.end());
    constexpr double kSlack = 0.01;
    std::vector<double> kept;
    std::size_t next = 0;
    double reach = -1.0; // the lowest bottom of the lines begun above the cut
    for (double cut : cuts) {
        while (next < lines.size() && lines[next].first < cut - kSlack)
            reach = std::max(reach, lines[next++].second);
        if (reach <= cut + kSlack)
            kept.push_back(cut);
    }
    return kept;
}

} // namespace xl::render
