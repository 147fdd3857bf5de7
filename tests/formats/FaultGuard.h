#pragma once

#include "formats/FileIo.h"

#include <QDir>
#include <QStringList>

namespace vitaro::test {

// Sets the file fault injector for one scope and always removes it again.
class FaultGuard {
public:
    explicit FaultGuard(io::FaultInjector injector) { io::setFaultInjector(std::move(injector)); }
    ~FaultGuard() { io::setFaultInjector({}); }
    FaultGuard(const FaultGuard&) = delete;
    FaultGuard& operator=(const FaultGuard&) = delete;
};

// The names in a folder, hidden ones included.
inline QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace vitaro::test
