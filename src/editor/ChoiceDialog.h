#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace vitaro {

// A question about several things to choose from, listed. はい (or a double click on an
// entry) accepts the entry chosen in the list; いいえ and closing decline.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ChoiceDialog(const QString& title, const QString& question, const QStringList& choices,
                 QWidget* parent = nullptr);

    // The chosen entry's index, or nullopt when declined.
    std::optional<int> choice() const;

    QListWidget* list() const { return list_; }
    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }

private:
    QListWidget* list_;
    QPushButton* yes_;
    QPushButton* no_;
};

} // namespace vitaro
