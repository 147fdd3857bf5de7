#pragma once

#include <QObject>

class QSocketNotifier;

namespace vitaro {

// Turns the signals that end a desktop session or a terminal run (SIGTERM, SIGHUP, SIGINT)
// into an orderly quit of the application, so the main window still closes as usual and the
// working folder is removed.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vitaro
