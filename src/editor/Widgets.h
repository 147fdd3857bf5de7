#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vitaro::widgets {

// Controls of the main window, each with its control name as objectName and its hint as
// tool tip and accessible description. Line edits and number boxes hold one line: a line
// break that reaches them becomes a space. A date picker takes a date as typed (DateBox).
QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& hint);
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& hint,
                    const QString& text = {});
QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& hint);
QComboBox* numberBox(QWidget* parent, const QString& name, const QString& hint);
QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& hint, bool wrap);
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption);
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy);

void setHint(QWidget* widget, const QString& hint);

} // namespace vitaro::widgets
