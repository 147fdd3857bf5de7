#pragma once

#include "EditorFixture.h"
#include "formats/RecordTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace vitaro::test {

// A started program (its first New has run) for record commands, driven through its controls.
class RecordTest : public EditorTest {
protected:
    void SetUp() override
    {
        start();
        dialogs.clear();
    }

    QByteArray table() const { return readAll(workFile(QStringLiteral("set.csv"))); }
    QByteArray counter() const { return readAll(workFile(QStringLiteral("count.ini"))); }
    records::Table rows() const { return records::decodeTable(table()); }
    QStringList summaries() const
    {
        QStringList out;
        for (const records::Row& row : rows())
            out << row.value(records::Summary);
        return out;
    }

    // The record editor as the user fills it.
    void fill(const QString& summary, const QString& details = QStringLiteral("d"))
    {
        form().DateTimePicker2->setDate(QDate(2019, 4, 1));
        form().DateTimePicker3->setDate(QDate(2020, 3, 31));
        form().Edit5->setText(summary);
        form().Edit6->setText(QStringLiteral("OS"));
        form().Edit7->setText(QStringLiteral("C++"));
        form().setText(RecordEditor::Text::Memo3, details);
    }

    // Each summary filled in and appended with "最後尾に追加".
    void append(const QStringList& summaries)
    {
        for (const QString& s : summaries) {
            fill(s);
            form().Button12->click();
        }
    }

    // Types into a number box as a user does: selects its text, then types key by key.
    static void type(QComboBox* box, const QString& text)
    {
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->lineEdit(), text);
    }

    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int k = 0; k < box->count(); ++k)
            out << box->itemText(k);
        return out;
    }

    static QStringList numbers(int count)
    {
        QStringList out;
        for (int n = 1; n <= count; ++n)
            out << QString::number(n);
        return out;
    }
};

} // namespace vitaro::test
