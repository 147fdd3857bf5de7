#include "RecoveryWriter.h"

namespace vitaro {

RecoveryWriter::RecoveryWriter(QObject* parent) : QObject(parent)
{
    thread_.setObjectName(QStringLiteral("recovery"));
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.start(QThread::LowPriority);
}

RecoveryWriter::~RecoveryWriter()
{
    waitForIdle();
    thread_.quit();
    thread_.wait();
    delete worker_; // its thread has ended
}

void RecoveryWriter::write(RecoverySnapshot snapshot, const RecoveryPaths& paths, quint64 tag)
{
    // The destructor waits for the thread, so this outlives every job; a report still queued
    // when it goes is dropped with it.
    QMetaObject::invokeMethod(
        worker_,
        [this, snapshot = std::move(snapshot), paths, tag] {
            const io::Result result = writeRecoveryCopy(snapshot, paths);
            QMetaObject::invokeMethod(
                this,
                [this, tag, ok = result.ok, reason = result.reason] {
                    Q_EMIT written(tag, ok, reason);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void RecoveryWriter::remove(const RecoveryPaths& paths)
{
    QMetaObject::invokeMethod(worker_, [paths] { removeRecoveryCopy(paths); },
                              Qt::QueuedConnection);
}

void RecoveryWriter::waitForIdle()
{
    QMetaObject::invokeMethod(worker_, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace vitaro
