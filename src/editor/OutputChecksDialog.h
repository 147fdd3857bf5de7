#pragma once

#include "service/OutputFinding.h"

#include <QDialog>
#include <QList>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vitaro {

// The findings of the checks before an output, in a list. 「このまま出力」 accepts the dialog
// (the output goes on), 「戻って修正」 and closing reject it. A double click on a finding that
// names a place (a record, a header item) calls the callback with the finding and rejects
// the dialog, so the user lands on the place to put it right.
class OutputChecksDialog : public QDialog {
    Q_OBJECT
public:
    explicit OutputChecksDialog(const QList<OutputFinding>& findings, QWidget* parent = nullptr);

    void setShowPlace(std::function<void(const OutputFinding&)> showPlace);
    FindingsChoice choice() const;

    QListWidget* list() const { return list_; }
    QPushButton* proceedButton() const { return proceed_; }
    QPushButton* goBackButton() const { return goBack_; }

private:
    void chosen(QListWidgetItem* item);

    QListWidget* list_;
    QPushButton* proceed_;
    QPushButton* goBack_;
    QList<OutputFinding> findings_;
    std::function<void(const OutputFinding&)> showPlace_;
    bool answered_ = false;
};

} // namespace vitaro
