#pragma once
// The program's command line: --help, --version, or one measurement file to open at start-up.
#include <cstdint>
#include <string>
#include <vector>

struct TProgramArguments {
    enum class TAction : std::uint8_t { Run, Help, Version, Wrong };
    TAction Action = TAction::Run;
    std::string File;     // "" when none was given
    std::string Problem;  // why the command line is wrong, for Wrong
};

// args without the program's name. --help and --version win over anything else on the line, so
// they work before the toolkit has taken its own options out.
TProgramArguments ParseProgramArguments(const std::vector<std::string>& args);

std::string ProgramUsageText();
