#pragma once

#include <csignal>

namespace vitaro {

// For a run without a window, whose commands run to their end without an event loop: while
// an object lives, SIGINT, SIGTERM and SIGHUP end the process at once and in order. The
// temporary output and the working folder with its lock (io::removeLeftovers()) are
// removed, "処理を中断しました" goes to standard error, and the exit status is 128 + the
// signal's number (130, 143, 129). A signal that reaches another thread is passed on to
// the thread that made the object, so the files are never removed under a running write.
class InterruptSignals {
public:
    InterruptSignals();
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    // While one lives, the signals wait (blocked in this thread): for steps whose files are
    // not yet known to io::removeLeftovers(), such as making the working folder.
    class Deferred {
    public:
        Deferred();
        ~Deferred();
        Deferred(const Deferred&) = delete;
        Deferred& operator=(const Deferred&) = delete;

    private:
        sigset_t before_;
    };
};

} // namespace vitaro
