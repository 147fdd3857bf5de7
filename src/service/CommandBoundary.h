#pragma once

#include "Dialogs.h"

#include <functional>

namespace vitaro {

// Runs one command: an error that no step of it caught ends the command and is shown by
// the general error report with the error's own text. Returns false when that happened.
// Nothing escapes: the program never ends because of a command.
bool runCommand(Dialogs& dialogs, const std::function<void()>& command);

} // namespace vitaro
