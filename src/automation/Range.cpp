#include "automation/Objects.h"
#include "automation/XlConstants.h"

#include <cmath>

namespace xl {
namespace {

detail::SheetModel& change(const std::shared_ptr<Worksheet>& sheet)
{
    return sheet->impl().change();
}

} // namespace

QString Range::value() const
{
    const detail::SheetModel& model = sheet_->impl().model;
    return model.value(model.cell(area_.row1, area_.col1));
}

void Range::setValue(const QString& text)
{
    change(sheet_).setText(area_, text);
}

void Range::setFormula(const QString& formula, const QString& cachedResult)
{
    if (formula.isEmpty())
        throw Error(QStringLiteral("数式が空です。"));
    change(sheet_).setFormula(area_.row1, area_.col1, formula, cachedResult);
}

Interior Range::interior() const
{
    return Interior(sheet_, area_);
}

Border Range::borders(int index) const
{
    if (index < xlEdgeLeft || index > xlInsideHorizontal)
        throw Error(QStringLiteral("罫線の位置が正しくありません: %1").arg(index));
    return Border(sheet_, area_, index);
}

Font Range::font() const
{
    return Font(sheet_, area_);
}

void Range::setMergeCells(bool merge)
{
    if (merge)
        change(sheet_).merge(area_);
    else
        change(sheet_).unmerge(area_);
}

void Range::setWrapText(bool wrap)
{
    change(sheet_).updateFormat(area_, [wrap](CellFormat& f) { f.wrapText = wrap; });
}

void Range::setHorizontalAlignment(int alignment)
{
    if (alignment != xlGeneral && alignment != xlLeft && alignment != xlCenter && alignment != xlRight)
        throw Error(QStringLiteral("横位置が正しくありません: %1").arg(alignment));
    const int stored = alignment == xlGeneral ? 0 : alignment;
    change(sheet_).updateFormat(area_, [stored](CellFormat& f) { f.horizontalAlignment = stored; });
}

void Range::setVerticalAlignment(int alignment)
{
    if (alignment != xlBottom && alignment != xlTop && alignment != xlCenter)
        throw Error(QStringLiteral("縦位置が正しくありません: %1").arg(alignment));
    const int stored = alignment == xlBottom ? 0 : alignment;
    change(sheet_).updateFormat(area_, [stored](CellFormat& f) { f.verticalAlignment = stored; });
}

void Range::setRowHeight(double points)
{
    if (!(points >= 0.0 && points <= 409.0))
        throw Error(QStringLiteral("行の高さは 0 から 409 までです: %1").arg(points));
    change(sheet_).setRowHeight(area_.row1, area_.row2, points);
}

Range Range::entireRow() const
{
    return Range(sheet_, Area{area_.row1, 1, area_.row2, detail::kMaxColumns});
}

namespace {

void requireWholeRows(const Area& area)
{
    if (area.col1 != 1 || area.col2 != detail::kMaxColumns)
        throw Error(QStringLiteral("行全体でない範囲には行の挿入も削除もできません。"));
}

} // namespace

void Range::insert()
{
    requireWholeRows(area_);
    change(sheet_).insertRows(area_.row1, area_.row2 - area_.row1 + 1);
}

void Range::remove()
{
    requireWholeRows(area_);
    change(sheet_).removeRows(area_.row1, area_.row2 - area_.row1 + 1);
}

// ---- Interior, Font

void Interior::setPattern(int pattern)
{
    if (!detail::isPattern(pattern))
        throw Error(QStringLiteral("塗りつぶしのパターンが正しくありません: %1").arg(pattern));
    const int stored = pattern == xlNone ? 0 : pattern;
    change(sheet_).updateFormat(area_, [stored](CellFormat& f) {
        if (f.pattern != stored)
            f.fillRgb = 0;
        f.pattern = stored;
    });
}

void Interior::setColor(std::uint32_t rgb)
{
    if (rgb > 0xFFFFFF)
        throw Error(QStringLiteral("色が正しくありません: %1").arg(rgb));
    change(sheet_).updateFormat(area_, [rgb](CellFormat& f) {
        f.pattern = xlPatternSolid;
        f.fillRgb = rgb;
    });
}

void Font::setBold(bool bold)
{
    change(sheet_).updateFormat(area_, [bold](CellFormat& f) { f.bold = bold; });
}

void Font::setSize(double points)
{
    if (!(points >= 1.0 && points <= 409.0))
        throw Error(QStringLiteral("フォントサイズは 1 から 409 までです: %1").arg(points));
    change(sheet_).updateFormat(area_, [points](CellFormat& f) { f.fontSize = points; });
}

// ---- Columns, HPageBreaks

void Columns::setColumnWidth(double width)
{
    if (!(width >= 0.0 && width <= 255.0))
        throw Error(QStringLiteral("列の幅は 0 から 255 までです: %1").arg(width));
    change(sheet_).setColumnWidth(col1_, col2_, width);
}

void HPageBreaks::add(const Range& before)
{
    if (&before.worksheet() != sheet_.get())
        throw Error(QStringLiteral("改ページの位置は同じシートのセルで指定してください。"));
    change(sheet_).addPageBreak(before.area().row1);
}

} // namespace xl
