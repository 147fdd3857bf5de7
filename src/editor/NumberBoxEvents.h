#pragma once

#include <QObject>

#include <functional>

class QComboBox;

namespace vitaro {

// The events of an editable number box as its handlers see them: keyDown before a key takes
// effect (the text is still the old one), changed after the user typed or chose an entry.
// Text set by the program is no change.
class NumberBoxEvents : public QObject {
    Q_OBJECT
public:
    NumberBoxEvents(QComboBox* box, std::function<void()> keyDown, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> keyDown_;
};

} // namespace vitaro
