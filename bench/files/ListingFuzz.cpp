// Lists and clears folders of mutated journals (built as journal_fuzz builds them), stray bytes named
// like journals and journals under other names, and checks: the listing offers only the folder's
// journals that hold samples, newest first, each as an open of the same file reads it; clearing never
// removes a file an open reads samples from, a file that does not start as a journal does, a file a
// minute old or less, or one not named as a journal; it does remove the old empty ones.
// Disagreements between the listing and an open are counted by input class, not failed: they are
// findings to report. Build it with the sanitizers (-DVELKORA_SANITIZE=ON -DVELKORA_BENCH=ON).
// Usage: listing_fuzz [iterations] [seed] [first iteration]
#include "FuzzInputs.h"

#include "app/JournalFormat.h"
#include "app/KeptRuns.h"
#include "platform/Errors.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace JournalFormat;

namespace {

// Classes beyond the journal mutations': as written, stray bytes, another name, and a file that had
// mutations of several classes (counted there alone, so that each class's own figure is its own).
enum { lcWritten = jcClasses, lcStray, lcRenamed, lcMixed, lcClasses };

const char* ClassName(int c)
{
    const char* const names[] = {"as written", "stray bytes", "other name", "several classes"};
    return c < jcClasses ? JournalClassNames[c] : names[c - jcClasses];
}

int ClassOf(unsigned classes)
{
    return (classes & (classes - 1)) != 0 ? lcMixed : std::countr_zero(classes);
}

struct TEntry {
    std::string Path, Bytes;
    unsigned Classes = 0;
    bool Journal = true;  // named *.vkj
    bool Young = false;   // written a moment ago: never cleared
    bool Opened = false;  // what an open reads, when it does
    TKeptRun Open;
};

std::vector<TEntry> RandomFolder(TRandom& random, const TScratch& scratch)
{
    std::vector<TEntry> entries(1 + random() % 4);
    for (std::size_t f = 0; f < entries.size(); ++f) {
        TEntry& e = entries[f];
        e.Path = scratch.File(std::to_string(f) + ".vkj");
        if (random() % 8 == 0) {  // the start of a journal, or not, then anything
            e.Bytes = std::string(Magic, random() % (sizeof Magic + 1)) + RandomBytes(random, random() % 80);
            e.Classes = 1u << lcStray;
            continue;
        }
        TJournal journal = RandomJournal(random);
        if (random() % 8)
            MutateJournal(journal, random);
        e.Bytes = journal.Bytes();
        e.Classes = journal.Classes ? journal.Classes : 1u << lcWritten;
        if (random() % 8 == 0) {
            const char* names[] = {".vkr", ".vkj.bak", "vkj", ".VKJ"};
            e.Path = scratch.File(std::to_string(f) + names[random() % 4]);
            e.Classes = 1u << lcRenamed;
            e.Journal = false;
        }
        e.Young = random() % 8 == 0;
    }
    return entries;
}

bool StartsAsJournal(const std::string& bytes)
{
    return std::memcmp(bytes.data(), Magic, std::min(bytes.size(), sizeof Magic)) == 0;
}

int64_t SortKey(const TKeptRun& run)
{
    return PlausibleStart(run.StartMs) ? run.StartMs : INT64_MIN;
}

struct TTally {
    long Files = 0, Listed = 0, Removed = 0, Disagreements = 0;
    long MoreListed = 0, FewerListed = 0, EndingDiffers = 0, IdentityDiffers = 0;  // the disagreements, by what differs
    long ByClass[lcClasses] = {}, DisagreeByClass[lcClasses] = {};
};

using TFaults = std::vector<std::string>;

void Fault(TFaults& faults, const TEntry& e, const std::string& why)
{
    faults.push_back(fs::path(e.Path).filename().string() + ": " + why);
}

std::string Classes(unsigned classes)
{
    std::string out;
    for (int c = 0; c < lcClasses; ++c)
        if (classes >> c & 1)
            out += std::string(out.empty() ? "" : ", ") + ClassName(c);
    return out;
}

void CheckListing(const std::vector<TEntry>& entries, const std::vector<TKeptRun>& runs, TFaults& faults, TTally& tally,
                  const std::string& input)
{
    for (std::size_t r = 1; r < runs.size(); ++r)
        if (std::pair(SortKey(runs[r - 1]), runs[r - 1].Path) <= std::pair(SortKey(runs[r]), runs[r].Path))
            faults.push_back("folder: the listing is not newest first");
    for (const TEntry& e : entries) {
        const auto listed = [&](const TKeptRun& run) { return run.Path == e.Path; };
        const auto it = std::find_if(runs.begin(), runs.end(), listed);
        if (it != runs.end()) {
            if (std::find_if(it + 1, runs.end(), listed) != runs.end())
                Fault(faults, e, "listed twice");
            if (!e.Journal)
                Fault(faults, e, "listed under a name no journal has");
            if (it->Samples <= 0 || DescribeKeptRun(*it).empty())
                Fault(faults, e, "listed with no sample");
            if (const std::string why = IdentityFault(it->Identity); !why.empty())
                Fault(faults, e, "listed with " + why);
        }
        if (!e.Journal)
            continue;
        // The listing offers the run an open reads, as the open reads it.
        const bool offered = e.Opened && e.Open.Samples > 0;
        if ((it != runs.end()) == offered && (!offered || (it->Samples == e.Open.Samples && it->Finished == e.Open.Finished &&
                                                           SameIdentity(it->Identity, e.Open.Identity))))
            continue;
        ++tally.DisagreeByClass[ClassOf(e.Classes)];
        const int32_t listedSamples = it != runs.end() ? it->Samples : 0, opened = e.Opened ? e.Open.Samples : 0;
        tally.MoreListed += listedSamples > opened;
        tally.FewerListed += listedSamples < opened;
        tally.EndingDiffers += listedSamples == opened && it->Finished != e.Open.Finished;
        tally.IdentityDiffers += listedSamples == opened && it->Finished == e.Open.Finished;
        // The listing skips the samples' checksums: it may count a samples chunk an open drops only
        // when one fails (its CRC, a count that lies, a kind read in the other layout).
        if (!(e.Classes & (1u << jcCrc | 1u << jcCount | 1u << jcKind | 1u << jcBytes)))
            Fault(faults, e, "listed otherwise than opened, every checksum holding");
        if (++tally.Disagreements <= 5)
            std::fprintf(stderr, "%s, %s (%s): listed %s %d samples%s, opened %s %d samples%s\n", input.c_str(),
                         fs::path(e.Path).filename().c_str(), Classes(e.Classes).c_str(), it != runs.end() ? "with" : "without",
                         it != runs.end() ? it->Samples : 0, it != runs.end() && it->Finished ? " (ended)" : "",
                         e.Opened ? "with" : "refused,", e.Open.Samples, e.Open.Finished ? " (ended)" : "");
    }
}

void CheckClearing(const std::vector<TEntry>& entries, const std::vector<TKeptRun>& runs, TFaults& faults, TTally& tally)
{
    for (const TEntry& e : entries) {
        std::error_code code;
        const bool gone = !fs::exists(e.Path, code);
        tally.Removed += gone;
        if (gone && e.Opened && e.Open.Samples > 0)
            Fault(faults, e, "cleared, and an open reads samples from it");
        if (gone && (!StartsAsJournal(e.Bytes) || e.Young || !e.Journal))
            Fault(faults, e, "cleared, and it is not an old journal");
        const bool listed = std::any_of(runs.begin(), runs.end(), [&](const TKeptRun& run) { return run.Path == e.Path; });
        const bool empty = (e.Opened && e.Open.Samples == 0 && !listed) || (e.Bytes.size() < HeaderSize && StartsAsJournal(e.Bytes));
        if (!gone && e.Journal && !e.Young && empty)
            Fault(faults, e, "an old empty journal left in place");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto [iterations, seed, first] = FuzzRunOf(argc, argv);
    const TScratch scratch;
    TTally tally;
    long failures = 0;
    std::map<std::string, long> faultCounts;  // what went wrong, how often
    const auto start = std::chrono::steady_clock::now();
    for (long i = first; i < first + iterations; ++i) {
        TRandom random(seed * 1'000'003 + static_cast<uint64_t>(i));  // each input on its own: seed and iteration rebuild it
        const std::string input = "seed " + std::to_string(seed) + " iteration " + std::to_string(i);
        std::vector<TEntry> entries = RandomFolder(random, scratch);
        const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
        for (TEntry& e : entries) {
            WriteFile(e.Path, e.Bytes);
            if (!e.Young)
                fs::last_write_time(e.Path, old);
            try {
                TDataArray channels[6];
                e.Open = ReadKeptRun(e.Path, &channels);
                e.Opened = true;
            } catch (const EInOutError&) {
            }
            ++tally.ByClass[ClassOf(e.Classes)];
        }
        tally.Files += static_cast<long>(entries.size());
        TFaults faults;
        const std::vector<TKeptRun> runs = ListKeptRuns(scratch.Folder());
        tally.Listed += static_cast<long>(runs.size());
        CheckListing(entries, runs, faults, tally, input);
        ClearEmptyJournals(scratch.Folder());
        CheckClearing(entries, runs, faults, tally);
        for (const std::string& why : faults) {
            ++faultCounts[why.substr(why.find(": ") + 2)];
            if (++failures <= 5) {
                std::fprintf(stderr, "%s, %s\n", input.c_str(), why.c_str());
                for (const TEntry& e : entries)
                    WriteFile("listing-fuzz-" + std::to_string(seed) + "-" + std::to_string(i) + "-" +
                                  fs::path(e.Path).filename().string(), e.Bytes);
            }
        }
        for (const TEntry& e : entries) {
            std::error_code code;
            fs::remove(e.Path, code);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld folders (%ld files) in %.1f s (%.0f folders/s): %ld runs listed, %ld files cleared; %ld wrong "
                "outcomes; %ld listing/open disagreements\n",
                iterations, tally.Files, seconds, static_cast<double>(iterations) / seconds, tally.Listed, tally.Removed,
                failures, tally.Disagreements);
    std::printf("  disagreements: %ld list more samples, %ld fewer, %ld the same but not the ending, %ld only another "
                "identity\n", tally.MoreListed, tally.FewerListed, tally.EndingDiffers, tally.IdentityDiffers);
    for (int c = 0; c < lcClasses; ++c)
        std::printf("  %-16s %8ld files, %8ld listed otherwise than opened\n", ClassName(c), tally.ByClass[c],
                    tally.DisagreeByClass[c]);
    for (const auto& [what, count] : faultCounts)
        std::printf("  wrong: %s: %ld\n", what.c_str(), count);
    return failures == 0 ? 0 : 1;
}
