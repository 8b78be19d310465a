// velkora-export on run journals: read as the file a save right after the run would have written.
#include "ToolTest.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/Run.h"
#include "app/RunJournal.h"
#include "files/JournalFile.h"
#include "files/OpenSaveExport.h"

#include <filesystem>

TEST_F(ToolTest, JournalIsReadAsTheFileSavedAfterItsRun)
{
    // A run of 300 samples kept in a journal, as the window writes it, and cut off after 250.
    TRun source;
    ReadWriteMeasurementFile(WriteRun("source.vkr", {.Points = 301, .Serial = 57}), source, false);
    TRunJournal journal;
    ASSERT_TRUE(journal.Begin(Path("state"), source.Settings, source.SerialNumber, 1'765'536'120'000));
    journal.Append(source.AcqData, 1);
    journal.Append(source.AcqData, 300);
    journal.Finish();
    const std::string run = journal.Path();
    const std::string saved = Path("saved.vkr");
    TRun kept;
    ReadJournalFile(run, kept);
    ReadWriteMeasurementFile(saved, kept, true);

    for (const char* format : {"csv", "synchronie"}) {
        SCOPED_TRACE(format);
        const TInvocation fromJournal = Tool({"--format", format, run, Path("j.out")});
        ASSERT_EQ(fromJournal.Status, 0) << fromJournal.Err;
        ASSERT_EQ(Tool({"--format", format, saved, Path("s.out")}).Status, 0);
        EXPECT_EQ(Bytes(Path("j.out")), Bytes(Path("s.out")));
    }

    const TInvocation info = Tool({"--info", run});
    EXPECT_EQ(info.Status, 0) << info.Err;
    const TInvocation savedInfo = Tool({"--info", saved});
    EXPECT_NE(info.Out.find("journal of the run of: 2025-12-"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("run: ended\nsamples: 300\n"), std::string::npos) << info.Out;
    // Below the journal's own lines, the saved file's header but its version.
    EXPECT_EQ(info.Out.substr(info.Out.find("samples:")), savedInfo.Out.substr(savedInfo.Out.find("samples:")));
    EXPECT_NE(savedInfo.Out.find("samples: 300\npoints: 301\n"), std::string::npos);

    const std::string cut = Path("cut.vkj");
    std::filesystem::copy_file(run, cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(run) - 100);  // the last chunk torn
    EXPECT_NE(Tool({"--info", cut}).Out.find("run: cut off\nsamples: 1\n"), std::string::npos);
    const std::string junk = Path("junk.vkj");
    WriteBytes(junk, "not a journal at all, but long enough to hold a header of sixty-four bytes.");
    const TInvocation bad = Tool({"--format", "csv", junk, Path("x.csv")});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Err.find(junk), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("x.csv")));
}
