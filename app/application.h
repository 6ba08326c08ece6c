#pragma once

#include "app/command_line.h"

namespace corvel::app {

// Sets up the engine and the content, runs the frame loop until the game quits or a limit of
// the command line is reached, and writes the summary. Returns the process exit code.
int RunApplication(const CommandLine& options);

}  // namespace corvel::app
