#include "RecordNumbers.h"
#include "TForm1.h"
#include "formats/Document.h"
#include "formats/Error.h"
#include "service/Dialogs.h"
#include "service/RecordFields.h"
#include "sheet/RecordFiles.h"
#include "sheet/RecordFilesBackup.h"
#include "service/TForm2.h"
#include "sheet/RecordStore.h"

#include <QComboBox>
#include <QLocale>
#include <QTabWidget>

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

namespace vitaro {

// The record commands of the project tab and the two number boxes.

namespace {

const QString kTable = recordfiles::tableName();

// The number after n, for positions of an insert: at the integer maximum it stays there and
// the insert, which cannot count another record, refuses.
int after(int n)
{
    return n < std::numeric_limits<int>::max() ? n + 1 : n;
}

TForm2& recordOps(const TForm1& f)
{
    if (!f.Form2)
        throw Error(QStringLiteral("サービスフォームがありません。"));
    return *f.Form2;
}

// A number box's text as the move reads it; any other text is a conversion error.
int decimalOf(const QString& text)
{
    const auto value = readDecimal(text);
    if (!value)
        throw Error(u'\'' + text + QStringLiteral("\' は有効な整数値ではありません。"));
    return *value;
}

// A number box's check of the text the user typed or chose: check returns the message that
// refuses a number, empty to accept it. A refused text is replaced by the one before the
// key. Either way the list's current entry follows the text. Errors are dropped: the box is
// being typed into.
void checkNumberBox(Dialogs& dialogs, QComboBox* box, const QString& before,
                    const std::function<QString(const QString& typed, int number)>& check)
{
    try {
        const QString typed = box->currentText();
        if (typed.isEmpty())
            return;
        const auto number = readDecimal(typed);
        const QString message = number ? check(typed, *number) : notANumberMessage(typed);
        if (message.isEmpty()) {
            setNumberText(box, typed);
            return;
        }
        dialogs.showMessage(message);
        setNumberText(box, before);
    } catch (const std::exception&) {
        // The user is typing into the box: a record that cannot be shown yet is shown when the
        // number is complete, and a message at every key would stop the typing.
    }
}

// Runs a record operation of the service form.
void runRecordOperation(TForm1& f, const std::function<void(TForm2&)>& operation)
{
    operation(recordOps(f));
}

// Makes record n the current one, the one the editor shows: count_i and the record-number
// box name it, or are 0 and empty when the table has no records. load: read it into the
// editor first.
void nameRecord(TForm1& f, int n, bool load)
{
    if (load && n > 0)
        recordOps(f).csv_set3(kTable, n, false);
    f.count_i = n;
    f.newRecordAfter = 0;
    setNumberText(f.ComboBox2, n > 0 ? QString::number(n) : QString());
}

// After a change of the record table: the lists offer its records, and record n is the
// current one, read back as the table now holds it (the details lose their empty lines).
void showChangedRecord(TForm1& f, int n)
{
    followRecordCount(f);
    nameRecord(f, n, true);
}

// The number of an existing record nearest to n: 1 to the count, or 0 for an empty table.
int nearestRecord(int n, int count)
{
    return count > 0 ? std::clamp(n, 1, count) : 0;
}

// Shows record target (none when 0) after asking about a draft of the record shown; the
// current record stays when the user cancels.
void goToRecord(TForm1& f, int target)
{
    if (target == f.count_i) {
        nameRecord(f, target, false);
        return;
    }
    if (f.mayLeaveRecord())
        nameRecord(f, target, true);
}

// 「No.3 を上書きしました」: a confirmation about record n.
QString recordText(int n, const char16_t* what)
{
    return QStringLiteral("No.%1 ").arg(n) + QString::fromUtf16(what);
}

// A record past the limit a document is opened with could be saved but never opened again.
void refuseRecordPastTheLimit(const QString& appDir)
{
    const int limit = document::Limits{}.maxRecords;
    if (recordfiles::countOrZero(appDir) >= limit)
        throw Error(QStringLiteral("経歴は%1件までしか登録できません。")
                        .arg(QLocale(QLocale::Japanese).toString(limit)));
}

// Where an insert at position i puts its record: records fill rows 1 to count without a gap.
int insertPosition(const QString& appDir, int i)
{
    return std::clamp(i, 1, after(std::max(recordfiles::countOrZero(appDir), 0)));
}

} // namespace

void TForm1::Button10Click()
{
    runRecordOperation(*this, [this](TForm2& f2) { f2.save_csv(kTable, count_i); });
    showChangedRecord(*this, count_i);
    tell(recordText(count_i, u"を上書きしました"));
}

// Append: the editor's fields become the new last record, which is then the current one.
void TForm1::Button12Click()
{
    const int n = recordfiles::countOrThrow(AppDir);
    refuseRecordPastTheLimit(AppDir);
    runRecordOperation(*this, [n](TForm2& f2) { f2.setinsert_csv(kTable, after(n)); });
    showChangedRecord(*this, after(n));
    tell(recordText(after(n), u"を最後尾に追加しました"));
}

// Delete: the record that now holds the number is shown, the new last one when the last was
// deleted, none when the table is empty.
void TForm1::Button13Click()
{
    const int deleted = count_i;
    runRecordOperation(*this, [deleted](TForm2& f2) { f2.setDelete_csv(kTable, deleted); });
    showChangedRecord(*this, nearestRecord(deleted, recordfiles::countOrZero(AppDir)));
    tell(recordText(deleted, u"を削除しました"));
}

// 新規経歴: the editor is emptied for a record that is not in the table yet, so there is no
// current record (上書 refuses) until 挿入 or 最後尾に追加 stores it.
void TForm1::Button14Click()
{
    if (!mayLeaveRecord())
        return;
    const int anchor = count_i > 0 ? count_i : newRecordAfter;
    clearRecordFields(*this);
    nameRecord(*this, 0, false);
    newRecordAfter = anchor;
    tell(QStringLiteral("新しい案件を入力してください（挿入か最後尾に追加で登録します）"));
}

void TForm1::Button15Click()
{
    refuseRecordPastTheLimit(AppDir);
    runRecordOperation(*this, [](TForm2& f2) { f2.setinsert_csv(kTable, 1); });
    showChangedRecord(*this, 1);
    tell(recordText(1, u"に挿入しました"));
}

// Insert after the current record (a new record: after the one it was begun from); past the
// last record it appends.
void TForm1::Button1Click()
{
    refuseRecordPastTheLimit(AppDir);
    const int at = insertPosition(AppDir, after(count_i > 0 ? count_i : newRecordAfter));
    runRecordOperation(*this, [at](TForm2& f2) { f2.setinsert_csv(kTable, at); });
    showChangedRecord(*this, at);
    tell(recordText(at, u"に挿入しました"));
}

// Move the record shown (number in ComboBox2) to the position in ComboBox3: an insert of the
// editor's fields there, then a delete of the old record. Both happen or neither does; then
// the moved record is the current one, at its new place.
void TForm1::Button16Click()
{
    const QString sText = ComboBox2->currentText();
    const QString dText = ComboBox3->currentText();
    if (sText.isEmpty() || dText.isEmpty())
        return;
    const int s = decimalOf(sText);
    const int d = decimalOf(dText);
    const int recordCount = recordfiles::countOrZero(AppDir);
    for (const auto& [number, typed] : {std::pair{s, sText}, std::pair{d, dText}}) {
        if (number < 1 || number > recordCount) {
            dialogs_.showMessage(outOfRangeMessage(typed));
            return;
        }
    }

    runRecordOperation(*this, [this, s, d](TForm2& f2) {
        // The table is read afresh from its file, and a failure leaves the files as they were.
        records().invalidate();
        allOrNothing(
            AppDir,
            [&] {
                f2.setinsert_csv(kTable, s < d ? after(d) : d);
                f2.setDelete_csv(kTable, s < d ? s : after(s)); // the old record's number now
            },
            [this] { records().invalidate(); });
    });
    showChangedRecord(*this, d);
    tell(recordText(s, u"を ") + recordText(d, u"に移動しました"));
}

void TForm1::Button6Click()
{
    // Stepping back needs no count but to stay within the table: a counter that does not read
    // stops nothing.
    const int records = recordfiles::countIfValid(AppDir).value_or(std::numeric_limits<int>::max());
    const int target = nearestRecord(count_i > 0 ? count_i - 1 : newRecordAfter, records);
    goToRecord(*this, target);
}

void TForm1::Button7Click()
{
    const int target = nearestRecord(count_i > 0 ? count_i + 1 : newRecordAfter + 1,
                                     recordfiles::countMissingAsZero(AppDir));
    goToRecord(*this, target);
}

void TForm1::ComboBox2KeyDown()
{
    CSV_No = ComboBox2->currentText();
}

// Jump to the record typed or chosen; a draft of another record is asked about first, and
// キャンセル puts the box's text back.
void TForm1::ComboBox2Change()
{
    const QString typedText = ComboBox2->currentText();
    const auto chosen = readDecimal(typedText);
    if (chosen && *chosen != count_i && *chosen >= 1 &&
        *chosen <= recordfiles::countMissingAsZero(AppDir)) {
        if (!mayLeaveRecord()) {
            setNumberText(ComboBox2, CSV_No);
            return;
        }
        // A draft stored by 上書 named its own record in the box.
        setNumberText(ComboBox2, typedText);
    }
    checkNumberBox(dialogs_, ComboBox2, CSV_No, [this](const QString& typed, int k) {
        if (!recordOps(*this).csv_set3(kTable, k, false))
            return outOfRangeMessage(typed);
        count_i = k;
        return QString();
    });
}

void TForm1::ShowRecord(int n)
{
    PageControl1->setCurrentWidget(TabSheet3);
    if (n != count_i && !mayLeaveRecord())
        return;
    if (!recordOps(*this).csv_set3(kTable, n, false))
        return;
    nameRecord(*this, n, false);
}

bool TForm1::GoToRecord(int n)
{
    if (n < 1 || n > recordfiles::countMissingAsZero(AppDir))
        throw Error(outOfRangeMessage(QString::number(n)));
    // The record already shown as stored stays; a draft of any record is asked about first.
    if (n == count_i && !holdsDraft())
        return true;
    if (!mayLeaveRecord())
        return false;
    if (!recordOps(*this).csv_set3(kTable, n, false))
        throw Error(outOfRangeMessage(QString::number(n)));
    nameRecord(*this, n, false);
    return true;
}

void TForm1::ComboBox3KeyDown()
{
    CSV_No2 = ComboBox3->currentText();
}

// A move target must be one of the box's entries, written exactly as the entry is.
void TForm1::ComboBox3Change()
{
    checkNumberBox(dialogs_, ComboBox3, CSV_No2, [this](const QString& typed, int) {
        const bool listed =
            ComboBox3->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
        return listed ? QString() : outOfRangeMessage(typed);
    });
}

} // namespace vitaro
