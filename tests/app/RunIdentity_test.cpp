// The run's identity: the note as it is kept, the names and times made from it, and its place in the
// run's journal, read back by the listing and by a full read.
#include "app/Acquisition.h"
#include "app/JournalFormat.h"
#include "app/KeptRuns.h"
#include "app/RunIdentity.h"
#include "app/RunJournal.h"
#include "platform/Translate.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

TEST(RunIdentity, NotesAreKeptAsOneTrimmedLineOf200Characters)
{
    // Line breaks and tabs become spaces while other control bytes are removed, which is why two
    // spaces remain before gone. Each invalid byte becomes one U+FFFD, so the two bad bytes after
    // x give two. The 200 limit counts code points, and trailing spaces are trimmed after the cut:
    // 199 a's, two spaces and b are cut at 200, leaving 199 a's.
    const struct {
        std::string typed, kept;
    } cases[] = {
        {"  Pendulum, group 3  ", "Pendulum, group 3"},
        {"two\nlines\tand\rtabs", "two lines and tabs"},
        {"bell\a and \x7f gone", "bell and  gone"},
        {"bad \xff byte", "bad \uFFFD byte"},
        {"a\u202Eb\u2066c\u2069d\u202Ae", "abcde"},  // no bidirectional controls to turn the text after it
        {"x\xC0\xAFy", "x\uFFFD\uFFFDy"},
        {std::string(199, 'a') + "  b", std::string(199, 'a')},  // cut at a space: no space left at the end
        {"   ", ""},
        {std::string(250, 'a'), std::string(200, 'a')},
        {std::string(199, 'a') + "\u00e9\u00e9", std::string(199, 'a') + "\u00e9"},  // code points, not bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanNote(c.typed), c.kept) << c.typed;
        EXPECT_EQ(CleanNote(c.kept), c.kept) << c.typed;  // a kept note is kept as it is
    }
}

TEST(RunIdentity, FileStemsAndTimesUseTheRunsOwnOffset)
{
    TRunIdentity identity;
    // A default identity has no start, so the stem is empty and the ISO text is the word unknown.
    EXPECT_EQ(IdentityFileStem(identity), "");
    EXPECT_EQ(IdentityStartIso(identity), "unknown");
    identity.StartMs = 1'765'536'067'999;  // 2025-12-12 10:41:07.999 UTC
    // -210 minutes is 3 h 30 behind UTC, so 10:41:07 becomes 07:11:07. The .999 milliseconds are
    // dropped, not rounded up to 07:11:08.
    identity.UtcOffsetMinutes = -210;
    EXPECT_EQ(IdentityStartIso(identity), "2025-12-12T07:11:07-03:30");
    EXPECT_EQ(IdentityStartText(identity, true), "12 Dec 2025 07:11");
    EXPECT_EQ(IdentityFileStem(identity), "2025-12-12_0711");
    identity.Note = "Pendule \u00e9t\u00e9 / groupe-3_b";
    // Each code point other than ASCII letters, digits, '-' and '_' becomes one '_'. The space and
    // é after Pendule give two, and é, space, slash, space give four.
    EXPECT_EQ(IdentityFileStem(identity), "2025-12-12_0711_Pendule__t____groupe-3_b");
    identity.Note = std::string(80, 'x');
    // The note part of the stem stops at 60 characters, while the title keeps all 80.
    EXPECT_EQ(IdentityFileStem(identity), "2025-12-12_0711_" + std::string(60, 'x'));
    EXPECT_EQ(IdentityTitle(identity), "12 December 2025 at 07:11 \u2014 " + identity.Note);
}

// What the window shows follows the reader's language; what a file stores (the workbook's title) does not.
TEST(RunIdentity, TheWindowsDatesAreTranslatedTheFilesAreNot)
{
    // Keys are the context, a bar, then the English text; any text not listed falls back to the
    // English.
    const std::map<std::string, std::string> french = {
        {"Month|December", "d\u00e9cembre"},
        {"Short month|Dec", "d\u00e9c."},
        {"Date|%1 %2 %3 at %4", "%1 %2 %3 \u00e0 %4"},
        {"Kept runs|%1.%2 s", "%1,%2 s"},
        {"Kept runs|The run of %1 (%2, %3 samples)", "L'acquisition du %1 (%2, %3 \u00e9chantillons)"},
    };
    SetCatalogue([&](const char* context, const char* text) {
        const auto found = french.find(std::string(context) + "|" + text);
        return found == french.end() ? std::string(text) : found->second;
    });
    TRunIdentity identity;
    identity.StartMs = 1'765'536'067'999;  // 2025-12-12 10:41:07.999 UTC
    identity.UtcOffsetMinutes = -210;
    identity.Note = "Pendule";
    TKeptRun run;
    run.StartMs = *identity.StartMs;
    run.Identity = identity;
    run.Samples = 51;
    run.Settings.AcqTimeStep = 0.01;
    const std::string shown = IdentityStartText(identity, false), shortShown = IdentityStartText(identity, true),
                      stored = IdentityTitle(identity), described = DescribeKeptRun(run);
    // The catalogue is reset before any check, so a failing expectation cannot leave it set for
    // other tests.
    SetCatalogue(nullptr);
    EXPECT_EQ(shown, "12 d\u00e9cembre 2025 \u00e0 07:11");
    EXPECT_EQ(shortShown, "12 d\u00e9c. 2025 07:11");
    // The stored title stays English although the catalogue was active when it was built.
    EXPECT_EQ(stored, "12 December 2025 at 07:11 \u2014 Pendule");
    // The duration goes through the translated '%1.%2 s' pattern, which turns the point into a
    // comma.
    EXPECT_EQ(described, "L'acquisition du 12 d\u00e9cembre 2025 \u00e0 07:11:07 (0,5 s, 51 \u00e9chantillons) \u2014 Pendule");
}

namespace {

class JournalIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each of the six channels holds 21 samples: 0, 0.5, up to 10.
        Run.SetSamples(21);
        for (auto& channel : Run.AcqData)
            for (int i = 0; i < 21; ++i)
                channel[i] = i * 0.5;
        Run.Settings.AcqTimeStep = 0.01;
        Run.SerialNumber = 5;
    }

    // Both readers: the listing's (header and last chunks) and the full one.
    static std::pair<TKeptRun, TKeptRun> Read(const std::string& path)
    {
        TDataArray back[6];
        // Passing the array asks ReadKeptRun to fill in the samples as well.
        return {ReadKeptRun(path), ReadKeptRun(path, &back)};
    }

    TTestFolder Folder{"identity"};
    TRun Run;
};

} // namespace

TEST_F(JournalIdentity, TheNoteFollowsTheSamplesAndAChangeIsAppended)
{
    TRunIdentity identity = NewRunIdentity(1'765'536'067'000);
    // +330 minutes turns 10:41:07 UTC into the 16:11:07 shown in the description below.
    identity.UtcOffsetMinutes = 330;
    identity.Version = "9.9";
    TRunJournal journal;
    ASSERT_TRUE(journal.Begin(Folder().string(), Run.Settings, 5, *identity.StartMs, &identity));
    // Only 20 of the 21 prepared samples are written, which is the count both readers must report.
    journal.Append(Run.AcqData, 20);
    identity.Note = "typed during the run";
    // A note set after samples were appended still reaches the journal before Finish.
    journal.SetIdentity(identity);
    journal.Finish();
    const std::string path = journal.Path();
    for (const TKeptRun& run : {Read(path).first, Read(path).second}) {
        EXPECT_EQ(run.Samples, 20);
        EXPECT_TRUE(run.Finished);
        EXPECT_EQ(run.Identity.StartMs, 1'765'536'067'000);
        EXPECT_EQ(run.Identity.UtcOffsetMinutes, 330);
        EXPECT_EQ(run.Identity.Version, "9.9");
        EXPECT_EQ(run.Identity.Note, "typed during the run");
    }
    identity.Note = "changed after";
    // Appending to a finished journal is seen by both readers, with the last record winning, while
    // the samples stay at 20.
    ASSERT_TRUE(AppendJournalIdentity(path, identity));
    const auto [listed, full] = Read(path);
    EXPECT_EQ(listed.Identity.Note, "changed after");
    EXPECT_EQ(full.Identity.Note, "changed after");
    EXPECT_EQ(full.Samples, 20);
    EXPECT_EQ(DescribeKeptRun(listed), "The run of 12 December 2025 at 16:11:07 (0.2 s, 20 samples) \u2014 changed after");
    {
        // Cleared: recorded too, or the last note written would come back.
        TRunIdentity cleared;
        ASSERT_TRUE(AppendJournalIdentity(path, cleared));
        const auto [listedAfter, fullAfter] = Read(path);
        EXPECT_EQ(listedAfter.Identity.Note, "");
        EXPECT_EQ(fullAfter.Identity.Note, "");
        ASSERT_TRUE(AppendJournalIdentity(path, identity));  // as it was, for what follows
    }
    // Appended identity records do not make the folder list the run more than once.
    ASSERT_EQ(ListKeptRuns(Folder().string()).size(), 1u);
}

TEST_F(JournalIdentity, ANoteDuringTheRunSurvivesACrashAndATornAppendIsCutAway)
{
    TRunIdentity identity = NewRunIdentity(1'765'536'067'000);
    std::string path;
    {
        TRunJournal journal;
        ASSERT_TRUE(journal.Begin(Folder().string(), Run.Settings, 5, *identity.StartMs, &identity));
        journal.Append(Run.AcqData, 10);
        identity.Note = "typed during the run";
        journal.SetIdentity(identity);
        // After appends of 10 and then 20, the readers report 20, not the sum.
        journal.Append(Run.AcqData, 20);
        path = journal.Path();
        // Read as a crash would leave it: no end chunk yet.
        const auto [listed, full] = Read(path);
        EXPECT_FALSE(full.Finished);
        EXPECT_EQ(full.Samples, 20);
        EXPECT_EQ(full.Identity.Note, "typed during the run");
        journal.Finish();
    }
    // An append cut short by a crash, then a later one: both readers see the later note.
    identity.Note = "B";
    ASSERT_TRUE(AppendJournalIdentity(path, identity));
    // These eight bytes are shaped like the start of a record but cut short; the next append must
    // still be found by both readers.
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string("\x03\x00\x00\x00torn", 8);
    identity.Note = "C";
    ASSERT_TRUE(AppendJournalIdentity(path, identity));
    const auto [listed, full] = Read(path);
    EXPECT_EQ(listed.Identity.Note, "C");
    EXPECT_EQ(full.Identity.Note, "C");
    // The torn bytes do not hide the end written by Finish.
    EXPECT_TRUE(full.Finished);
    EXPECT_EQ(full.Samples, 20);
}

TEST_F(JournalIdentity, ARunWithoutJournalGetsOneAndAnUnknownStartStaysUnknown)
{
    Run.Identity.Note = "older file";
    // A run that never had a journal is written out whole. Its identity has no start or offset,
    // and both stay absent when read back.
    const std::string path = WriteRunJournal(Folder().string(), Run);
    ASSERT_FALSE(path.empty());
    TDataArray back[6];
    const TKeptRun full = ReadKeptRun(path, &back);
    for (const TKeptRun& run : {ReadKeptRun(path), full}) {
        EXPECT_EQ(run.Samples, 21);
        EXPECT_EQ(run.SerialNumber, 5);
        EXPECT_FALSE(run.Identity.StartMs);
        EXPECT_FALSE(run.Identity.UtcOffsetMinutes);
        EXPECT_EQ(run.Identity.Note, "older file");
    }
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(back[k].Length(), 21);
        // Comparing all 21 doubles of each channel byte for byte shows the full read restores the
        // samples exactly.
        EXPECT_EQ(std::memcmp(back[k].Data(), Run.AcqData[k].Data(), sizeof(double) * 21), 0) << k;
    }
}

// A note changed after the run ended goes into the run's own journal when that one ended; a run with
// none, or with one a crash cut off, gets a whole new journal, and the cut one goes.
TEST_F(JournalIdentity, AChangedNoteIsKeptInTheRunsJournalOrInANewOne)
{
    enum class TKind { Ended, Cut, None };
    for (const TKind kind : {TKind::Ended, TKind::Cut, TKind::None}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind starts from an empty folder.
        fs::remove_all(Folder() / "velkora");
        const std::string folder = (Folder() / "velkora").string();
        Run.Identity = NewRunIdentity(1'765'536'067'000);
        Run.JournalPath.clear();
        if (kind != TKind::None) {
            TRunJournal journal;
            ASSERT_TRUE(journal.Begin(folder, Run.Settings, 5, *Run.Identity.StartMs, &Run.Identity));
            journal.Append(Run.AcqData, 21);
            journal.Finish();
            Run.JournalPath = journal.Path();
            if (kind == TKind::Cut)
                fs::resize_file(Run.JournalPath, fs::file_size(Run.JournalPath) - 1);  // its end torn
        }
        Run.Identity.Note = "named later";
        const std::string kept = KeepRunIdentity(folder, Run);
        ASSERT_FALSE(kept.empty());
        // Only an ended journal is reused; the cut and none cases get a new path.
        EXPECT_EQ(kept == Run.JournalPath, kind == TKind::Ended);
        const auto runs = ListKeptRuns(folder);
        ASSERT_EQ(runs.size(), 1u) << "the run is offered once";
        EXPECT_EQ(runs[0].Path, kept);
        const auto [listed, full] = Read(kept);
        for (const TKeptRun& run : {listed, full}) {
            EXPECT_TRUE(run.Finished);
            EXPECT_EQ(run.Samples, 21);
            EXPECT_EQ(run.Identity.StartMs, 1'765'536'067'000);
            EXPECT_EQ(run.Identity.Note, "named later");
        }
    }
}

TEST_F(JournalIdentity, AnOlderJournalHasItsStartAndNoOffset)
{
    TRunJournal plain;
    // Begin is called here without an identity.
    ASSERT_TRUE(plain.Begin(Folder().string(), Run.Settings, 5, 1'000'000));
    plain.Append(Run.AcqData, 3);
    plain.Finish();
    std::string bytes;
    {
        std::ifstream in(plain.Path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Its header's reserved bytes were 0.
    std::memset(bytes.data() + JournalFormat::OffsetUtcOffset, 0, 4);
    const uint32_t crc = JournalFormat::Crc(bytes.data(), JournalFormat::OffsetHeaderCrc);
    std::memcpy(bytes.data() + JournalFormat::OffsetHeaderCrc, &crc, 4);
    std::ofstream(plain.Path(), std::ios::binary | std::ios::trunc) << bytes;
    for (const TKeptRun& run : {Read(plain.Path()).first, Read(plain.Path()).second}) {
        EXPECT_EQ(run.Samples, 3);
        EXPECT_EQ(run.Identity.StartMs, 1'000'000);
        // A zero offset field reads back as no offset, while the start of 1000000 ms is kept.
        EXPECT_FALSE(run.Identity.UtcOffsetMinutes);
        EXPECT_TRUE(run.Identity.Note.empty());
    }
}
