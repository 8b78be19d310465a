// A run saved, opened, kept in a journal and restored from it is the same run: its samples, settings,
// serial number and identity, the file it saves to and what it exports.
#include "FilesFixture.h"

#include "app/KeptRuns.h"
#include "app/RunIdentity.h"
#include "app/RunJournal.h"
#include "files/JournalFile.h"
#include "files/OpenSaveExport.h"

#include <cstring>

namespace {

// Builds on FilesTest, which supplies the Run being tested and the Fill, Path, Bytes and View
// helpers; this fixture adds a full comparison of two runs and a digest of their exports.
class RunRoundTrip : public FilesTest {
protected:
    // The sample counts are checked first with ASSERT, so the memcmp below never reads more
    // doubles from b than b holds.
    static void ExpectSameRun(const TRun& a, const TRun& b)
    {
        ASSERT_EQ(a.Samples(), b.Samples());
        // Channels are compared byte by byte, so a -0.0 read back where +0.0 was written counts as
        // a difference.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(std::memcmp(a.AcqData[k].Data(), b.AcqData[k].Data(), sizeof(double) * static_cast<std::size_t>(a.Samples())), 0)
                << "channel " << k;
        // Settings are compared as raw bytes, padding and reserved fields included, so those bytes
        // must survive saving and journaling as well.
        EXPECT_EQ(std::memcmp(&a.Settings, &b.Settings, sizeof a.Settings), 0);
        EXPECT_EQ(a.SerialNumber, b.SerialNumber);
        EXPECT_EQ(a.Identity.StartMs, b.Identity.StartMs);
        EXPECT_EQ(a.Identity.UtcOffsetMinutes, b.Identity.UtcOffsetMinutes);
        EXPECT_EQ(a.Identity.Version, b.Identity.Version);
        EXPECT_EQ(a.Identity.Note, b.Identity.Note);
        EXPECT_EQ(a.Identity.OtherFields, b.Identity.OtherFields);
    }
    // Every text export of the run's acceleration and angular-speed channels, one after the other.
    std::string Exported(const TRun& run)
    {
        std::string all;
        for (const int first : {0, 3}) {
            TExportView view = View(first);
            // The last index, not the count: 39 for a 40-sample run and 0 for a one-sample run, so
            // every sample is exported.
            view.IndiceMax = run.Samples() - 1;
            // Each pass overwrites the same three scratch files, so they are read back right after
            // being written, before the next pass replaces them.
            WriteCSV(Path("x.csv"), run, view);
            WriteRegressi(Path("x.rw3"), run, view);
            WriteSynchronie(Path("x.txt"), run, view);
            all += Bytes(Path("x.csv")) + Bytes(Path("x.rw3")) + Bytes(Path("x.txt"));
        }
        return all;
    }
};

} // namespace

// Each case goes through save, open, second save, journal and restore; every copy must match the
// first run in content, saved bytes and exported text.
TEST_F(RunRoundTrip, SavedOpenedJournaledAndRestoredTheRunStaysTheSame)
{
    TRunIdentity full;
    full.StartMs = 1'765'536'067'250;
    // A negative offset checks that the sign of the UTC offset survives.
    full.UtcOffsetMinutes = -300;
    full.Version = "1.2.0";
    full.Note = "Pendulum, group 3";
    // The length is given explicitly because the literal holds NUL bytes, and a plain C-string
    // constructor would stop at the first of them.
    full.OtherFields = std::string("\x63\0\0\0\x05\0\0\0later", 13);  // a later program's field 99
    // Only the note is set; StartMs stays unset, which covers an identity without a start time.
    TRunIdentity noteOnly;
    noteOnly.Note = "no start known";
    const struct {
        const char* name;
        int samples;
        bool lastZero;  // the last sample is all +0.0, as the point a file stores after them
        TRunIdentity identity;
    } cases[] = {
        {"plain", 40, false, {}},
        {"with an identity", 40, false, full},
        {"a note and no start", 40, false, noteOnly},
        {"last sample of zeros", 40, true, {}},
        {"last sample of zeros, with an identity", 40, true, full},
        {"one sample", 1, false, full},
        {"one sample of zeros", 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.samples, 0.005);
        // For 40 samples at 0.005 s this is 0.195 s; for one sample it is 0.
        Run.Settings.AcqTotalTime = (c.samples - 1) * 0.005;  // as a run that ended sets it
        Run.Settings.AccRange = 8.0f;
        // Non-zero reserved and padding bytes make the byte-wise Settings comparison fail if a
        // save or journal drops them.
        Run.Settings.Reserved1 = 0x11;
        Run.Settings.Align2[1] = 0x22;
        Run.SerialNumber = 4321;
        Run.Identity = c.identity;
        // Zeroing the last sample of every channel makes it look like the point a file stores
        // after the samples; EndsInSlot must then report it.
        if (c.lastZero)
            for (auto& channel : Run.AcqData)
                channel[c.samples - 1] = 0.0;
        // Taken from the run in memory before any save, so it is the reference for every copy made
        // later.
        const std::string exported = Exported(Run);

        // Saved, opened, saved again.
        WriteMeasurementFile(Path("a.vkr"), Run);
        const std::string saved = Bytes(Path("a.vkr"));
        TRun opened;
        // ASSERT, so that the comparisons below never run on a file that failed to load.
        ASSERT_EQ(ReadWriteMeasurementFile(Path("a.vkr"), opened, false), TReadOutcome::Loaded);
        ExpectSameRun(opened, Run);
        EXPECT_EQ(EndsInSlot(opened), c.lastZero);
        WriteMeasurementFile(Path("b.vkr"), opened);
        // A second save of the opened run must reproduce the first file byte for byte, so reading
        // loses nothing.
        EXPECT_EQ(Bytes(Path("b.vkr")), saved);
        EXPECT_EQ(Exported(opened), exported);

        // Its note changed: kept in a journal of its own, restored from it after a crash.
        const std::string journal = WriteRunJournal(Path("state"), opened);
        // An empty path means the journal was not written, and nothing after this could be
        // checked.
        ASSERT_NE(journal, "");
        TRun restored;
        const TKeptRun kept = ReadJournalFile(journal, restored);
        EXPECT_EQ(kept.Samples, c.samples);
        EXPECT_TRUE(kept.Finished);
        // Compared with the original Run, not with opened, so no difference can build up across
        // the two steps.
        ExpectSameRun(restored, Run);
        EXPECT_EQ(restored.Origin, TRunOrigin::Journal);
        EXPECT_EQ(restored.JournalPath, journal);
        EXPECT_FALSE(restored.Saved);
        WriteMeasurementFile(Path("c.vkr"), restored);
        // The restored run must save to exactly the same bytes as the original.
        EXPECT_EQ(Bytes(Path("c.vkr")), saved);
        EXPECT_EQ(Exported(restored), exported);
        // Removed so the next case starts without this journal.
        RemoveKeptRun(journal);
    }
}

// The journal is built step by step through TRunJournal here, instead of by WriteRunJournal.
TEST_F(RunRoundTrip, AJournalReadsBackAsTheFileSavedRightAfterItsRun)
{
    Fill(25);
    // 24 steps of 0.01 s for 25 samples, as a finished run would set it.
    Run.Settings.AcqTotalTime = 24 * 0.01;
    Run.Identity.StartMs = 1'765'536'067'000;
    Run.Identity.Note = "ramp";
    TRunJournal journal;
    // StartMs was set just above, so dereferencing it is valid.
    ASSERT_TRUE(journal.Begin(Path("state"), Run.Settings, Run.SerialNumber, *Run.Identity.StartMs, &Run.Identity));
    // Two appends, at 10 and then 25 samples, mimic a run journaled while it records.
    journal.Append(Run.AcqData, 10);
    journal.Append(Run.AcqData, 25);
    const std::string path = journal.Path();
    journal.Finish();

    WriteMeasurementFile(Path("saved.vkr"), Run);
    TRun restored;
    ReadJournalFile(path, restored);
    WriteMeasurementFile(Path("restored.vkr"), restored);
    // The only check: restoring from the journal must give the same file as saving the run
    // directly.
    EXPECT_EQ(Bytes(Path("restored.vkr")), Bytes(Path("saved.vkr")));
}
