#include "QuitSignals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace vitaro {

namespace {

int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: the loop reads the byte and quits.
void writeQuitByte(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Cancelled once the loop it runs in gets to it, so the code that opened it goes on.
void cancelLater(QDialog* dialog)
{
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    notifier_ = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        while (::read(g_pipe[1], &byte, 1) > 0) {
        }
        onSignal();
    });
    struct sigaction action = {};
    action.sa_handler = writeQuitByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    if (requested_ && qApp)
        qApp->removeEventFilter(this);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void QuitSignals::onSignal()
{
    if (!requested_) {
        requested_ = true;
        // Dialogs that open from now on are cancelled as they show.
        qApp->installEventFilter(this);
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            cancelLater(dialog);
    quitWhenNoDialog();
}

void QuitSignals::quitWhenNoDialog()
{
    // A dialog's own loop runs inside the application's: quitting there would close the
    // main window under the command that opened the dialog.
    if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(20, this, &QuitSignals::quitWhenNoDialog);
        return;
    }
    Q_EMIT quitting();
    QCoreApplication::quit();
}

bool QuitSignals::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            cancelLater(dialog);
    return QObject::eventFilter(watched, event);
}

} // namespace vitaro
