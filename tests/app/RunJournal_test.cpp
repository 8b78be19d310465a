/*
 * Tests the run journal that keeps an acquisition on disk as it is taken. A TRunJournal writes a
 * header, then one chunk of six channels of doubles per Append, then an end chunk on Finish.
 * ListKeptRuns, ReadKeptRun and IsRunJournal must read those samples back bit for bit, stop at the
 * first torn or damaged chunk, and refuse anything that is not a journal. Several cases rebuild
 * chunk bytes by hand with JournalFormat's sizes and Crc, so they depend on its layout: a head
 * holding kind, count and first index, then a payload, then a checksum over both. The file also
 * covers failing writes, pruning of the journal folder, the text naming a kept run, and the folder
 * chosen from the environment.
 */
#include "app/Acquisition.h"
#include "app/JournalFormat.h"
#include "app/KeptRuns.h"
#include "app/RunJournal.h"
#include "platform/Errors.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Shared data for the journal tests: six channels of 301 samples, one set of settings, and a
// scratch folder that each test writes its journals into.
class RunJournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every seventh sample has 1e300 subtracted, so comparisons use memcmp on the bits rather
        // than approximate equality.
        for (int k = 0; k < 6; ++k) {
            Channels[k].SetLength(301);
            for (int i = 0; i < 301; ++i)
                Channels[k][i] = (k + 1) * 0.1 + i * 1e-3 - (i % 7 == 0 ? 1e300 : 0);  // awkward bit patterns too
        }
        // The first value, 0.005, is the time step that the checks multiply by; for example, 301
        // samples read back as 300 × 0.005 = 1.5 of total time.
        Settings = {0.005, 1.5, 8.0f, 0x5A, {1, 2, 3}, 2000.0f, 0xA5, {4, 5, 6}};
    }

    // A run of 301 samples appended at three refreshes; left open as a crash would leave it.
    std::string WriteCutRun(TRunJournal& journal)
    {
        // Serial 1234 and start 1'000'000 ms are the values the reads are later checked against.
        EXPECT_TRUE(journal.Begin(Folder().string(), Settings, 1234, 1'000'000));
        // Append takes the running total, so the file gets chunks of 1, 50 and 250 samples; the
        // torn-tail test computes its offsets from these sizes.
        for (int count : {1, 51, 301})
            journal.Append(Channels, count);
        // Finish is not called, so the caller can test an unfinished journal or finish it itself.
        return journal.Path();
    }

    // Both sets must hold at least the given number of samples; the comparison is by bytes, so NaN
    // and huge values must match exactly.
    static void ExpectSamples(const TDataArray (&got)[6], const TDataArray (&want)[6], int samples)
    {
        for (int k = 0; k < 6; ++k) {
            ASSERT_EQ(got[k].Length(), samples);  // the samples alone: no point after them
            if (samples > 0) {  // an empty channel has no storage to compare
                EXPECT_EQ(std::memcmp(got[k].Data(), want[k].Data(), sizeof(double) * static_cast<size_t>(samples)), 0) << k;
            }
        }
    }

    TTestFolder Folder{"journal"};
    TDataArray Channels[6];
    TAcqSettings Settings{};
};

TEST_F(RunJournalTest, FinishedRunReadsBackBitForBitWithItsSettings)
{
    TRunJournal journal;
    const std::string path = WriteCutRun(journal);
    EXPECT_EQ(fs::path(path).extension(), ".vkj");
    // The run is listed only once Finish has run, which is checked after the next line.
    EXPECT_TRUE(ListKeptRuns(Folder().string()).empty()) << "a run still being taken is not offered";
    journal.Finish();
    EXPECT_TRUE(journal.Problem().empty());

    TDataArray back[6];
    const TKeptRun run = ReadKeptRun(path, &back);
    EXPECT_TRUE(run.Finished);
    EXPECT_EQ(run.Samples, 301);
    EXPECT_EQ(run.SerialNumber, 1234);
    EXPECT_EQ(run.StartMs, 1'000'000);
    TAcqSettings expected = Settings;
    // The reader sets the total time from the samples actually kept, (301 − 1) × step; every other
    // byte of the settings must come back unchanged.
    expected.AcqTotalTime = 300 * 0.005;
    EXPECT_EQ(std::memcmp(&run.Settings, &expected, sizeof expected), 0);
    ExpectSamples(back, Channels, 301);
    EXPECT_TRUE(IsRunJournal(path));

    const auto kept = ListKeptRuns(Folder().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Path, path);
    // Listed from its header and end chunk alone: what the full read says.
    const TKeptRun listed = ReadKeptRun(path);
    EXPECT_TRUE(listed.Finished);
    EXPECT_EQ(listed.Samples, run.Samples);
    EXPECT_EQ(listed.StartMs, run.StartMs);
    EXPECT_EQ(listed.SerialNumber, run.SerialNumber);
    EXPECT_EQ(std::memcmp(&listed.Settings, &run.Settings, sizeof run.Settings), 0);
    // An end chunk that claims more samples than the file holds is not believed: the file is read.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    using namespace JournalFormat;
    // The end chunk has no payload, so it is the last head plus checksum in the file.
    const size_t end = bytes.size() - ChunkHeadSize - ChunkCrcSize;
    const uint32_t claimed = 100000;
    // Offset 8 of the end chunk's head holds its sample count, the same field the chunk builder of
    // a later test fills with 51.
    std::memcpy(bytes.data() + end + 8, &claimed, 4);
    // Recomputing the checksum makes the chunk pass its own check, so only its false claim can
    // make the reader distrust it.
    const uint32_t crc = Crc(bytes.data() + end, ChunkHeadSize);
    std::memcpy(bytes.data() + end + ChunkHeadSize, &crc, 4);
    const std::string odd = (Folder() / "odd.bin").string();
    std::ofstream(odd, std::ios::binary) << bytes;
    // The count comes from the data chunks actually read, not from the end chunk's claim.
    EXPECT_EQ(ReadKeptRun(odd).Samples, 301);
    EXPECT_FALSE(ReadKeptRun(odd).Finished);  // its end does not follow its last chunk
}

TEST_F(RunJournalTest, TornOrDamagedTailIsDroppedNeverMisread)
{
    TRunJournal journal;
    const std::string path = WriteCutRun(journal);
    std::string whole;
    {
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    using namespace JournalFormat;
    // Each sample takes 48 bytes, six channels of 8; chunk1 and chunk2 are the offsets just past
    // the first chunk (1 sample) and the second (50).
    const size_t chunk1 = HeaderSize + ChunkHeadSize + 48 * 1 + ChunkCrcSize;
    const size_t chunk2 = chunk1 + ChunkHeadSize + 48 * 50 + ChunkCrcSize;
    // The third chunk holds the remaining 250 samples, which confirms the layout the case table
    // relies on.
    ASSERT_EQ(whole.size(), chunk2 + ChunkHeadSize + 48 * 250 + ChunkCrcSize);
    const struct {
        const char* name;
        size_t keep;      // bytes kept
        long flip;        // byte whose bits are inverted, -1 none
        int samples;      // -1: refused as no journal
    } cases[] = {
        {"header only", HeaderSize, -1, 0},
        {"cut in the first chunk's head", HeaderSize + 5, -1, 0},
        {"cut in the second chunk's values", chunk1 + 700, -1, 1},
        {"last checksum cut", whole.size() - 1, -1, 51},
        {"value damaged in the last chunk", whole.size(), static_cast<long>(chunk2 + 100), 51},
        {"count damaged in the second chunk", whole.size(), static_cast<long>(chunk1 + 4), 1},
        {"whole", whole.size(), -1, 301},
        {"cut in the header", 40, -1, -1},
        {"header damaged", whole.size(), 20, -1},
    };
    // For each case: keep the first keep bytes, invert one byte if asked, then expect the run cut
    // back to the last whole, valid chunk, or a throw when the header itself is lost.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = whole.substr(0, c.keep);
        if (c.flip >= 0)
            bytes[static_cast<size_t>(c.flip)] = static_cast<char>(~bytes[static_cast<size_t>(c.flip)]);
        const std::string copy = (Folder() / "copy.bin").string();
        // The same copy file is truncated and rewritten for each case, so no earlier case's bytes
        // remain.
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
        if (c.samples < 0) {
            EXPECT_THROW(ReadKeptRun(copy), std::exception);
            continue;
        }
        TDataArray back[6];
        const TKeptRun run = ReadKeptRun(copy, &back);
        // No case ends in an end chunk that follows its last data chunk, so none reads as
        // finished.
        EXPECT_FALSE(run.Finished);
        EXPECT_EQ(run.Samples, c.samples);
        ExpectSamples(back, Channels, c.samples);
        if (c.samples > 0) {
            // The total time follows the kept samples; for example, 51 samples give 50 × 0.005 =
            // 0.25.
            EXPECT_EQ(run.Settings.AcqTotalTime, (c.samples - 1) * 0.005);
        }
    }
}

TEST_F(RunJournalTest, OddJournalsAndOddFilesAreRefusedAtOnceAndNeverHideAnother)
{
    // A good run beside every kind of odd file: the listing offers it, whatever else lies there.
    TRunJournal good;
    // The one valid run, 11 samples from serial 7, which the listing must still offer at the end.
    good.Begin(Folder().string(), Settings, 7, 5'000);
    good.Append(Channels, 11);
    good.Finish();
    std::vector<std::string> refused;
    // NaN, zero, negative and infinite time steps are written normally, and all four journals must
    // be refused when read.
    for (const double step : {std::nan(""), 0.0, -0.005, double{INFINITY}}) {
        TAcqSettings odd = Settings;
        odd.AcqTimeStep = step;
        TRunJournal journal;
        journal.TrimFolder = false;
        journal.Begin(Folder().string(), odd, 8, 6'000);
        journal.Append(Channels, 11);
        journal.Finish();
        refused.push_back(journal.Path());
    }
    const fs::path fifo = Folder() / "fifo.vkj", link = Folder() / "link.vkj", huge = Folder() / "huge.vkj";
    // Opening a named pipe for reading blocks until a writer appears, so a reader that did not
    // refuse it first would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link points at the good run and is not in the refused list; the listing below must still
    // show that run only once, under its own path.
    fs::create_symlink(good.Path(), link);
    std::ofstream(huge) << "not a journal";
    fs::resize_file(huge, 6ull << 30);  // sparse: a header check reads 64 bytes of it, never 6 GB
    refused.insert(refused.end(), {fifo.string(), huge.string()});

    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        try {
            TDataArray back[6];
            ReadKeptRun(path, &back);
            ADD_FAILURE() << "read";
        } catch (const EInOutError& error) {
            // The error message must name the file it refused.
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(IsRunJournal(fifo.string()));
    const auto kept = ListKeptRuns(Folder().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Path, good.Path());
    // ClearEmptyJournals must leave the pipe, the link and the sparse file in place;
    // symlink_status checks the link itself without following it.
    ClearEmptyJournals(Folder().string());
    for (const fs::path& odd : {fifo, link, huge})
        EXPECT_TRUE(fs::exists(fs::symlink_status(odd))) << odd;
}

TEST_F(RunJournalTest, TheListingAndTheOpenAgreeOnEveryJournal)
{
    using namespace JournalFormat;
    // A finished run with a note, then variants of its bytes whose checksums all hold.
    TRunIdentity noted;
    noted.Note = "Pendulum";
    TRunJournal journal;
    // Start 1'700'000'000'000 ms with the note "Pendulum"; the two appends give chunks of 21 and
    // 30 samples.
    journal.Begin(Folder().string(), Settings, 3, 1'700'000'000'000, &noted);
    journal.Append(Channels, 21);
    journal.Append(Channels, 51);
    journal.Finish();
    std::string whole;
    {
        std::ifstream in(journal.Path(), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(journal.Path());
    // Builds one chunk as the tests expect the format: a 12-byte head of kind, count and first
    // index, then the payload, then a checksum over all of it.
    const auto chunk = [](uint32_t kind, uint32_t n, uint32_t first, const std::string& payload) {
        std::string out(12, '\0');
        std::memcpy(out.data(), &kind, 4);
        std::memcpy(out.data() + 4, &n, 4);
        std::memcpy(out.data() + 8, &first, 4);
        out += payload;
        const uint32_t crc = Crc(out.data(), out.size());
        out.append(reinterpret_cast<const char*>(&crc), 4);
        return out;
    };
    // An exact copy of the journal's end chunk for 51 samples, whose size cuts the file back to
    // body.
    const std::string end = chunk(KindEnd, 0, 51, "");
    const std::string body = whole.substr(0, whole.size() - end.size());  // up to its end chunk
    // An identity chunk holds its fields followed by their length in 4 bytes; its count is that
    // length and its first index 51.
    const auto identity = [&](const std::string& fields) {
        std::string payload = fields;
        const auto n = static_cast<uint32_t>(fields.size());
        payload.append(reinterpret_cast<const char*>(&n), 4);
        return chunk(KindIdentity, n, 51, payload);
    };
    // A field tagged tagStart, 8 bytes long, holding INT64_MAX as a start time that no clock
    // gives.
    int64_t never = INT64_MAX;
    std::string impossible(8, '\0');
    const uint32_t tagStart = 1, eight = 8;
    std::memcpy(impossible.data(), &tagStart, 4);
    std::memcpy(impossible.data() + 4, &eight, 4);
    impossible.append(reinterpret_cast<const char*>(&never), 8);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"whole", whole},
        {"an end claiming more samples than there are", body + chunk(KindEnd, 0, 60, "")},
        {"an end claiming fewer", body + chunk(KindEnd, 0, 40, "")},
        {"a note cleared after the run", whole + identity("") + end},
        {"an identity with an impossible start", whole + identity(impossible) + end},
        {"an identity torn after the end", whole + identity("").substr(0, 10)},
        {"no end", body},
        {"cut off, its last chunk's samples never on the disk", [&] {
             std::string torn = body;
             // Offset of the second data chunk: past the header and the first chunk of 21 samples.
             const std::size_t second = HeaderSize + ChunkHeadSize + 48 * 21 + ChunkCrcSize;
             // Zeroes the second chunk's 30 samples (48 × 30 bytes) and leaves its head and
             // checksum as they were.
             std::fill(torn.begin() + static_cast<std::ptrdiff_t>(second + ChunkHeadSize),
                       torn.begin() + static_cast<std::ptrdiff_t>(second + ChunkHeadSize + 48 * 30), '\0');
             return torn;
         }()},
    };
    // Each case gets a fresh folder holding only run.vkj, so the listing can show that one journal
    // alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Folder() / "agree";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string path = (folder / "run.vkj").string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        TDataArray back[6];
        const TKeptRun opened = ReadKeptRun(path, &back);
        const auto listed = ListKeptRuns(folder.string());
        ASSERT_EQ(listed.size(), 1u);
        // The listing and the full read must agree on count, finished state and note; the read
        // must also fill exactly that many samples.
        EXPECT_EQ(listed[0].Samples, opened.Samples);
        EXPECT_EQ(listed[0].Finished, opened.Finished);
        EXPECT_EQ(listed[0].Identity.Note, opened.Identity.Note);
        EXPECT_EQ(back[0].Length(), opened.Samples);
    }
}

TEST_F(RunJournalTest, WritingFailuresAreReportedOnceAndNeverThrow)
{
    std::ofstream(Folder() / "plain") << "x";
    const struct {
        const char* name;
        fs::path folder;
        rlim_t sizeLimit;  // a full disk, as the writes see it
    } cases[] = {
        {"folder is a file", Folder() / "plain", RLIM_INFINITY},
        {"folder inside a file", Folder() / "plain" / "velkora", RLIM_INFINITY},
        {"disk fills during the run", Folder() / "full", 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rlimit saved{};
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it
        // makes the write fail instead.
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.sizeLimit != RLIM_INFINITY) {
            rlimit small = saved;
            small.rlim_cur = c.sizeLimit;
            // At 4096 bytes and 48 bytes a sample, far fewer than 301 samples (14,448 bytes) can
            // reach the file.
            setrlimit(RLIMIT_FSIZE, &small);
        }
        TRunJournal journal;
        journal.Begin(c.folder.string(), Settings, 1, 0);
        // Seven appends, with running totals of 1, 51, 101 and so on up to 301, so the failure
        // comes partway through the run.
        for (int count = 1; count <= 301; count += 50)
            journal.Append(Channels, count);
        journal.Finish();
        // The limit and handler are restored before the checks, so a failing ASSERT cannot leave
        // them in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(journal.Problem().empty());
        // After a failure the journal reports a problem and is no longer active.
        EXPECT_FALSE(journal.Active());
        if (c.sizeLimit != RLIM_INFINITY) {
            // What reached the disk before it filled stays a readable, shorter run.
            const auto kept = ListKeptRuns(c.folder.string());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_GT(kept[0].Samples, 0);
            EXPECT_LT(kept[0].Samples, 301);
        }
    }
}

TEST_F(RunJournalTest, KeepsEveryUnsavedRunAndLeavesWhatItCannotRead)
{
    std::vector<std::string> paths;
    for (int run = 0; run < 8; ++run) {
        TRunJournal journal;
        // Serials 0 to 7 start at 0, 1000, … 7000 ms, so a higher serial is a newer run.
        journal.Begin(Folder().string(), Settings, run, 1000 * run);
        journal.Append(Channels, run == 7 ? 0 : 11);  // the newest took no sample
        if (run == 6)
            journal.MarkSaved();
        journal.Finish();
        paths.push_back(journal.Path());
    }
    TRunJournal going;
    going.Begin(Folder().string(), Settings, 99, 0);  // oldest, but another window is still taking it
    going.Append(Channels, 1);
    const fs::path oldJunk = Folder() / "old.vkj", newJunk = Folder() / "new.vkj";  // no header: a crash at its start
    const fs::path strange = Folder() / "strange.vkj", folder = Folder() / "folder.vkj";
    std::ofstream(oldJunk) << "VELK";
    std::ofstream(newJunk) << "VELK";  // or another window's, a moment before it locks it
    std::ofstream(strange) << "not a journal at all, and not ours to delete";
    fs::create_directory(folder);
    // Only oldJunk and strange are backdated by an hour; newJunk keeps its fresh time.
    for (const fs::path& old : {oldJunk, strange})
        fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Runs whose start no clock gives are listed as the oldest, and push nothing out.
    TRunJournal future;
    future.Begin(Folder().string(), Settings, 42, INT64_MAX);
    future.Append(Channels, 3);
    future.Finish();

    const auto kept = ListKeptRuns(Folder().string());
    std::vector<int32_t> serials;
    for (const auto& run : kept)
        serials.push_back(run.SerialNumber);
    // Newest first by start, serials 5 down to 0, then 42 with its impossible start; 6 and 7 have
    // left no journal, and the still-running 99 is not listed.
    EXPECT_EQ(serials, (std::vector<int32_t>{5, 4, 3, 2, 1, 0, 42}));
    EXPECT_FALSE(fs::exists(paths[6])) << "a saved run leaves no journal";
    EXPECT_FALSE(fs::exists(paths[7])) << "nor does a run without samples";
    EXPECT_TRUE(fs::exists(going.Path()));
    // The old headerless file is deleted, the fresh one is kept, and neither the foreign file nor
    // the directory is touched.
    EXPECT_FALSE(fs::exists(oldJunk));
    EXPECT_TRUE(fs::exists(newJunk));
    EXPECT_TRUE(fs::exists(strange));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(KeptRunText, NamesDateLengthAndPoints)
{
    // With TZ set to UTC, local time equals the UTC time built below.
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 10;
    t.tm_min = 42;
    // The extra 999 ms must not change the shown time, so it reads 10:42:00 and not 10:42:01.
    const int64_t start = static_cast<int64_t>(timegm(&t)) * 1000 + 999;
    const struct {
        int samples;
        double step;
        const char* text;
    } cases[] = {
        {40001, 0.005, "The run of 12 December 2026 at 10:42:00 (3 min 20 s, 40001 samples)"},
        {51, 0.01, "The run of 12 December 2026 at 10:42:00 (0.5 s, 51 samples)"},
        {11, 0.1, "The run of 12 December 2026 at 10:42:00 (1 s, 11 samples)"},
        {720001, 0.005, "The run of 12 December 2026 at 10:42:00 (1 h 0 min 0 s, 720001 samples)"},
        {1, 0.01, "The run of 12 December 2026 at 10:42:00 (0 s, 1 sample)"},
    };
    // Length is (samples − 1) × step; for example, 40000 × 0.005 = 200 s gives "3 min 20 s",
    // 720000 × 0.005 = 3600 s gives "1 h 0 min 0 s", and one sample gives "0 s" with "sample" in
    // the singular.
    for (const auto& c : cases) {
        TKeptRun run;
        run.StartMs = start;
        run.Samples = c.samples;
        run.Settings.AcqTimeStep = c.step;
        EXPECT_EQ(DescribeKeptRun(run), c.text);
    }
    EXPECT_EQ(LocalDateAndTime(start, true), "12 Dec 2026 10:42");  // the window title's form
}

TEST(JournalFolder, FollowsXdgStateHome)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    // An absolute XDG_STATE_HOME gets "velkora" appended; a relative one is ignored and the path
    // falls back to HOME/.local/state.
    setenv("XDG_STATE_HOME", "/tmp/state", 1);
    EXPECT_EQ(JournalFolder(), "/tmp/state/velkora");
    setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(JournalFolder(), "/home/u/.local/state/velkora");
    // The later tests' journals go nowhere near these.
    unsetenv("XDG_STATE_HOME");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
