#pragma once

#include <QLabel>

namespace vitaro {

// A label that acts like a link: a left click, or Return or Space while it has the keyboard
// focus, emits clicked().
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vitaro
