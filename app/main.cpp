/*
 * Turns the arguments into options and hands them to the application, whose result becomes the
 * exit code; a parse error or a help request ends the program first.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  corvel::app::ParseResult parsed = corvel::app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "corvel: %s\n%s", parsed.error.c_str(), corvel::app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(corvel::app::UsageText().c_str(), stdout);
    return 0;
  }
  return corvel::app::RunApplication(parsed.options);
}
