#pragma once

#include "service/SheetFingerprint.h"

#include <QGroupBox>

#include <optional>

namespace vitaro {

class RecordListModel;
class RecordListView;
class SheetChanges;
class TForm1;

// 案件一覧: every project record of the sheet as a row (No., 期間, 概要) beside the record
// editor. The row of the record the editor shows is the list's current row. A click or Enter
// on a row shows that record (TForm1::GoToRecord); Ctrl+↑ / Ctrl+↓ and dragging a row move
// the record with the window's 指定位置に移動 command, so undo takes a move back as it does
// any record command.
class RecordListPanel : public QGroupBox {
    Q_OBJECT
public:
    RecordListPanel(TForm1& form, QWidget* parent);

    RecordListView* view() const { return view_; }
    RecordListModel* model() const { return model_; }

    // From now on the list follows the sheet, once the window has made every control: every
    // command, New and open end in a comparison of the sheet, and a sheet that differs may
    // hold other records; the NO box names the record shown.
    void follow(SheetChanges& changes);

private:
    void onSheetEvaluated(SheetFingerprint fingerprint);
    void reload();
    // The record the editor shows becomes the current row.
    void followCurrentRecord();
    // Runs GoToRecord as a command; true when record n is then the one shown.
    bool goTo(int n);
    bool moveRecord(int from, int to);

    TForm1& form_;
    RecordListModel* model_ = nullptr;
    RecordListView* view_ = nullptr;
    std::optional<SheetFingerprint> shown_; // the sheet the rows were read from
};

} // namespace vitaro
