#pragma once

#include "CaseName.h"
#include "TestSupport.h"
#include "app/VitaroApp.h"
#include "editor/TForm1.h"
#include "formats/Clock.h"
#include "formats/FileIo.h"
#include "ScriptedDialogs.h"
#include "service/TForm2.h"

#include <QDateTime>

#include <memory>

namespace vitaro::test {

inline const QDate kToday(2024, 5, 17);

// A fixed clock for one test.
struct FixedClock {
    explicit FixedClock(const QDateTime& now) { clock::setNowForTesting([now] { return now; }); }
    ~FixedClock() { clock::setNowForTesting({}); }
};

// Fault injection for one test.
struct Faults {
    explicit Faults(io::FaultInjector injector) { io::setFaultInjector(std::move(injector)); }
    ~Faults() { io::setFaultInjector({}); }
};

// No spreadsheet application can be started, for one test.
struct CannotStart {
    CannotStart()
    {
        xl::setStartHook([](const QString&) { throw xl::Error(QStringLiteral("not installed")); });
    }
    ~CannotStart() { xl::setStartHook({}); }
};

// A fresh run of the program in a folder of its own: the three forms, scripted dialogs.
class EditorTest : public ::testing::Test {
protected:
    TempDir tmp;
    FixedClock clock{QDateTime(kToday, QTime(9, 30))};
    ScriptedDialogs dialogs;
    std::unique_ptr<Forms> forms;

    // The working folder the program picks in the temporary program folder.
    QString appDir() const { return tmp.path() + QStringLiteral("/temp/"); }
    QString workFile(const QString& name) const { return appDir() + name; }

    void create() { forms = std::make_unique<Forms>(dialogs, tmp.path()); }
    // Creation and the first show, which runs New.
    void start()
    {
        create();
        form().show();
    }
    TForm1& form() const { return forms->form1(); }
    TForm2& form2() const { return forms->form2(); }
};

} // namespace vitaro::test
