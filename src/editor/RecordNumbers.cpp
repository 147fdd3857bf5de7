#include "RecordNumbers.h"

#include "NumberList.h"
#include "TForm1.h"
#include "formats/SheetDocument.h"
#include "sheet/RecordFiles.h"

#include <QComboBox>

#include <algorithm>

namespace vitaro {

std::optional<int> readDecimal(const QString& text)
{
    const qsizetype start = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    if (start >= text.size())
        return std::nullopt;
    for (qsizetype k = start; k < text.size(); ++k) {
        if (text[k] < u'0' || text[k] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString notANumberMessage(const QString& text)
{
    return u'「' + text + QStringLiteral("」は番号ではありません。");
}

QString outOfRangeMessage(const QString& text)
{
    return u'「' + text + QStringLiteral("」は範囲を超えています。");
}

void setNumberText(QComboBox* box, const QString& text)
{
    // The lists hold 1 to some count, so a number's entry is found without a search.
    const auto number = readDecimal(text);
    int entry =
        number && *number >= 1 && *number <= box->count() && box->itemText(*number - 1) == text
            ? *number - 1
            : -1;
    if (entry < 0)
        entry = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (box->currentIndex() != entry)
        box->setCurrentIndex(entry); // for an editable box, this also sets its text
    if (box->currentText() != text)
        box->setEditText(text);
}

void offerRecordNumbers(QComboBox* box, int count)
{
    // A counter that claims billions of records must not keep the editor filling lists.
    count = std::clamp(count, 0, sheetdoc::kMaxRecordChoices);
    const QString text = box->currentText();
    auto* numbers = qobject_cast<NumberList*>(box->model());
    Q_ASSERT(numbers); // boxes made by widgets::numberBox
    if (numbers)
        numbers->setCount(count);
    // Changing the list may have replaced the typed text by an entry, or moved its entry.
    setNumberText(box, text);
}

void followRecordCount(TForm1& form)
{
    const auto count = recordfiles::countIfValid(form.AppDir);
    if (!count)
        return;
    offerRecordNumbers(form.ComboBox2, *count);
    offerRecordNumbers(form.ComboBox3, *count);
}

} // namespace vitaro
