/*
 * Decides whether the sheet counts as changed by comparing fingerprints of the whole captured
 * sheet. An edit in a watched control starts a short single-shot timer that ends in evaluate();
 * commands can call evaluate() or one of the marks directly. All three end in publish(), which
 * sets the state, the window's mark and the signal together.
 */
#include "SheetChanges.h"

#include "TForm1.h"
#include "WindowSnapshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vitaro {

CapturedSheet captureSheet(const TForm1& form)
{
    // The 0 holds the place until both parts are read, as the fingerprint is worked out from them.
    CapturedSheet c{readSnapshot(form), sheetdoc::readWorkingCopies(form.AppDir), 0};
    c.fingerprint = sheetFingerprint(c.snapshot, c.files);
    return c;
}

SheetChanges::SheetChanges(TForm1& form) : QObject(&form), form_(form)
{
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, &SheetChanges::evaluate);
    watchControls();
}

// The items the user types or picks; captions, role labels and records change only
// through commands.
void SheetChanges::watchControls()
{
    // Not restarted by each key: a user who types on is compared all the same.
    auto later = [this] {
        if (!delay_.isActive())
            delay_.start();
    };
    for (QLineEdit* edit : {form_.Edit2, form_.Edit1, form_.Edit8, form_.Edit9, form_.Edit3,
                            form_.Label4, form_.Label5, form_.Label6, form_.Label7})
        connect(edit, &QLineEdit::textChanged, this, later);
    for (QPlainTextEdit* memo : {form_.Memo1, form_.Memo2, form_.Memo4, form_.Memo5})
        connect(memo, &QPlainTextEdit::textChanged, this, later);
    connect(form_.DateTimePicker1, &QDateEdit::dateChanged, this, later);
    connect(form_.ComboBox1, &QComboBox::currentIndexChanged, this, later);
}

bool SheetChanges::evaluate()
{
    // This comparison covers the edits a pending timer was waiting for.
    delay_.stop();
    const SheetFingerprint now = captureSheet(form_).fingerprint;
    // noFileHoldsIt_ outweighs an equal baseline; with neither that flag nor a baseline the sheet
    // counts as unchanged.
    publish(noFileHoldsIt_ || (baseline_ && *baseline_ != now), now);
    return changed_;
}

void SheetChanges::markUnchanged()
{
    delay_.stop();
    const SheetFingerprint now = captureSheet(form_).fingerprint;
    baseline_ = now;
    noFileHoldsIt_ = false;
    publish(false, now);
}

void SheetChanges::markChangedUntilSaved()
{
    delay_.stop();
    noFileHoldsIt_ = true;
    publish(true, captureSheet(form_).fingerprint);
}

void SheetChanges::publish(bool changed, SheetFingerprint fingerprint)
{
    // Set before the signal, so a slot that asks isChanged() gets the new answer.
    changed_ = changed;
    form_.setWindowModified(changed);
    Q_EMIT evaluated(changed, fingerprint);
}

} // namespace vitaro
