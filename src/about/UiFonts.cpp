/*
 * Builds fonts whose family list ends in the Japanese fallback, so Qt looks there for glyphs the
 * first family lacks.
 */
#include "UiFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vitaro::ui {
namespace {

QFont systemWithFallback()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({font.family(), kJapaneseFallback});
    return font;
}

} // namespace

QFont uiFont(int pointSize)
{
    QFont font = systemWithFallback();
    font.setPointSize(pointSize);
    return font;
}

QFont uiFontPixels(int pixelSize)
{
    QFont font = systemWithFallback();
    font.setPixelSize(pixelSize);
    return font;
}

QFont preferredFont(const QString& family, int pixelSize)
{
    QFont font;
    // Asked beforehand, as Qt would otherwise put a substitute of its own choosing in place of a
    // missing family.
    if (QFontDatabase::hasFamily(family))
        font.setFamilies({family, kJapaneseFallback});
    else
        font.setFamilies({kJapaneseFallback});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace vitaro::ui
