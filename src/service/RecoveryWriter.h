#pragma once

#include "RecoveryStore.h"

#include <QObject>
#include <QThread>

namespace vitaro {

// Writes and removes recovery copies on a thread of its own, one job after the other in
// the order they were given, so the window never waits for the packing and the disk. A
// removal given after a write takes effect after it.
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    explicit RecoveryWriter(QObject* parent = nullptr);
    // Finishes the jobs given, then stops the thread.
    ~RecoveryWriter() override;

    // tag comes back with written() once the copy has been written or has failed.
    void write(RecoverySnapshot snapshot, const RecoveryPaths& paths, quint64 tag);
    void remove(const RecoveryPaths& paths);
    // Returns once every job given so far has run.
    void waitForIdle();

Q_SIGNALS:
    // On the thread the writer belongs to; reason says why a write failed, empty when ok.
    void written(quint64 tag, bool ok, const QString& reason);

private:
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
};

} // namespace vitaro
