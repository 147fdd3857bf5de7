#include "TForm1.h"
#include "NumberBoxEvents.h"
#include "service/CommandBoundary.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace vitaro {

void TForm1::command(void (TForm1::*handler)())
{
    runCommand(dialogs_, [this, handler] { (this->*handler)(); });
}

void TForm1::connectCommands()
{
    const std::pair<QPushButton*, void (TForm1::*)()> buttons[] = {
        {Button8, &TForm1::Button8Click},   {Button5, &TForm1::Button5Click},
        {Button2, &TForm1::Button2Click},   {Button3, &TForm1::Button3Click},
        {Button9, &TForm1::Button9Click},   {Button14, &TForm1::Button14Click},
        {Button15, &TForm1::Button15Click}, {Button1, &TForm1::Button1Click},
        {Button12, &TForm1::Button12Click}, {Button10, &TForm1::Button10Click},
        {Button13, &TForm1::Button13Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},   {Button16, &TForm1::Button16Click},
        {Button11, &TForm1::Button11Click}, {Button4, &TForm1::Button4Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, [this, h = handler] { command(h); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // The number boxes' handlers catch their own errors; the boundary is a last guard.
    new NumberBoxEvents(
        ComboBox2, [this] { command(&TForm1::ComboBox2KeyDown); },
        [this] { command(&TForm1::ComboBox2Change); });
    new NumberBoxEvents(
        ComboBox3, [this] { command(&TForm1::ComboBox3KeyDown); },
        [this] { command(&TForm1::ComboBox3Change); });

    // Presses on the tab headers reach the tab bar, not the page control itself.
    PageControl1->installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);
    TabSheet1->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == PageControl1 || watched == PageControl1->tabBar() || watched == TabSheet1)) {
        const Qt::MouseButton pressed = static_cast<QMouseEvent*>(event)->button();
        if (pressed != Qt::LeftButton) {
            runCommand(dialogs_, [this, pressed] { TabSheet1MouseDown(pressed); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runCommand(dialogs_, [this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window never refuses to close.
    runCommand(dialogs_, [this] { FormClose(); });
    event->accept();
}

} // namespace vitaro
