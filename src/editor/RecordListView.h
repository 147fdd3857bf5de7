#pragma once

#include <QTableView>

namespace vitaro {

// The table of the project list: whole rows, one line each, read only. Enter asks for the
// row's record, and Ctrl+↑ / Ctrl+↓ ask to move it up or down one place; dragging a row onto
// another is left to the model.
class RecordListView : public QTableView {
    Q_OBJECT
public:
    explicit RecordListView(QWidget* parent = nullptr);

    // Column widths and row height for the font: No. and 期間 fit their widest texts, 概要
    // takes the rest. No text is measured row by row.
    void fitColumns();
    // The widths are set again whenever the model is reset, which forgets them.
    void setModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    void rowChosen(int row);
    void moveAsked(int row, int by);
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace vitaro
