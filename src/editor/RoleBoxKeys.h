#pragma once

#include <QObject>

#include <array>

class QCheckBox;

namespace vitaro {

// The role boxes as one stop of the Tab order: the arrow keys move the focus between them as
// they stand in their group, three to a column (Up and Down within a column, Left and Right
// to the box beside). Space ticks the box with the focus, as ever.
class RoleBoxKeys : public QObject {
    Q_OBJECT
public:
    RoleBoxKeys(const std::array<QCheckBox*, 8>& boxes, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QCheckBox*, 8> boxes_;
};

} // namespace vitaro
