// velkora-export in French: its messages and --help are translated; what scripts read is not.
#include "ToolTest.h"

#include "app/RunIdentity.h"

namespace {

// Each is a shell prefix put before the tool by Tool; "LANG=C;" replaces the C.UTF-8 default Tool
// sets, so English is asked for as explicitly as French.
const std::string English = "LANG=C;", French = "LANG=fr_FR.UTF-8;";

} // namespace

TEST_F(ToolTest, FrenchTranslatesMessagesAndHelpButNeverWhatScriptsRead)
{
    const std::string run = WriteRun("run.vkr", {.Points = 101});
    const std::string empty = WriteRun("empty.vkr", {.Points = 0});
    // A start and a note whose block is damaged: the header is printed after a warning.
    const std::string damaged = WriteRun("damaged.vkr", {.Points = 101});
    TRunIdentity identity;
    identity.StartMs = 1'765'536'067'000;
    identity.UtcOffsetMinutes = 60;
    identity.Note = "Pendule";
    AppendIdentityBlock(damaged, identity);
    // Dropping the last byte cuts into the CRC that closes the identity block, so the block no
    // longer reads whole and --info warns before printing the header.
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) - 1);

    // Each list prints something scripts parse (measures, fits, "error" lines, info headers), so
    // stdout and status must be byte-identical in both locales; the non-empty check stops two
    // empty outputs from passing.
    const std::vector<std::string> reads[] = {
        {"--measure", "0.2,0.5", run, empty},
        {"--fit", "sine", "--channel", "gz", "--range", "0.004,1", run},
        {"--fit", "parabola", "--channel", "ax", "--range", "0,0.02", run, empty},  // "error" lines
        {"--info", run, damaged},
    };
    for (const auto& args : reads) {
        SCOPED_TRACE(testing::PrintToString(args));
        const TInvocation english = Tool(args, English), french = Tool(args, French);
        EXPECT_FALSE(english.Out.empty());
        EXPECT_EQ(french.Out, english.Out);
        EXPECT_EQ(french.Status, english.Status);
    }

    // The program's name stays before a message, and "warning:" stays for the scripts that grep it.
    const TInvocation warned = Tool({"--info", damaged}, French);
    // rfind from position 0 only tests for a prefix.
    EXPECT_EQ(warned.Err.rfind("velkora-export: warning: ", 0), 0u) << warned.Err;
    // Three failures: an unknown format, a measure on a run with no points, and an input named
    // .txt. The status and the "velkora-export: " prefix must not change, while the message text
    // must.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "pdf", run, Path("out.csv")},
                                                 {"--measure", "0.2,0.5", empty},
                                                 {"--format", "csv", Path("run.txt"), Path("out.csv")}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const TInvocation english = Tool(args, English), french = Tool(args, French);
        EXPECT_EQ(french.Status, english.Status);
        EXPECT_EQ(french.Err.rfind("velkora-export: ", 0), 0u) << french.Err;
        EXPECT_NE(french.Err, english.Err);
    }

    const TInvocation englishHelp = Tool({"--help"}, English), frenchHelp = Tool({"--help"}, French);
    EXPECT_EQ(frenchHelp.Status, 0);
    EXPECT_NE(frenchHelp.Out.find("fichier de mesures"), std::string::npos) << frenchHelp.Out;
    EXPECT_EQ(englishHelp.Out.find("fichier de mesures"), std::string::npos);
    // Option spellings and their placeholders must stay untranslated inside the French help.
    for (const char* typed : {"--format", "--chart acc|speed", "--out-dir", "--name-by-identity", "--measure T1,T2",
                              "--fit", "--channel", "--range T1,T2", "--help, --version"})
        EXPECT_NE(frenchHelp.Out.find(typed), std::string::npos) << typed;
}
