#include "OneLineText.h"

#include "sheet/FieldText.h"

#include <QLineEdit>

#include <algorithm>

namespace vitaro {

namespace {

bool breaksLine(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
}

// The text with its line breaks as spaces; *pos, when given, follows the characters it
// stood after.
QString joined(const QString& text, int* pos)
{
    if (std::none_of(text.cbegin(), text.cend(), breaksLine))
        return text;
    QString out;
    out.reserve(text.size());
    const int cursor = pos ? *pos : 0;
    int newCursor = cursor;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // CR LF is one line break: its LF goes with the CR.
        if (c == u'\n' && k > 0 && text[k - 1] == u'\r') {
            if (k < cursor)
                --newCursor;
            continue;
        }
        out += breaksLine(c) ? QChar(u' ') : c;
    }
    if (pos)
        *pos = newCursor;
    return out;
}

} // namespace

QString oneLine(const QString& text)
{
    return fieldtext::oneLine(text);
}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const
{
    input = joined(input, &pos);
    return Acceptable;
}

void keepOneLine(QLineEdit* edit)
{
    edit->setValidator(new OneLineValidator(edit));
}

} // namespace vitaro
