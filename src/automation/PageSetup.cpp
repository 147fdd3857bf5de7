/*
 * Stores print settings in the sheet's model, where they wait as plain values. A setter with a
 * limited range checks its argument before it stores anything, so a refused value throws Error and
 * leaves the former settings in place.
 */
#include "automation/Objects.h"
#include "automation/XlConstants.h"

#include <QStringList>

namespace xl {
namespace {

// Going through change() also empties the cell views, so pointers from Worksheet::cell() end with
// a page setting as well.
PageSettings& settings(const std::shared_ptr<Worksheet>& sheet)
{
    return sheet->impl().change().page;
}

// Both bounds are allowed; what names the property in the message.
void requireIn(int value, int low, int high, const QString& what)
{
    if (value < low || value > high)
        throw Error(QStringLiteral("%1 は %2 から %3 までです: %4")
                        .arg(what)
                        .arg(low)
                        .arg(high)
                        .arg(value));
}

} // namespace

void PageSetup::setPaperSize(int size)
{
    requireIn(size, 1, 255, QStringLiteral("PaperSize"));
    settings(sheet_).paperSize = size;
}

void PageSetup::setOrientation(int orientation)
{
    if (orientation != xlPortrait && orientation != xlLandscape)
        throw Error(QStringLiteral("Orientation は 1 (縦) か 2 (横) です: %1").arg(orientation));
    settings(sheet_).orientation = orientation;
}

void PageSetup::setZoom(int percent)
{
    // 0 stands for False and skips the range check; 9 or 401 is refused.
    if (percent != 0)
        requireIn(percent, 10, 400, QStringLiteral("Zoom"));
    settings(sheet_).zoom = percent;
}

void PageSetup::setFitToPagesWide(int pages)
{
    requireIn(pages, 0, 32767, QStringLiteral("FitToPagesWide"));
    settings(sheet_).fitToPagesWide = pages;
}

void PageSetup::setFitToPagesTall(int pages)
{
    requireIn(pages, 0, 32767, QStringLiteral("FitToPagesTall"));
    settings(sheet_).fitToPagesTall = pages;
}

void PageSetup::setPrintArea(const QString& text)
{
    if (text.isEmpty()) {
        // Only the flag is cleared; the old rectangle stays in printArea and means nothing until
        // the flag is set again.
        settings(sheet_).hasPrintArea = false;
        return;
    }
    // Parsed first, since a bad text throws and must not disturb the present area.
    const Area area = parseAreaText(text);
    PageSettings& s = settings(sheet_);
    s.printArea = area;
    s.hasPrintArea = true;
}

void PageSetup::setCenterHorizontally(bool center)
{
    settings(sheet_).centerHorizontally = center;
}

void PageSetup::setCenterFooter(const QString& text)
{
    // The workbook format holds at most 255 characters of header or footer codes.
    if (text.size() > 253)
        throw Error(QStringLiteral("CenterFooter は 253 文字までです。"));
    settings(sheet_).centerFooter = text;
}

void PageSetup::setMargins(double left, double right, double top, double bottom)
{
    for (const double m : {left, right, top, bottom})
        if (!(m >= 0.0 && m <= 1000.0))
            throw Error(QStringLiteral("余白は 0 から 1000 ポイントまでです: %1").arg(m));
    PageSettings& s = settings(sheet_);
    s.leftMargin = left;
    s.rightMargin = right;
    s.topMargin = top;
    s.bottomMargin = bottom;
}

void PageSetup::setPrintTitleRows(const QString& rows)
{
    PageSettings& s = settings(sheet_);
    if (rows.isEmpty()) {
        s.titleRow1 = s.titleRow2 = 0;
        return;
    }
    // "$3:$4" or "3:4": whole rows.
    const QStringList parts = QString(rows).remove(u'$').split(u':');
    bool ok1 = false, ok2 = false;
    const int r1 = parts.value(0).toInt(&ok1);
    // A single row such as "$3" counts as both ends, giving 3 to 3; "$3:$4" gives 3 and 4. Three
    // or more parts also take the second branch and are refused by the size check below.
    const int r2 = parts.size() == 2 ? parts[1].toInt(&ok2) : (ok2 = ok1, r1);
    // The rows must ascend: "4:3" is an error, not swapped.
    if (!ok1 || !ok2 || parts.size() > 2 || r1 < 1 || r2 < r1 || r2 > detail::kMaxRows)
        throw Error(QStringLiteral("PrintTitleRows が正しくありません: %1").arg(rows));
    s.titleRow1 = r1;
    s.titleRow2 = r2;
}

} // namespace xl
