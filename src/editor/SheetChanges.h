#pragma once

#include "service/SheetFingerprint.h"
#include "sheet/Sheet.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace vitaro {

class TForm1;

// Everything a document keeps of the window's sheet, read at one moment: the items from
// the controls and the working files as they are.
struct CapturedSheet {
    Sheet snapshot;
    sheetdoc::WorkingCopies files;
    SheetFingerprint fingerprint = 0;
};
CapturedSheet captureSheet(const TForm1& form);

// Whether the sheet differs from what the last New, open or save left: any header item,
// text, caption, field name, role label or record. The window's modified mark follows it.
// The record editor's fields are a draft the document does not keep (a record command
// stores them), so they do not count. Typing is compared a moment after it starts, and
// every such moment while it goes on; the commands ask for a comparison when they end.
class SheetChanges : public QObject {
    Q_OBJECT
public:
    explicit SheetChanges(TForm1& form);

    // As of the last comparison.
    bool isChanged() const { return changed_; }
    // Compares the sheet now; the result.
    bool evaluate();
    // The sheet as it stands is what a file holds (after New, open and save).
    void markUnchanged();
    // The sheet is what no file holds (a restored recovery copy): changed until it is
    // saved or replaced.
    void markChangedUntilSaved();

    // The longest a typed change waits to be compared.
    static constexpr int kDelayMs = 300;

Q_SIGNALS:
    // After every comparison and mark, with the sheet's fingerprint at that moment.
    void evaluated(bool changed, SheetFingerprint fingerprint);

private:
    void watchControls();
    void publish(bool changed, SheetFingerprint fingerprint);

    TForm1& form_;
    std::optional<SheetFingerprint> baseline_;
    bool noFileHoldsIt_ = false;
    bool changed_ = false;
    QTimer delay_;
};

} // namespace vitaro
