#pragma once

#include <QDateEdit>

#include <functional>

namespace vitaro {

// A date box that takes a date as typed (sheet/TypedDate.h reads it) instead of section by
// section: while the user types, the text is free; the date is read when editing ends
// (Enter, the focus leaving, a shortcut of the window, a step with Up or Down). A text that
// is no date the box holds is refused: the box shows its date again and the refusal tells
// the user; Escape puts the date back. Dates set by the program never go through the
// reading, and replace a text being typed.
// Focus by Tab or click selects the whole date, so typing replaces it; Up and Down step the
// year, month or day the cursor is in; the calendar pops up as before.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // Told the message for a refused text; without one a refusal is silent.
    void setRefusal(std::function<void(const QString& message)> refusal);

    // The message for a text that is not a date.
    static QString refusalMessage(const QString& typed);

    QValidator::State validate(QString& text, int& pos) const override;
    void stepBy(int steps) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString dateText() const;
    bool hasTypedText() const;
    // Reads the typed text: true when it was a date (now the box's), false when refused.
    bool acceptTypedText();
    void showDate();

    std::function<void(const QString&)> refusal_;
    bool selectOnRelease_ = false;
};

} // namespace vitaro
