#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

namespace vitaro {

// A control's accessible name is its visible text, without the mnemonic's marker.
template <class Control>
Control* named(Control* control, const QString& name = {})
{
    if (name.isEmpty()) {
        if constexpr (requires { control->text(); })
            control->setAccessibleName(QString(control->text()).remove(u'&'));
    } else {
        control->setAccessibleName(name);
    }
    return control;
}

// A label for a field, which names the field for assistive tools too.
inline QLabel* labelFor(QWidget* field, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(QString(text).remove(u'&'));
    return label;
}

} // namespace vitaro
