#pragma once

#include <QString>
#include <QStringView>

namespace vitaro::text {

// Characters that change how the text around them is shown rather than showing themselves:
// the C0 and C1 controls and DEL (line breaks and tabs included), and the marks, embeddings,
// overrides and isolates of the bidirectional algorithm (U+061C, U+200E, U+200F,
// U+202A–U+202E, U+2066–U+2069) with the line and paragraph separators (U+2028, U+2029).
bool isControl(char16_t c);
bool isLayoutControl(char16_t c);

// A name (a file name, a path, an argument) as a message shows it: every character above
// shown as a visible escape, "\x0a" for a control below U+0100 and "\u202e" for the others,
// so a name can neither break a message into lines nor turn it around.
QString visibleName(QStringView name);

} // namespace vitaro::text
