#pragma once

#include <QPlainTextEdit>

#include <optional>

namespace vitaro {

// A memo that can keep a text aside until it is first shown. Laying out one long line takes
// some 36 bytes a character, so a window that runs without ever being shown (the headless
// commands) holds the texts it is given as plain strings instead.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // From now on, a text given while the memo is hidden is held until it shows.
    void holdTextsUntilShown() { holding_ = true; }
    // Shows plain (line ends as LF) in the memo, or holds it while the memo is hidden.
    void setPlain(const QString& plain);
    // The text held aside, if any: any other change of the memo's text drops it.
    const std::optional<QString>& heldText() const { return held_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void display(const QString& plain);

    bool holding_ = false;
    bool setting_ = false;
    std::optional<QString> held_;
};

} // namespace vitaro
