#pragma once

#include <QObject>

class QSocketNotifier;

namespace vitaro {

// Turns the signals that end a desktop session or a terminal run (SIGTERM, SIGHUP, SIGINT)
// into an orderly quit of the application, so the main window still closes as usual and the
// working folder is removed. A dialog that is open when the signal comes, or opens after it,
// is closed as if cancelled; the quit itself waits until no dialog's loop runs, so the
// command that opened it ends first.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // Whether a signal came. Before the application's loop runs a quit cannot be posted to
    // it: the caller ends the run instead of entering the loop.
    bool requested() const { return requested_; }

Q_SIGNALS:
    // Just before the application is told to quit, when no dialog is open any more: the
    // moment to close the windows without asking anything.
    void quitting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSignal();
    void quitWhenNoDialog();

    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};

} // namespace vitaro
