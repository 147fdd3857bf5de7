#pragma once

#include "FileDelta.h"
#include "RecordView.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <optional>

namespace vitaro {

// The record table and the record counter of a working folder as a command found or left
// them (see RecordFiles.h).
struct RecordFilesState {
    QByteArray table;
    QByteArray counter;
    friend bool operator==(const RecordFilesState&, const RecordFilesState&) = default;
};
// nullopt when either file cannot be read.
std::optional<RecordFilesState> readRecordFiles(const QString& appDir);

// The record commands done so far, each as a step that can be taken back and done again:
// the record files and the record editor before and after it. The files are kept as
// deltas (FileDelta), so a step costs about one record whatever the size of the table; the
// whole table of each state is known only by its hash, which is checked before a step is
// taken back or done again, so a step is never applied to files it was not made on.
class RecordHistory : public QObject {
    Q_OBJECT
public:
    // Steps kept for undo; the oldest goes first.
    static constexpr int kDepth = 50;
    // Memory the kept steps may take together; past it the oldest go, but the last step
    // always stays.
    static constexpr qsizetype kByteBudget = qsizetype(64) * 1024 * 1024;

    explicit RecordHistory(QObject* parent = nullptr);

    // A step from one state to the other. Adding one forgets every step that was undone.
    void add(const RecordFilesState& before, const RecordView& viewBefore,
             const RecordFilesState& after, const RecordView& viewAfter);
    // Forgets every step.
    void clear();

    int undoCount() const { return int(done_.size()); }
    int redoCount() const { return int(undone_.size()); }
    qsizetype storedBytes() const { return bytes_; }

    // Puts the record files of appDir back as they were before the last step and returns
    // the editor as it was then. Throws vitaro::Error when there is no step, when the files
    // cannot be written (both are left as they were and the step stays), or when they are
    // no longer as the step left them (then every step is forgotten).
    RecordView undo(const QString& appDir);
    // The same for the last step undone: the files and the editor as the step left them.
    RecordView redo(const QString& appDir);

Q_SIGNALS:
    // The number of steps to undo or redo changed.
    void changed();

private:
    // One side of a step: the table by its hash, the counter whole.
    struct State {
        QByteArray tableHash;
        QByteArray counter;
        RecordView view;
    };
    struct Step {
        State before;
        State after;
        FileDelta backward; // after's table to before's
        FileDelta forward;  // before's table to after's
        qsizetype bytes = 0;
    };
    void move(std::deque<Step>& from, std::deque<Step>& to, const QString& appDir, bool back);
    void dropOldestPastLimits();

    std::deque<Step> done_;
    std::deque<Step> undone_;
    qsizetype bytes_ = 0;
};

} // namespace vitaro
