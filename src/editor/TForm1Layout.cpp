/*
 * Builds the form's widgets and leaves them in TForm1 members, through which the event and command
 * code reaches them. buildHeader fills the band of personal data and menu buttons, and buildPages
 * makes the five tabs, handing the one without a memo of its own to buildProjectTab. setUpTabOrder
 * reads members set by all three, so it must run after them; connectCommands in turn installs
 * event filters on the tabs and field names and needs them built too. Widgets are owned through
 * their Qt parents, so the members are plain pointers that nothing here deletes. Panel1 and
 * PageControl1 are only parented to the form here, not placed in a layout of it.
 */
#include "RoleBoxKeys.h"
#include "TForm1.h"
#include "RecordListPanel.h"
#include "RecordListView.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vitaro {

using namespace widgets;

namespace {

// Height in pixels of the whole header band, its frame and layout margins included.
constexpr int kHeaderHeight = 137;

// The frame is parented but not laid out; the caller places it and gives it its own layout.
QFrame* panel(QWidget* parent, const QString& name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Raised);
    return p;
}

// A label and its field in one row of a form grid.
void addRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field)
{
    // The label takes the field's own parent, so the field must already have been created inside
    // the panel that owns the grid. Each row uses two grid columns: column 2 puts the caption in 2
    // and the field in 3.
    grid->addWidget(label(field->parentWidget(), caption, field), row, column);
    grid->addWidget(field, row, column + 1);
}

// One button to make. member is the address of the form's pointer, which makeButtons fills in, so
// it must not be null; the texts must be zero-terminated, since they are read without a length.
struct ButtonSpec {
    QPushButton** member;
    const char16_t* name;
    const char16_t* caption;
    const char16_t* hint;
};

// Creates the buttons in the order of the specs, stores each through its member pointer and
// returns them in that same order. The caller lays them out from the list, so reordering the specs
// moves buttons on screen without changing which member holds which.
QList<QPushButton*> makeButtons(QWidget* parent, std::initializer_list<ButtonSpec> specs)
{
    QList<QPushButton*> made;
    for (const ButtonSpec& b : specs) {
        *b.member = button(parent, QString::fromUtf16(b.name), QString::fromUtf16(b.caption),
                           QString::fromUtf16(b.hint));
        made << *b.member;
    }
    return made;
}

} // namespace

void TForm1::buildHeader()
{
    // The Fixed vertical policy holds the band at the height its layout asks for, so spare window
    // height goes elsewhere. The grid has caption and field pairs in columns 0-1 and 2-3, the menu
    // in 4 and a height strut in 5.
    Panel1 = panel(this, QStringLiteral("Panel1"));
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(4);
    // The band is as high as the design wants, and higher when larger fonts need it.
    const int strut = kHeaderHeight - 8 - 2 * Panel1->frameWidth();
    // An invisible item of no width spanning all four rows, so it sets a minimum for the rows and
    // their gaps together. The 8 taken off is the top and bottom margin of 4 each and must follow
    // setContentsMargins. With a frame 1 wide the strut is 137 - 8 - 2 = 127, and margins and
    // frame bring the band back to 137.
    grid->addItem(new QSpacerItem(0, strut, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 5, 4, 1);

    Edit2 = lineEdit(Panel1, QStringLiteral("Edit2"), QStringLiteral("経歴書のタイトルを入力します。"),
                     QStringLiteral("職務経歴書"));
    addRow(grid, 0, 0, QStringLiteral("タイトル"), Edit2);
    Edit1 = lineEdit(Panel1, QStringLiteral("Edit1"),
                     QStringLiteral("経歴書に表示するお名前を入力します。"));
    addRow(grid, 1, 0, QStringLiteral("名前"), Edit1);
    DateTimePicker1 = datePicker(Panel1, QStringLiteral("DateTimePicker1"),
                                 QStringLiteral("生年月日を記入します。"));
    addRow(grid, 2, 0, QStringLiteral("生年月日"), DateTimePicker1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ComboBox1->setCurrentIndex(0);
    setHint(ComboBox1, QStringLiteral("性別を記入します。"));
    addRow(grid, 3, 0, QStringLiteral("性別"), ComboBox1);

    Edit8 = lineEdit(Panel1, QStringLiteral("Edit8"), QStringLiteral("住所をに記入します。"));
    addRow(grid, 0, 2, QStringLiteral("住所"), Edit8);
    Edit9 = lineEdit(Panel1, QStringLiteral("Edit9"), QStringLiteral("最寄り駅を記入します。"));
    addRow(grid, 1, 2, QStringLiteral("最寄駅"), Edit9);
    Edit3 = lineEdit(Panel1, QStringLiteral("Edit3"), QStringLiteral("最終学歴を記入します。"));
    addRow(grid, 2, 2, QStringLiteral("最終学歴"), Edit3);

    GroupBox2 = new QGroupBox(QStringLiteral("メニュー"), Panel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* menu = new QGridLayout(GroupBox2);
    menu->setContentsMargins(6, 2, 6, 4);
    menu->setSpacing(4);
    // Three rows of two.
    const QList<QPushButton*> menuButtons = makeButtons(
        GroupBox2, {{&Button8, u"Button8", u"新規作成", u"経歴書を新しく作ります。"},
                    {&Button3, u"Button3", u"経歴書を出力", u"計r適所をExcelに変換します。"},
                    {&Button5, u"Button5", u"経歴書を開く", u"既存の経歴書を開きます。"},
                    {&Button9, u"Button9", u"バージョン情報", u"バージョン、著作権情報を表示します。"},
                    {&Button2, u"Button2", u"経歴書を保存", u"編集中の経歴書を保存します。"},
                    {&BitBtn1, u"BitBtn1", u"閉じる(&C)", u"ヴィタロ！を終了します。"}});
    // Filled row by row from the spec order: Button9, at index 3, lands in row 3 / 2 = 1, column 3
    // % 2 = 1.
    for (int i = 0; i < menuButtons.size(); ++i)
        menu->addWidget(menuButtons[i], i / 2, i % 2);
    grid->addWidget(GroupBox2, 0, 4, 4, 1, Qt::AlignTop);

    // Only the two field columns stretch, and equally, so captions and menu keep their width when
    // the window widens. The minimum of 160 keeps the fields usable when it narrows.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    grid->setColumnMinimumWidth(1, 160);
    grid->setColumnMinimumWidth(3, 160);
}

void TForm1::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setHint(PageControl1, QStringLiteral("右クリックで編集できます。"));

    // One tab of the control. A null memo marks the tab whose content buildProjectTab makes; its
    // memoName and hint are null as well and are not read.
    struct MemoTab {
        QWidget** tab;
        QPlainTextEdit** memo;
        const char16_t* tabName;
        const char16_t* caption;
        const char16_t* memoName;
        const char16_t* hint;
    };
    const MemoTab memoTabs[] = {
        {&TabSheet1, &Memo1, u"TabSheet1", u"資格", u"Memo1", u"視覚の詳細を入力します。"},
        {&TabSheet2, &Memo2, u"TabSheet2", u"所有技能", u"Memo2", u"所有技能の詳細を入力します。"},
        {&TabSheet3, nullptr, u"TabSheet3", u"案件内容", nullptr, nullptr},
        {&TabSheet4, &Memo4, u"TabSheet4", u"自己アピール", u"Memo4", u"自己アピールを入力します。"},
        {&TabSheet5, &Memo5, u"TabSheet5", u"職歴", u"Memo5", u"職歴を入力します。"},
    };
    // Counts every tab, also the one without a memo, so that a memo's slot in tabMemos_ equals its
    // tab's position: Memo4 goes to slot 3, and slot 2 is not written here.
    int index = 0;
    for (const MemoTab& t : memoTabs) {
        auto* tab = new QWidget(PageControl1);
        tab->setObjectName(QString::fromUtf16(t.tabName));
        *t.tab = tab;
        PageControl1->addTab(tab, QString::fromUtf16(t.caption));
        if (t.memo) {
            auto* box = new QVBoxLayout(tab);
            box->setContentsMargins(2, 2, 2, 2);
            *t.memo = memo(tab, QString::fromUtf16(t.memoName), QString::fromUtf16(t.hint), false);
            box->addWidget(*t.memo);
            tabMemos_[size_t(index)] = *t.memo;
        } else {
            buildProjectTab(tab);
        }
        ++index;
    }
    // Has to follow the loop, since only a page already added can be made current. Without it the
    // first tab added would be the one in front.
    PageControl1->setCurrentWidget(TabSheet3);
    PageControl1->hide(); // shown by New and by opening a document
}

// Stacks the command panel Panel2 above a splitter with the record list on the left and the record
// editor Panel3 on the right. The editor is a grid: names in column 0, fields in column 1, the
// role boxes in column 2, and the detail memo across the bottom.
void TForm1::buildProjectTab(QWidget* tab)
{
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    Panel2 = panel(tab, QStringLiteral("Panel2"));
    setHint(Panel2, QStringLiteral("操作パネルです。"));
    auto* rows = new QVBoxLayout(Panel2);
    rows->setContentsMargins(4, 4, 4, 4);
    auto* row1 = new QHBoxLayout;
    const QList<QPushButton*> firstRow = makeButtons(
        Panel2, {{&Button15, u"Button15", u"先頭に挿入", u"先頭に経歴を挿入します。"},
                 {&Button1, u"Button1", u"挿入", u"今いる位置に経歴を挿入します。"},
                 {&Button12, u"Button12", u"最後尾に追加", u"末尾に経歴を挿入します。’"},
                 {&Button16, u"Button16", u"指定位置に移動", u"指定した位置に経歴を移動します。"}});
    ComboBox3 = numberBox(Panel2, QStringLiteral("ComboBox3"),
                          QStringLiteral("移動したい経歴の場所を入力します。"));
    for (QPushButton* b : firstRow)
        row1->addWidget(b);
    row1->addWidget(ComboBox3);
    row1->addStretch();
    auto* row2 = new QHBoxLayout;
    const QList<QPushButton*> secondRow = makeButtons(
        Panel2,
        {{&Button14, u"Button14", u"新規経歴", u"経歴を新規に作ります。"},
         {&Button10, u"Button10", u"上書", u"編集中の経歴を上書きします"},
         {&Button13, u"Button13", u"削除", u"編集中の経歴を削除します。"},
         {&Button6, u"Button6", u"手前の経歴", u"手前の経歴に移動します。"},
         {&Button7, u"Button7", u"後ろの経歴", u"後の経歴に移動します。"},
         {&Button11, u"Button11", u"チェックボックス無効化",
          u"チェックリスト（担当範囲）の表示/非表示を切り替えます。"}});
    for (QPushButton* b : secondRow)
        row2->addWidget(b);
    row2->addStretch();
    rows->addLayout(row1);
    rows->addLayout(row2);
    column->addWidget(Panel2);

    // 案件一覧 beside the record editor; the user may give either more room.
    auto* split = new QSplitter(Qt::Horizontal, tab);
    split->setObjectName(QStringLiteral("RecordSplitter"));
    split->setChildrenCollapsible(false);
    // The list panel is constructed before Panel3 and the editor's fields, so their members are
    // not yet set while its constructor runs with the form.
    RecordList = new RecordListPanel(*this, split);
    Panel3 = panel(split, QStringLiteral("Panel3"));
    setHint(Panel3, QStringLiteral("入力パネルです。"));
    // The order of these two calls fixes the sides: the list becomes index 0 and the editor index
    // 1. The stretch factor below goes by that index, giving extra width to the editor.
    split->addWidget(RecordList);
    split->addWidget(Panel3);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);
    auto* body = new QGridLayout(Panel3);
    body->setContentsMargins(4, 4, 4, 4);

    ComboBox2 = numberBox(Panel3, QStringLiteral("ComboBox2"),
                          QStringLiteral("指定した番号の経歴に移動出来ます。"));
    // ComboBox2 is made first because the label takes it as its buddy.
    NoLabel = label(Panel3, QStringLiteral("NO:"), ComboBox2);
    auto* noRow = new QHBoxLayout;
    noRow->addWidget(ComboBox2);
    noRow->addStretch();
    body->addWidget(NoLabel, 0, 0);
    body->addLayout(noRow, 0, 1);

    Label4 = lineEdit(Panel3, QStringLiteral("Label4"),
                      QStringLiteral("「期間」の名前を変更できます。"), QStringLiteral("期間"));
    DateTimePicker2 = datePicker(Panel3, QStringLiteral("DateTimePicker2"),
                                 QStringLiteral("経歴の開始年月日を入力します。"));
    DateTimePicker3 = datePicker(Panel3, QStringLiteral("DateTimePicker3"),
                                 QStringLiteral("経歴の修了年月日を入力します。"));
    // Both dates share one grid cell through this inner row, and the trailing stretch keeps them
    // together at the left.
    auto* period = new QHBoxLayout;
    period->addWidget(DateTimePicker2);
    period->addWidget(DateTimePicker3);
    period->addStretch();
    body->addWidget(Label4, 1, 0);
    body->addLayout(period, 1, 1);

    struct FieldRow {
        QLineEdit** nameBox;
        QLineEdit** edit;
        const char16_t* nameBoxName;
        const char16_t* nameHint;
        const char16_t* caption;
        const char16_t* editName;
        const char16_t* editHint;
    };
    const FieldRow fieldRows[] = {
        {&Label5, &Edit5, u"Label5", u"「概要」の名前を変更できます。", u"概要", u"Edit5",
         u"経歴の名称を入力します。"},
        {&Label6, &Edit6, u"Label6", u"「OS」の名称を変更できます。", u"OS", u"Edit6",
         u"使用した環境を入力します。"},
        {&Label7, &Edit7, u"Label7", u"「言語」の名称を変更できます。", u"言語", u"Edit7",
         u"使用した言語を入力します。"},
    };
    // Rows 0 and 1 are taken by the number and the period, so the three fields fill rows 2 to 4.
    // Another entry in fieldRows would run into row 5, which is fixed below for Label8 and Memo3.
    int row = 2;
    for (const FieldRow& f : fieldRows) {
        *f.nameBox = lineEdit(Panel3, QString::fromUtf16(f.nameBoxName),
                              QString::fromUtf16(f.nameHint), QString::fromUtf16(f.caption));
        *f.edit = lineEdit(Panel3, QString::fromUtf16(f.editName), QString::fromUtf16(f.editHint));
        body->addWidget(*f.nameBox, row, 0);
        body->addWidget(*f.edit, row, 1);
        ++row;
    }

    GroupBox1 = new QGroupBox(QStringLiteral("担当範囲"), Panel3);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    setHint(GroupBox1, QStringLiteral("該当する担当範囲にチェックを入れます。"));
    auto* roles = new QGridLayout(GroupBox1);
    roles->setVerticalSpacing(2);
    // boxes, captions and checkBoxes_ run in parallel: index i is the box named CheckBox(i + 1).
    // An entry moved in one list alone would put a caption on the wrong role.
    QCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4,
                           &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8};
    const QStringList captions = {QStringLiteral("調査分析"), QStringLiteral("業務管理"),
                                  QStringLiteral("基本設計"), QStringLiteral("機能設計"),
                                  QStringLiteral("詳細設計"), QStringLiteral("製造"),
                                  QStringLiteral("試験"),     QStringLiteral("訓練・教育")};
    for (int i = 0; i < 8; ++i) {
        *boxes[i] = checkBox(GroupBox1, QStringLiteral("CheckBox") + QString::number(i + 1),
                             captions[i]);
        checkBoxes_[size_t(i)] = *boxes[i];
        // Filled downwards, column by column: CheckBox5 has i = 4 and goes to row 4 % 3 = 1,
        // column 4 / 3 = 1.
        roles->addWidget(*boxes[i], i % 3, i / 3); // three columns: 1-3, 4-6, 7-8
    }
    Button4 = button(Panel3, QStringLiteral("Button4"), QStringLiteral("担当範囲の各項目名の編集"),
                     QStringLiteral("担当範囲の名前（名称）を変更し、適切な名前に変えます。"));
    // The group spans rows 0 to 3 beside the number, period and first two fields, which leaves row
    // 4 of that column for Button4.
    body->addWidget(GroupBox1, 0, 2, 4, 1);
    body->addWidget(Button4, 4, 2);

    Label8 = lineEdit(Panel3, QStringLiteral("Label8"),
                      QStringLiteral("「概要詳細」を編集できます。"), QStringLiteral("概要詳細"));
    Memo3 = memo(Panel3, QStringLiteral("Memo3"), QStringLiteral("経歴の詳細を入力します。"), true);
    body->addWidget(Label8, 5, 0, Qt::AlignTop);
    body->addWidget(Memo3, 5, 1, 1, 2);
    // Row 5 takes all the spare height, so the memo grows while the one-line rows above keep
    // theirs.
    body->setRowStretch(5, 1);
    body->setColumnStretch(1, 1);
    for (QLineEdit* name : {Label4, Label5, Label6, Label7, Label8}) {
        // One width for all five names keeps column 0 steady whatever text a rename puts in them.
        name->setFixedWidth(90);
        // A field name is renamed by a command (a double or right click, the 案件 menu), not
        // typed over on the way through the fields.
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::ClickFocus);
    }
}

// Tab walks the fields a user fills, in reading order. The record commands' buttons and the
// move target are reached by their keys and the 案件 menu, and the eight role boxes are one
// stop, whose arrow keys move between them (RoleBoxKeys).
void TForm1::setUpTabOrder()
{
    // ClickFocus takes these out of the Tab chain while a mouse click can still focus them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Button15, Button1, Button12, Button16, ComboBox3, Button14, Button10, Button13,
             Button6, Button7, Button11, Button4})
        w->setFocusPolicy(Qt::ClickFocus);
    // Starts at 2 so that CheckBox1 keeps its default policy and serves as the group's single Tab
    // stop.
    for (int n = 2; n <= 8; ++n)
        CheckBox(n)->setFocusPolicy(Qt::ClickFocus);
    // Every member listed must already exist. Boxes 2 to 8 stand in the list although Tab skips
    // them, which keeps the chain in screen order.
    const QList<QWidget*> order = {
        Edit2, Edit1, DateTimePicker1, ComboBox1, Edit8, Edit9, Edit3,
        Button8, Button3, Button5, Button9, Button2, BitBtn1,
        PageControl1, Memo1, Memo2,
        RecordList->view(), ComboBox2, DateTimePicker2, DateTimePicker3, Edit5, Edit6, Edit7,
        CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8,
        Memo3, Memo4, Memo5};
    // setTabOrder links just two widgets, so the chain is built pair by pair from the front: Edit2
    // to Edit1, then Edit1 to DateTimePicker1, and so on.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    new RoleBoxKeys(checkBoxes_, this);
}

} // namespace vitaro
