/*
 * Checks how a list of command-line arguments becomes an action, an optional measurement file and
 * a problem text.
 */
#include "app/ProgramArguments.h"

#include <gtest/gtest.h>

TEST(ProgramArguments, HelpVersionFileAndMistakes)
{
    using A = TProgramArguments::TAction;
    const struct {
        std::vector<std::string> args;
        A action;
        std::string file;
        // The problem only has to contain this text, not equal it.
        std::string problem;  // a part of it
    } cases[] = {
        {{}, A::Run, "", ""},
        {{"run.vkr"}, A::Run, "run.vkr", ""},
        {{"run.txt"}, A::Run, "run.txt", ""},  // the window says why it is not opened
        {{"--version"}, A::Version, "", ""},
        {{"-platform", "offscreen", "--version"}, A::Version, "", ""},  // before the toolkit took its options
        {{"--version", "--help"}, A::Help, "", ""},
        {{"a.vkr", "-h"}, A::Help, "", ""},
        {{"--", "--help"}, A::Run, "--help", ""},
        {{"--", "-odd.vkr"}, A::Run, "-odd.vkr", ""},
        {{"--open", "run.vkr"}, A::Wrong, "", "unknown option '--open'"},
        {{"a.vkr", "b.vkr"}, A::Wrong, "", "one measurement file"},
    };
    // Help outranks version whatever their order. After -- every argument is a file, even one that
    // looks like an option. An unknown option or a second file gives Wrong with no file, and the
    // extension is not checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const TProgramArguments parsed = ParseProgramArguments(c.args);
        EXPECT_EQ(parsed.Action, c.action);
        EXPECT_EQ(parsed.File, c.file);
        if (c.problem.empty()) {
            EXPECT_EQ(parsed.Problem, "");
        } else {
            EXPECT_NE(parsed.Problem.find(c.problem), std::string::npos) << parsed.Problem;
        }
    }
}
