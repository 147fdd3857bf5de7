/*
 * Folds labels to one form for comparison and words a leftover's reason.
 */
#include "LabelText.h"

namespace vitaro::sheetimport {

QString normalisedLabel(QStringView text)
{
    QString out = text.toString().normalized(QString::NormalizationForm_KC);
    out.removeIf([](QChar c) { return c.isSpace(); });
    // NFKC has already made 「：」 a ":".
    while (out.endsWith(u':'))
        out.chop(1);
    return out;
}

QString noPlaceFor(const QString& label)
{
    return QStringLiteral("「%1」を入れる欄がありません").arg(label);
}

} // namespace vitaro::sheetimport
