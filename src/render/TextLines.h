#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace xl::render {

class TextFaces;

// A cell's text as it is drawn: each tab as blanks up to the next stop (every four
// characters of its line), and a lone surrogate as U+FFFD, so that what is measured is what
// is drawn.
QString drawnText(QStringView text);

// The text broken into the lines it shows: at its line breaks, and where wrapping is on, at
// width (twips), measured in the faces each character is drawn with (their bold weights when
// bold). A last line break adds no empty line.
std::vector<QString> layOutLines(const QString& text, const TextFaces& faces, double fontSize,
                                 double width, bool wrap, bool bold = false);

// The width of the widest line of text, drawn unwrapped.
double naturalWidth(const QString& text, const TextFaces& faces, double fontSize,
                    bool bold = false);

} // namespace xl::render
