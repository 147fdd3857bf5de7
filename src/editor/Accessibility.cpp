#include "TForm1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace vitaro {

namespace {

// The name follows the field-name box beside the input whenever the user renames it.
void followName(QLineEdit* nameBox, QWidget* input, const QString& suffix = {})
{
    input->setAccessibleName(nameBox->text() + suffix);
    QObject::connect(nameBox, &QLineEdit::textChanged, input,
                     [input, suffix](const QString& text) { input->setAccessibleName(text + suffix); });
}

} // namespace

void TForm1::setUpAccessibility()
{
    const std::pair<QWidget*, const char16_t*> fixedNames[] = {
        {Edit2, u"タイトル"},
        {Edit1, u"名前"},
        {DateTimePicker1, u"生年月日"},
        {ComboBox1, u"性別"},
        {Edit8, u"住所"},
        {Edit9, u"最寄駅"},
        {Edit3, u"最終学歴"},
        {ComboBox2, u"NO:"},
        // The move target has no label of its own; the button beside it says what it is for.
        {ComboBox3, u"指定位置に移動"},
        {Label4, u"項目名：期間"},
        {Label5, u"項目名：概要"},
        {Label6, u"項目名：OS"},
        {Label7, u"項目名：言語"},
        {Label8, u"項目名：概要詳細"},
        {PageControl1, u"ページ"},
        {Panel1, u"ヘッダー"},
        {Panel2, u"操作パネル"},
        {Panel3, u"入力パネル"},
    };
    for (const auto& [widget, name] : fixedNames)
        widget->setAccessibleName(QString::fromUtf16(name));

    followName(Label4, DateTimePicker2, QStringLiteral("（開始）"));
    followName(Label4, DateTimePicker3, QStringLiteral("（終了）"));
    followName(Label5, Edit5);
    followName(Label6, Edit6);
    followName(Label7, Edit7);
    followName(Label8, Memo3);
    for (int n = 1; n <= PageControl1->count(); ++n)
        setTabCaption(n, TabCaption(n)); // the memos take their tab's caption as name
}

} // namespace vitaro
