#pragma once

#include "CaseName.h"
#include "TestSupport.h"
#include "automation/Engine.h"
#include "formats/FileIo.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace vitaro::test {

// Records what would be shown on the desktop, for one scope.
class OpenerGuard {
public:
    OpenerGuard()
    {
        xl::setDesktopOpener([this](const QString& path) { opened.append(path); });
    }
    ~OpenerGuard() { xl::setDesktopOpener({}); }
    OpenerGuard(const OpenerGuard&) = delete;
    OpenerGuard& operator=(const OpenerGuard&) = delete;
    QStringList opened;
};

class StartHookGuard {
public:
    explicit StartHookGuard(std::function<void(const QString&)> hook)
    {
        xl::setStartHook(std::move(hook));
    }
    ~StartHookGuard() { xl::setStartHook({}); }
    StartHookGuard(const StartHookGuard&) = delete;
    StartHookGuard& operator=(const StartHookGuard&) = delete;
};

class FaultInjectorGuard {
public:
    explicit FaultInjectorGuard(io::FaultInjector injector)
    {
        io::setFaultInjector(std::move(injector));
    }
    ~FaultInjectorGuard() { io::setFaultInjector({}); }
    FaultInjectorGuard(const FaultInjectorGuard&) = delete;
    FaultInjectorGuard& operator=(const FaultInjectorGuard&) = delete;
};

inline QString text(const char16_t* utf16)
{
    return QString::fromUtf16(utf16);
}
QStringList texts(std::initializer_list<const char16_t*> list);

// A new application with a new workbook of one sheet; the sheet is returned.
xl::SheetRef newSheet();

// The facts tests/support/xlsx_facts.py prints for a sheet of an .xlsx file (the first one
// when sheet is empty); an empty object, after a test failure, when the script fails.
QJsonObject xlsxFacts(const QString& path, const QString& sheet = {});

// The text of the Error that call throws; a test failure and an empty text when it throws
// none.
template <class Call>
QString errorOf(Call&& call)
{
    try {
        call();
    } catch (const xl::Error& e) {
        return e.message();
    }
    ADD_FAILURE() << "no xl::Error was thrown";
    return {};
}

} // namespace vitaro::test
