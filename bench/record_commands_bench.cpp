// Record commands on tables of 10 to 20,000 records: through the window's buttons
// (as the user runs them, each one also kept as a step of undo) and through the service form
// with a plain record editor (the record operations alone). Each command saves the whole
// table, so O(n) per command is expected; the complexity fit says whether it stays linear.
// Undo is timed through the window, and the memory that fifty steps keep is reported. A
// command that adds a record runs on a table one short of the size, so that it has room at
// the limit of 20,000 records: the size is what the table holds after it.

#include "BenchTable.h"
#include "app/VitaroApp.h"
#include "editor/RecordUndo.h"
#include "editor/TForm1.h"
#include "service/RecordEditor.h"
#include "ScriptedDialogs.h"
#include "service/TForm2.h"
#include "sheet/RecordStore.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>

using namespace vitaro;

namespace {

const QString kSet = QStringLiteral("set");

void fillEditor(RecordEditor& e)
{
    e.setDate(RecordEditor::Date::DateTimePicker2, QDate(2021, 1, 1));
    e.setDate(RecordEditor::Date::DateTimePicker3, QDate(2021, 12, 31));
    e.setText(RecordEditor::Text::Edit5, QStringLiteral("新しい案件, \"引用\""));
    e.setText(RecordEditor::Text::Edit6, QStringLiteral("Windows"));
    e.setText(RecordEditor::Text::Edit7, QStringLiteral("Delphi"));
    e.setText(RecordEditor::Text::Memo3, QStringLiteral("一行目\r\n二行目"));
    for (int box = 1; box <= 8; ++box)
        e.setChecked(box, box % 2 == 0);
}

// ---- through the window ----------------------------------------------------------------

struct Window {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Forms> forms;
    TForm1& f() const { return forms->form1(); }

    explicit Window(int count)
    {
        forms = std::make_unique<Forms>(dialogs, dir.path());
        f().show(); // the first show runs New
        bench::writeTable(f().AppDir, count - 1);
        fillEditor(f());
        // The last record comes through the window: that opens the table and brings the number
        // lists up to the count, outside the timing.
        f().Button12->click();
        fillEditor(f());
    }
};

enum class Command { Append, InsertTop, Overwrite, Delete, Undo };

// Runs one command per iteration; the paused part puts the table back to n records.
void windowCommand(benchmark::State& state, Command command)
{
    const int n = int(state.range(0));
    // Undo is timed taking back an insert at the top.
    const bool adds = command == Command::Append || command == Command::InsertTop ||
                      command == Command::Undo;
    Window w(adds ? n - 1 : n);
    TForm1& f = w.f();
    for (auto _ : state) {
        switch (command) {
        case Command::Append:
            f.Button12->click();
            state.PauseTiming();
            f.Button13->click(); // count_i is the new last record
            fillEditor(f);
            break;
        case Command::InsertTop:
            f.Button15->click();
            state.PauseTiming();
            f.count_i = 1;
            f.Button13->click();
            fillEditor(f);
            break;
        case Command::Overwrite:
            f.count_i = 1;
            f.Button10->click();
            state.PauseTiming();
            break;
        case Command::Delete:
            f.count_i = 1;
            f.Button13->click();
            state.PauseTiming();
            fillEditor(f);
            f.Button15->click();
            break;
        case Command::Undo:
            state.PauseTiming();
            f.count_i = 1;
            f.Button15->click();
            state.ResumeTiming();
            f.UndoClick(); // the table goes back to n records
            state.PauseTiming();
            break;
        }
        state.ResumeTiming();
    }
    if (!w.dialogs.errors().isEmpty())
        state.SkipWithError(w.dialogs.errors().first().toStdString().c_str());
    state.SetComplexityN(n);
}

// ---- through the service form ------------------------------------------------------------

class PlainEditor : public RecordEditor {
public:
    QDate date(Date which) const override { return dates[std::size_t(which)]; }
    void setDate(Date which, const QDate& value) override { dates[std::size_t(which)] = value; }
    QString text(Text which) const override { return texts[std::size_t(which)]; }
    void setText(Text which, const QString& value) override { texts[std::size_t(which)] = value; }
    bool checked(int box) const override { return boxes[std::size_t(box - 1)]; }
    void setChecked(int box, bool value) override { boxes[std::size_t(box - 1)] = value; }

private:
    std::array<QDate, 2> dates;
    std::array<QString, 4> texts;
    std::array<bool, 8> boxes{};
};

void serviceCommand(benchmark::State& state, Command command)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    PlainEditor editor;
    RecordStore store;
    TForm2 form2(store, editor);
    form2.setAppDir(dir.path() + u'/');
    form2.CSVselecter_switch(true);
    const bool adds = command == Command::Append || command == Command::InsertTop;
    bench::writeTable(form2.AppDir, adds ? n - 1 : n);
    fillEditor(editor);
    form2.csv_set3(kSet, 1, true);
    fillEditor(editor);
    for (auto _ : state) {
        switch (command) {
        case Command::Append:
            form2.setinsert_csv(kSet, n);
            state.PauseTiming();
            form2.setDelete_csv(kSet, n);
            break;
        case Command::InsertTop:
            form2.setinsert_csv(kSet, 1);
            state.PauseTiming();
            form2.setDelete_csv(kSet, 1);
            break;
        case Command::Overwrite:
            form2.save_csv(kSet, 1);
            state.PauseTiming();
            break;
        case Command::Delete:
            form2.setDelete_csv(kSet, 1);
            state.PauseTiming();
            fillEditor(editor);
            form2.setinsert_csv(kSet, 1);
            break;
        case Command::Undo:
            break; // not registered
        }
        fillEditor(editor);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// Fifty record commands through the window, a mix of each kind (a move of the first record
// to the end among them); reports what the fifty steps keep in memory.
void fiftySteps(benchmark::State& state)
{
    const int n = int(state.range(0));
    Window w(n);
    TForm1& f = w.f();
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            f.count_i = 1;
            switch (k % 4) {
            case 0:
                f.Button15->click();
                break;
            case 1:
                f.Button10->click();
                break;
            case 2:
                f.ComboBox2->setEditText(QStringLiteral("1"));
                f.ComboBox3->setEditText(QString::number(n));
                f.Button16->click();
                break;
            default:
                f.Button13->click();
                fillEditor(f);
                break;
            }
        }
    }
    state.counters["history_bytes"] = double(f.recordUndo().history().storedBytes());
    state.counters["steps"] = f.recordUndo().history().undoCount();
    if (!w.dialogs.errors().isEmpty())
        state.SkipWithError(w.dialogs.errors().first().toStdString().c_str());
}

void registerAll()
{
    benchmark::RegisterBenchmark("Window/FiftySteps", fiftySteps)
        ->Arg(100)
        ->Arg(10000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const std::pair<const char*, Command> commands[] = {{"Append", Command::Append},
                                                        {"InsertTop", Command::InsertTop},
                                                        {"Overwrite", Command::Overwrite},
                                                        {"Delete", Command::Delete},
                                                        {"Undo", Command::Undo}};
    for (const auto& [name, command] : commands) {
        for (const bool window : {true, false}) {
            if (!window && command == Command::Undo)
                continue; // a window command only
            const std::string full = std::string(window ? "Window/" : "Service/") + name;
            const Command c = command;
            benchmark::RegisterBenchmark(full.c_str(),
                                         [window, c](benchmark::State& s) {
                                             window ? windowCommand(s, c) : serviceCommand(s, c);
                                         })
                ->Arg(10)
                ->Arg(100)
                ->Arg(1000)
                ->Arg(10000)
                ->Arg(20000)
                ->Unit(benchmark::kMillisecond)
                ->Complexity(benchmark::oN);
        }
    }
}

[[maybe_unused]] const bool registered = (registerAll(), true);

} // namespace
