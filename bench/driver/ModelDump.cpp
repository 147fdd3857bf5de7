/*
 * Walks the model of one sheet and writes it as lines of tab-separated fields: name, columns, page
 * setup, used formats, merged areas, then cells. Out gathers a record's fields in memory and
 * writes them at end(), remembering a failure, so the functions that emit records check nothing
 * and writeModelDump asks once at the finish. Rows and columns of cells and areas count from 1 in
 * the model and are written less 1, while column widths are already indexed from 0.
 */
#include "ModelDump.h"

#include "automation/Objects.h"
#include "automation/Palette.h"
#include "automation/XlConstants.h"
#include "automation/XlsxStyles.h"
#include "automation/XlsxText.h"

#include <QFile>

#include <algorithm>
#include <set>

namespace vitaro::bench {
namespace {

using xl::Area;
using xl::detail::SheetModel;
using xl::detail::StoredCell;

class Out {
public:
    explicit Out(QFile& file) : file_(file) {}

    // The tab depends on line_ being non-empty, so a record must start with a non-empty field, its
    // name. Later fields may be empty: "b", "", "" ends the line as b and two tabs.
    Out& field(const QByteArray& text)
    {
        line_ += line_.isEmpty() ? "" : "\t";
        for (char c : text) {
            switch (c) {
            case '\\': line_ += "\\\\"; break;
            case '\t': line_ += "\\t"; break;
            case '\n': line_ += "\\n"; break;
            case '\r': line_ += "\\r"; break;
            default: line_ += c;
            }
        }
        return *this;
    }
    // 17 significant digits let a double be read back as the same value.
    Out& field(double number) { return field(QByteArray::number(number, 'g', 17)); }
    Out& field(int number) { return field(QByteArray::number(number)); }
    Out& field(const char* text) { return field(QByteArray(text)); }
    void end()
    {
        line_ += '\n';
        // After the first short write ok_ stays false and nothing more is written.
        ok_ = ok_ && file_.write(line_) == line_.size();
        line_.clear();
    }
    bool ok() const { return ok_; }

private:
    QFile& file_;
    QByteArray line_;
    bool ok_ = true;
};

// The lxw colour of an edge as the writer sets it: 0 for automatic.
int edgeColor(const xl::Edge& edge)
{
    // An edge without a line gets 0 whatever colour it has.
    if (xl::detail::borderStyle(edge) == LXW_BORDER_NONE || edge.colorIndex == 0)
        return 0;
    const std::uint32_t rgb =
        xl::detail::tinted(xl::detail::paletteRgb(edge.colorIndex), edge.tintAndShade);
    // A computed black is 0 and would read as automatic, so the library's non-zero black stands in
    // for it.
    return int(rgb == 0 ? std::uint32_t(LXW_COLOR_BLACK) : rgb);
}

void formats(Out& out, const SheetModel& model, const std::set<std::uint32_t>& used)
{
    // The set yields ascending ids with gaps where a format is unused; the ids are kept, as the
    // cell records refer to them.
    for (std::uint32_t id : used) {
        const xl::CellFormat& f = model.formats().at(id);
        out.field("fmt").field(int(id)).field(f.fontSize).field(int(f.wrapText));
        out.field(f.pattern == 0 ? 0 : xl::detail::patternIndex(f.pattern));
        // The reader tells the edges apart by position alone, so this order must match its own.
        for (const xl::Edge* e : {&f.left, &f.top, &f.bottom, &f.right})
            out.field(xl::detail::borderStyle(*e)).field(edgeColor(*e));
        out.end();
    }
}

void columns(Out& out, const SheetModel& model)
{
    const auto& widths = model.columnWidths();
    // Joins neighbours of equal width into one record: widths 5, 5, 8 give 0 to 1 and 2 to 2. Runs
    // of the standard width get no record, and width 0 is marked hidden.
    for (std::size_t first = 0; first < widths.size();) {
        std::size_t last = first;
        while (last + 1 < widths.size() && widths[last + 1] == widths[first])
            ++last;
        if (widths[first] != SheetModel::kStandardWidth)
            out.field("col").field(int(first)).field(int(last)).field(widths[first])
                .field(int(widths[first] == 0.0))
                .end();
        first = last + 1;
    }
}

void page(Out& out, const SheetModel& model)
{
    const xl::PageSettings& p = model.page;
    out.field("page").field(p.paperSize).field(int(p.orientation == xl::xlLandscape));
    out.field(p.zoom).field(p.fitToPagesWide).field(p.fitToPagesTall);
    out.field(int(p.centerHorizontally)).end();
    if (!p.centerFooter.isEmpty())
        out.field("footer").field(p.centerFooter.toUtf8()).end();
    if (p.hasPrintArea)
        out.field("area").field(p.printArea.row1 - 1).field(p.printArea.col1 - 1)
            .field(p.printArea.row2 - 1).field(p.printArea.col2 - 1)
            .end();
    const auto& breaks = model.pageBreaks();
    // Breaks beyond the library's limit are left out. A model break of 21 is written as 20.
    for (std::size_t i = 0; i < std::min<std::size_t>(breaks.size(), LXW_BREAKS_MAX); ++i)
        out.field("break").field(breaks[i] - 1).end();
}

// Cells a merged area hides: all of it but its first cell.
std::set<std::pair<int, int>> hiddenCells(const SheetModel& model)
{
    std::set<std::pair<int, int>> hidden;
    for (const Area& m : model.merges()) {
        // An area over rows 1 to 2 and columns 1 to 2 hides (1,2), (2,1) and (2,2).
        for (int r = m.row1; r <= m.row2; ++r) {
            for (int c = m.col1; c <= m.col2; ++c) {
                if (r != m.row1 || c != m.col1)
                    hidden.emplace(r, c);
            }
        }
    }
    return hidden;
}

} // namespace

bool writeModelDump(const xl::Worksheet& sheet, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    Out out(file);
    const SheetModel& model = sheet.impl().model;
    out.field("sheet").field(sheet.name().toUtf8()).end();
    columns(out, model);
    page(out, model);

    // A first walk over the cells finds the formats in use, since their records come before the
    // cells. Format 0 means none and gets no record.
    std::set<std::uint32_t> used;
    for (int r = 1; r <= model.storedRows(); ++r)
        model.forEachCell(r, [&](int, const StoredCell& cell) {
            if (cell.format != 0)
                used.insert(cell.format);
        });
    formats(out, model, used);

    // Sorts a copy, because the reader goes through the merges with one forward index while it
    // writes rows. Areas with the same last row keep the model's order.
    std::vector<Area> byLastRow = model.merges();
    std::stable_sort(byLastRow.begin(), byLastRow.end(),
                     [](const Area& a, const Area& b) { return a.row2 < b.row2; });
    for (const Area& m : byLastRow)
        out.field("merge").field(m.row1 - 1).field(m.col1 - 1).field(m.row2 - 1)
            .field(m.col2 - 1)
            .end();

    const auto hidden = hiddenCells(model);
    for (int r = 1; r <= model.storedRows(); ++r)
        model.forEachCell(r, [&](int c, const StoredCell& cell) {
            // A hidden cell loses its text or formula but, if it has a format, still goes out as a
            // blank. A formula wins over text, even when its result is empty.
            const bool shown = cell.written && !hidden.count({r, c});
            const bool formula = shown && cell.formula != 0;
            const bool text = shown && !formula && cell.textLength != 0;
            if (!formula && !text && cell.format == 0)
                return; // nothing of it reaches the file
            out.field("cell").field(r - 1).field(c - 1).field(int(cell.format));
            // Each kind fills both TEXT and RESULT, if only with "", because the reader accepts a
            // cell record only with seven fields.
            if (formula)
                out.field("f")
                    .field(xl::detail::xlsxText(model.formulaText(cell)))
                    .field(xl::detail::xlsxText(model.text(cell)));
            else if (text)
                out.field("s").field(xl::detail::xlsxText(model.text(cell))).field("");
            else
                out.field("b").field("").field("");
            out.end();
        });
    // The flush catches errors in data that QFile still holds in its buffer.
    return out.ok() && file.flush();
}

} // namespace vitaro::bench
