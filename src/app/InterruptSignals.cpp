#include "InterruptSignals.h"

#include "formats/Leftovers.h"

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

namespace vitaro {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile pid_t g_mainThread = 0;
struct sigaction g_before[std::size(kSignals)];

constexpr char kInterrupted[] = "処理を中断しました\n";

void onSignal(int sig)
{
    // Only async-signal-safe calls from here on.
    if (::gettid() != g_mainThread) {
        ::tgkill(::getpid(), g_mainThread, sig);
        return;
    }
    io::removeLeftovers();
    [[maybe_unused]] const ssize_t n =
        ::write(STDERR_FILENO, kInterrupted, sizeof kInterrupted - 1);
    ::_exit(128 + sig);
}

} // namespace

InterruptSignals::InterruptSignals()
{
    g_mainThread = ::gettid();
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal waits until the first has ended the process.
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &g_before[i]);
        // A signal the program was started ignoring (nohup) stays ignored.
        if (g_before[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

InterruptSignals::~InterruptSignals()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_before[i], nullptr);
}

InterruptSignals::Deferred::Deferred()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals)
        sigaddset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

InterruptSignals::Deferred::~Deferred()
{
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

} // namespace vitaro
