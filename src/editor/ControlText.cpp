#include "ControlText.h"

#include "MemoEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace vitaro {

QString memoText(const QPlainTextEdit* memo)
{
    // The raw text keeps every character as typed (a no-break space stays one); only the
    // block and line separators become line ends. A held text reads as the document would.
    const auto* held = qobject_cast<const MemoEdit*>(memo);
    const QString text =
        held && held->heldText() ? *held->heldText() : memo->document()->toRawText();
    QString out;
    out.reserve(text.size() + text.size() / 16);
    // A document also starts a block at the frame marks U+FDD0 and U+FDD1, so a held text
    // ends a line there too.
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n' ||
            c == u'\uFDD0' || c == u'\uFDD1')
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

void setMemoText(QPlainTextEdit* memo, const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    if (auto* m = qobject_cast<MemoEdit*>(memo))
        m->setPlain(plain);
    else
        memo->setPlainText(plain);
}

QString fixedListText(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

void setFixedListText(QComboBox* box, const QString& text)
{
    int found = -1;
    for (int i = 0; i < box->count() && !text.isEmpty(); ++i) {
        if (box->itemText(i) == text) {
            found = i;
            break;
        }
    }
    box->setCurrentIndex(found);
}

} // namespace vitaro
