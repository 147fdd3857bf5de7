#pragma once

#include <QFont>
#include <QString>

namespace vitaro::ui {

// Japanese text is drawn with Noto Sans CJK JP where the first family lacks a glyph, so that
// kanji never take Chinese shapes from another CJK font.
inline const QString kJapaneseFallback = QStringLiteral("Noto Sans CJK JP");

// The system UI font at the given point size, with the Japanese fallback.
QFont uiFont(int pointSize);
// The system UI font at the given pixel height, with the Japanese fallback.
QFont uiFontPixels(int pixelSize);
// family where installed, else the Japanese fallback, at the given pixel height.
QFont preferredFont(const QString& family, int pixelSize);

} // namespace vitaro::ui
