#pragma once

#include <memory>

class QCoreApplication;

namespace vitaro {

// The application object of a run without a window, named as the editor's is. No event loop
// runs, so Qt's own event dispatcher serves it instead of GLib's, which costs more to set up.
// A GUI application (for texts measured in its fonts) draws offscreen, whatever platform the
// environment names: it never needs a display.
class HeadlessApp {
public:
    enum class Kind { Core, Gui };
    HeadlessApp(int& argc, char** argv, Kind kind);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

private:
    std::unique_ptr<QCoreApplication> app_;
};

} // namespace vitaro
