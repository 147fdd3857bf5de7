#pragma once

#include "service/RecordHistory.h"

#include <QObject>

#include <functional>

namespace vitaro {

class TForm1;

// Undo and redo of the record commands of the main window. A command run through track()
// becomes one step when it completes and has changed the record files; undoing a step puts
// the record files, the current record, both number boxes and the record editor back as
// they were before it, and redoing it as they were after it.
class RecordUndo : public QObject {
    Q_OBJECT
public:
    explicit RecordUndo(TForm1& form);

    // Runs command; an error leaves no step and goes on to the caller.
    void track(const std::function<void()>& command);
    void undo();
    void redo();
    // A new sheet: nothing to take back.
    void clear() { history_.clear(); }

    const RecordHistory& history() const { return history_; }

private:
    RecordView view() const;
    void show(const RecordView& view);

    TForm1& form_;
    RecordHistory history_;
};

} // namespace vitaro
