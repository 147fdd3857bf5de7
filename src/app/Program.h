#pragma once

namespace vitaro {

// The whole program: reads the arguments, then runs what they ask for; returns the exit code.
int runProgram(int argc, char** argv);

} // namespace vitaro
