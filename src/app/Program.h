#pragma once

namespace vitaro {

class Dialogs;
class TForm1;
struct CommandLine;

// The whole program: reads the arguments, then runs what they ask for; returns the exit code.
int runProgram(int argc, char** argv);

// Shows the main window, whose first show makes a new sheet, offers the recovery copies of
// runs that ended without saving, then opens the document the command line names, if any, as
// the open command does after its dialog.
void showEditor(TForm1& main, Dialogs& dialogs, const CommandLine& line);

} // namespace vitaro
