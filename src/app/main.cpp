/*
 * Hands the arguments to runProgram() and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv)
{
    return vitaro::runProgram(argc, argv);
}
