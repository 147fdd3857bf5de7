#pragma once

#include <QString>

#include <optional>

class QComboBox;

namespace vitaro {

class TForm1;

// A record number as the number boxes read it: an optional sign and decimal digits, nothing
// else; nullopt for any other text or one too large for an integer.
std::optional<int> readDecimal(const QString& text);

QString notANumberMessage(const QString& text); // 「text」は番号ではありません。
QString outOfRangeMessage(const QString& text); // 「text」は範囲を超えています。

// Sets a number box's text as the program does: the list's current entry follows the text
// (none when no entry reads so), so the arrow keys and the drop-down step from the number
// shown. No handler runs: the box's handlers see only the user's changes.
void setNumberText(QComboBox* box, const QString& text);

// Makes box, one made by widgets::numberBox, offer the numbers 1 to count (at most
// sheetdoc::kMaxRecordChoices); the box's text stays as it is.
void offerRecordNumbers(QComboBox* box, int count);

// Both number boxes offer the records the counter file counts, after a change of the
// number of records. A counter that cannot be read leaves the lists alone.
void followRecordCount(TForm1& form);

} // namespace vitaro
