#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace vitaro {

// Text for a one-line field: every line break (CR LF, a lone CR or LF, U+2028, U+2029)
// becomes one space. All the text is kept, and a file that stores one field a line never
// gains a line.
QString oneLine(const QString& text);

// Rewrites whatever reaches a line edit (typing, pasting, dropping, input methods and the
// program's own setText) with oneLine(); the cursor stays after the same character.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Gives edit a OneLineValidator of its own.
void keepOneLine(QLineEdit* edit);

} // namespace vitaro
