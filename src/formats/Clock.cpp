/*
 * now() asks the override first and the system clock otherwise; today() goes through now(), so a
 * clock that is set governs both.
 */
#include "Clock.h"

namespace vitaro::clock {
namespace {
std::function<QDateTime()>& override()
{
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime now()
{
    return override() ? override()() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setNowForTesting(std::function<QDateTime()> fn)
{
    override() = std::move(fn);
}

} // namespace vitaro::clock
