#include "automation/Objects.h"
#include "automation/XlConstants.h"

namespace xl {
namespace {

PageSettings& settings(const std::shared_ptr<Worksheet>& sheet)
{
    return sheet->impl().change().page;
}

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
        settings(sheet_).hasPrintArea = false;
        return;
    }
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

} // namespace xl
