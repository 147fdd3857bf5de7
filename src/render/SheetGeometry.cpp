#include "SheetGeometry.h"

#include "SheetUnits.h"
#include "TextLines.h"
#include "automation/Objects.h"

#include <algorithm>
#include <cmath>

namespace xl::render {

using namespace units;

namespace {

// Empty space a merged area of several rows keeps under its text: two standard rows.
constexpr double kSpareUnderText = 2 * kStandardRowHeight;

bool isNumber(QStringView text)
{
    bool ok = false;
    (void)text.toDouble(&ok);
    return ok;
}

bool hasText(const detail::StoredCell& cell)
{
    return cell.written && (cell.textLength > 0 || cell.formula != 0);
}

double needed(const TextBox& t)
{
    return double(t.lineCount) * SheetGeometry::linePitch(t.fontSize) + 2 * kVerticalPadding;
}

} // namespace

QFont SheetGeometry::font(double fontSize)
{
    return TextFaces::baseFont(fontSize);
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
    const double pitch = linePitch(text.fontSize);
    if (text.alignTop)
        return y(text.box.row1) + kVerticalPadding + double(i) * pitch;
    if (text.alignMiddle) {
        const double free = y(text.box.row2 + 1) - y(text.box.row1) - double(text.lineCount) * pitch;
        return y(text.box.row1) + std::max(free / 2, kVerticalPadding) + double(i) * pitch;
    }
    // At the foot of the box, as a spreadsheet aligns text by default.
    const double bottom = y(text.box.row2 + 1) - kVerticalPadding;
    return bottom - double(text.lineCount - i) * pitch;
}

SheetGeometry::SheetGeometry(const Worksheet& sheet, int textEdge)
{
    const detail::SheetModel& model = sheet.impl().model;
    int lastRow = 0, firstCol = 0, lastCol = 0;
    std::vector<std::pair<int, int>> rowEnds; // rows reaching past textEdge, and their ends
    for (int r = 1; r <= model.storedRows(); ++r) {
        int rowEnd = 0;
        model.forEachCell(r, [&](int c, const detail::StoredCell&) {
            lastRow = r;
            firstCol = firstCol == 0 ? c : std::min(firstCol, c);
            lastCol = std::max(lastCol, c);
            rowEnd = std::max(rowEnd, c);
        });
        if (textEdge > 0 && rowEnd > textEdge)
            rowEnds.emplace_back(r, rowEnd);
    }
    lastUsedCol_ = lastCol;
    printed_ = lastRow == 0 ? Area{1, 1, 1, 1} : Area{1, firstCol, lastRow, lastCol};
    if (textEdge > 0 && lastRow > 0)
        printed_.col2 = std::clamp(textEdge, firstCol, lastCol);
    for (const auto& [row, end] : rowEnds)
        if (end > printed_.col2)
            fittedRows_.push_back(row);
    heightsSet_ = model.rowHeights();
    noteCharacters(sheet);
    measureColumns(sheet);
    collectCells(sheet);
    growRows();
    heightsSet_.clear();
    collectEdges(sheet);
}

void SheetGeometry::noteCharacters(const Worksheet& sheet)
{
    const detail::SheetModel& model = sheet.impl().model;
    for (int r = 1; r <= model.storedRows(); ++r)
        model.forEachCell(r, [&](int, const detail::StoredCell& cell) {
            if (hasText(cell))
                faces_.note(model.text(cell), model.formats().at(cell.format).bold);
        });
    // Blanks for tabs, and the page numbers ("1 / 3").
    faces_.note(u" 0123456789/");
    faces_.settle();
}

void SheetGeometry::measureColumns(const Worksheet& sheet)
{
    colEdges_.assign(1, 0.0);
    for (int c = printed_.col1; c <= printed_.col2; ++c)
        colEdges_.push_back(colEdges_.back() + columnTwips(sheet.columnWidth(c)));
}

QStringView SheetGeometry::line(const TextBox& text, std::size_t i) const
{
    const std::size_t k = text.firstLine + i;
    return QStringView(lineText_).mid(lineStart_[k], lineStart_[k + 1] - lineStart_[k]);
}

void SheetGeometry::setLines(TextBox& text, const std::vector<QString>& lines)
{
    text.firstLine = std::uint32_t(lineStart_.size() - 1);
    text.lineCount = std::uint32_t(lines.size());
    // Grown by an eighth, not doubled: most texts have one line, and room for one each is
    // made first, so only a few more come.
    if (lineStart_.size() + lines.size() > lineStart_.capacity())
        lineStart_.reserve(lineStart_.capacity() + std::max(lineStart_.capacity() / 8, lines.size()));
    for (const QString& l : lines) {
        lineText_ += l;
        lineStart_.push_back(std::uint32_t(lineText_.size()));
    }
}

TextBox SheetGeometry::boxFor(const Area& box, double fontSize)
{
    TextBox text;
    text.box = box;
    text.fontSize = float(fontSize);
    return text;
}

const std::pair<double, double>& SheetGeometry::fittedEdges(const TextBox& text) const
{
    const auto index = std::uint32_t(&text - texts_.data());
    const auto it = std::lower_bound(
        fittedTexts_.begin(), fittedTexts_.end(), index,
        [](const auto& entry, std::uint32_t i) { return entry.first < i; });
    return it->second;
}

double SheetGeometry::left(const TextBox& text) const
{
    return text.fitted ? fittedEdges(text).first : x(text.box.col1);
}

double SheetGeometry::right(const TextBox& text) const
{
    return text.fitted ? fittedEdges(text).second : x(text.box.col2 + 1);
}

void SheetGeometry::collectCells(const Worksheet& sheet)
{
    const detail::SheetModel& model = sheet.impl().model;
    const std::vector<Area>& merges = model.merges();
    indexMerges(merges);
    // At most a box for each text: room for them all at once, not grown by doubling.
    std::size_t boxes = 0;
    for (int r = printed_.row1; r <= printed_.row2; ++r)
        model.forEachCell(r, [&boxes](int, const detail::StoredCell& cell) { boxes += hasText(cell); });
    texts_.reserve(boxes);
    lineStart_.reserve(boxes + 1); // a line at least for each

    for (int r = printed_.row1; r <= printed_.row2; ++r) {
        const bool fitted = std::binary_search(fittedRows_.begin(), fittedRows_.end(), r);
        if (fitted)
            fitRow(sheet, r);
        for (int c = printed_.col1; c <= printed_.col2; ++c) {
            const detail::StoredCell cell = model.cell(r, c);
            if (!hasText(cell))
                continue;
            const int m = mergeIndex(r, c);
            if (fitted && m == 0)
                continue; // laid out by fitRow
            const CellFormat& format = model.formats().at(cell.format);
            const double fontSize = format.fontSize > 0 ? format.fontSize : kStandardFontSize;
            const QString value = drawnText(model.text(cell));
            bool wrap = format.wrapText;
            TextBox text;
            if (m != 0) {
                const Area& a = merges[std::size_t(m - 1)];
                if (a.row1 != r || a.col1 != c)
                    continue; // only the first cell of a merged area shows
                text = boxFor({a.row1, std::max(a.col1, printed_.col1), std::min(a.row2, printed_.row2),
                               std::min(a.col2, printed_.col2)},
                              fontSize);
                text.alignTop = text.box.row2 > text.box.row1;
                wrap = true; // a merged area keeps its whole text inside it
            } else {
                text = boxFor({r, c, r, c}, fontSize);
                text.alignRight = format.horizontalAlignment == xlRight ||
                                  (format.horizontalAlignment == 0 && cell.formula != 0 &&
                                   isNumber(value));
                if (!wrap && !text.alignRight && format.horizontalAlignment != xlCenter) {
                    // Runs over the empty cells to its right; wraps at the last of them
                    // rather than losing what would run off the sheet.
                    int last = c;
                    while (last < printed_.col2 && !hasText(model.cell(r, last + 1)) &&
                           mergeIndex(r, last + 1) == 0)
                        ++last;
                    // A text that runs on may use the right padding of its last cell.
                    const double natural = naturalWidth(value, faces_, fontSize, format.bold);
                    if (natural > x(last + 1) - x(c) - kHorizontalPadding) {
                        text.box.col2 = last;
                        wrap = true;
                    } else {
                        while (x(text.box.col2 + 1) - x(c) - kHorizontalPadding < natural)
                            ++text.box.col2;
                    }
                }
            }
            if (format.horizontalAlignment == xlRight)
                text.alignRight = true;
            text.alignCenter = format.horizontalAlignment == xlCenter;
            if (format.verticalAlignment == xlTop)
                text.alignTop = true;
            else if (format.verticalAlignment == xlCenter)
                text.alignTop = false, text.alignMiddle = true;
            text.bold = format.bold;
            const double width = x(text.box.col2 + 1) - x(text.box.col1) - kHorizontalPadding -
                                 (wrap ? kHorizontalPadding : 0.0);
            setLines(text,
                     layOutLines(value, faces_, fontSize, std::max(width, 1.0), wrap, format.bold));
            texts_.push_back(std::move(text));
        }
    }
}

void SheetGeometry::growRows()
{
    // The heights first, each in the slot of its row's bottom edge; then the edges from them.
    // One vector of a double per row: a sheet may have a million.
    const std::size_t rowCount = std::size_t(printed_.row2 - printed_.row1 + 1);
    rowEdges_.assign(rowCount + 1, kStandardRowHeight);
    rowEdges_[0] = 0.0;
    const auto heights = rowEdges_.begin() + 1;
    // Heights set by hand are kept, and grow like the others where a text needs more.
    for (const auto& [row, points] : heightsSet_)
        if (row >= printed_.row1 && row <= printed_.row2)
            heights[row - printed_.row1] = points * kTwipsPerPoint;
    std::vector<const TextBox*> tall;
    for (const TextBox& t : texts_) {
        if (t.box.row1 == t.box.row2) {
            double& h = heights[t.box.row1 - printed_.row1];
            h = std::max(h, needed(t));
        } else {
            tall.push_back(&t);
        }
    }
    // A merged area that needs more room grows at its last row, the upper ones first. One
    // across the whole printed width, whose rows hold nothing else, keeps at most
    // kSpareUnderText of empty rows under its text: the rest of its rows shrink, so that
    // they never fill a page of empty frames.
    std::sort(tall.begin(), tall.end(),
              [](const TextBox* a, const TextBox* b) { return a->box.row2 < b->box.row2; });
    for (const TextBox* t : tall) {
        const auto first = heights + (t->box.row1 - printed_.row1);
        const auto end = heights + (t->box.row2 - printed_.row1 + 1);
        double have = 0;
        for (auto h = first; h != end; ++h)
            have += *h;
        const double more = needed(*t) - have;
        if (more > 0) {
            *(end - 1) += more;
        } else if (t->box.col1 == printed_.col1 && t->box.col2 == printed_.col2 &&
                   -more > kSpareUnderText) {
            const double each = (needed(*t) + kSpareUnderText) / double(end - first);
            std::fill(first, end, each);
        }
    }
    for (std::size_t i = 1; i <= rowCount; ++i)
        rowEdges_[i] += rowEdges_[i - 1];
}

std::vector<double> SheetGeometry::lineTops() const
{
    // Sized once: a vector grown by doubling may hold twice what it needs.
    std::vector<double> tops;
    tops.reserve(lineStart_.size() - 1);
    for (const TextBox& t : texts_)
        for (std::size_t i = 0; i < t.lineCount; ++i)
            if (!line(t, i).isEmpty())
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
    const std::size_t lineCount = lineStart_.size() - 1;
    std::vector<double> cuts;
    cuts.reserve(rowEdges_.size() + lineCount + texts_.size());
    cuts.assign(rowEdges_.begin(), rowEdges_.end());
    std::vector<std::pair<double, double>> lines; // every line of text, top and bottom
    lines.reserve(lineCount);
    for (const TextBox& t : texts_) {
        // Between the lines of a text of several lines, wherever its box lies.
        const bool several = t.lineCount > 1;
        for (std::size_t i = 0; i < t.lineCount; ++i) {
            const double top = lineTop(t, i);
            lines.emplace_back(top, top + linePitch(t.fontSize));
            if (several)
                cuts.push_back(top);
        }
        if (several)
            cuts.push_back(lines.back().second);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::sort(lines.begin(), lines.end());
    constexpr double kSlack = 0.01;
    // The cuts kept move down in place.
    std::size_t kept = 0;
    std::size_t next = 0;
    double reach = -1.0; // the lowest bottom of the lines begun above the cut
    for (const double cut : cuts) {
        while (next < lines.size() && lines[next].first < cut - kSlack)
            reach = std::max(reach, lines[next++].second);
        if (reach <= cut + kSlack)
            cuts[kept++] = cut;
    }
    cuts.resize(kept);
    return cuts;
}

} // namespace xl::render
