#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace vitaro::clock {

// Today's date and the current time, from the system clock unless a test has set its own.
QDate today();
QDateTime now();

// Test seam: a fixed clock; an empty function goes back to the system clock.
void setNowForTesting(std::function<QDateTime()> now);

} // namespace vitaro::clock
