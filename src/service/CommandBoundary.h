#pragma once

#include "Dialogs.h"

#include <functional>
#include <optional>

namespace vitaro {

// Runs one command: an error that no step of it caught ends the command and is shown by
// the general error report with the error's own text. Returns false when that happened.
// Nothing escapes: the program never ends because of a command.
bool runCommand(Dialogs& dialogs, const std::function<void()>& command);

// The same boundary for any way of telling: the text of the error that ended command, in the
// words the general error report uses; nullopt when it ran to its end.
std::optional<QString> commandError(const std::function<void()>& command);

} // namespace vitaro
