/*
 * Parses the command line in two passes over the arguments. The first pass runs up to "--" and
 * looks for --help and --version; --help returns at once, and --version wins over everything
 * except --help. The second pass rejects any argument that starts with '-' and comes before "--",
 * and collects the rest as files, of which it accepts at most one.
 */
#include "app/ProgramArguments.h"

#include "platform/Translate.h"

#include <algorithm>

TProgramArguments ParseProgramArguments(const std::vector<std::string>& args)
{
    using TAction = TProgramArguments::TAction;
    TProgramArguments result;
    // Arguments after "--" are file names even when they start with '-'. For example, {"--", "-a"}
    // gives File "-a". When there is no "--", end is args.end().
    const auto end = std::find(args.begin(), args.end(), "--");
    for (auto arg = args.begin(); arg != end; ++arg) {
        if (*arg == "--help" || *arg == "-h") {
            result.Action = TAction::Help;
            return result;
        }
        if (*arg == "--version" && result.Action != TAction::Help)
            result.Action = TAction::Version;
    }
    if (result.Action == TAction::Version)
        return result;
    std::vector<std::string> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        // A lone "-" is one character long, so it counts as a file, not an option.
        if (arg < end && arg->size() > 1 && (*arg)[0] == '-') {
            result.Action = TAction::Wrong;
            result.Problem = Arg(Tr("Usage", "unknown option '%1' (see velkora --help)"), {*arg});
            return result;
        }
        // This skips the "--" itself, so it never becomes a file.
        if (arg != end)
            files.push_back(*arg);
    }
    // {"a.vkr", "b.vkr"} is Wrong, not a run that opens the first file.
    if (files.size() > 1) {
        result.Action = TAction::Wrong;
        result.Problem = Tr("Usage", "give one measurement file at most (see velkora --help)");
        return result;
    }
    if (!files.empty())
        result.File = files[0];
    return result;
}

std::string ProgramUsageText()
{
    return Tr("Usage", R"(Usage: velkora [FILE.vkr]
Records and charts the six signals of a wireless inertial sensor.

  FILE.vkr    a measurement file to open once the window is up; the name must end in .vkr
  --help      show this text
  --version   show the version

Environment:
  VELKORA_DEVICE_LIBRARY  the sensor library to load instead of the one installed with the program
  VELKORA_SIM_SPEED       time factor of the simulated sensor (0 answers every sample at once)

The toolkit's own options, such as -platform offscreen, are accepted too.
)");
}
