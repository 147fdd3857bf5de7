#pragma once

#include <QString>

class QComboBox;
class QPlainTextEdit;

namespace vitaro {

// A memo's whole text with its lines separated by CR LF, as the sheet carries it; the
// control itself keeps one line feed between lines.
QString memoText(const QPlainTextEdit* memo);
// Sets a memo from a sheet text; CR LF, a lone CR and a lone LF each end a line.
void setMemoText(QPlainTextEdit* memo, const QString& text);

// A fixed-list box's text: the chosen entry, or "" when none is chosen.
QString fixedListText(const QComboBox* box);
// Chooses the entry that is exactly text; any other text, "" included, chooses none.
void setFixedListText(QComboBox* box, const QString& text);

} // namespace vitaro
