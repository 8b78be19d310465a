// Feeds the journal reader journals built chunk by chunk, one field changed at a time with the
// checksums recomputed (so the reader gets past them), now and then raw byte edits on top, and checks
// each outcome: a refusal raises EInOutError and leaves the channels as they were; a read holds what
// the file can, its channels as long as its sample count, the same with and without channels, and,
// when every change is one whose effect is known, exactly the chunks before the first broken one.
// Build it with the sanitizers (-DVELKORA_SANITIZE=ON -DVELKORA_BENCH=ON).
// Usage: journal_fuzz [iterations] [seed] [first iteration]
#include "FuzzInputs.h"

#include "app/JournalFormat.h"
#include "app/KeptRuns.h"
#include "app/RunJournal.h"
#include "platform/Errors.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

using namespace JournalFormat;

namespace {

// Each channel's length, then its raw doubles, as one string. Comparing two of these catches any
// change bit for bit, including NaN payloads and -0.0 that == would miss.
std::string Channels(const TDataArray (&channels)[6])
{
    std::string out;
    for (const auto& channel : channels) {
        Put(out, channel.Length());
        out.append(reinterpret_cast<const char*>(channel.Data()), 8 * static_cast<std::size_t>(channel.Length()));
    }
    return out;
}

// The fields a read without channels must share with a full read. The channels are left out
// because the light read has none.
bool SameRead(const TKeptRun& a, const TKeptRun& b)
{
    return a.Samples == b.Samples && a.Finished == b.Finished && a.WholeBytes == b.WholeBytes && a.StartMs == b.StartMs &&
           a.SerialNumber == b.SerialNumber && std::memcmp(&a.Settings, &b.Settings, sizeof a.Settings) == 0 &&
           SameIdentity(a.Identity, b.Identity);
}

// What is wrong with a read of bytes, "" when nothing.
std::string Fault(const std::string& bytes, const TKeptRun& run, const TDataArray (&channels)[6], const TKeptRun& light,
                  const std::optional<TExpectedRun>& expected)
{
    // The checks run in order and only the first fault found is returned.
    for (const auto& channel : channels)
        if (channel.Length() != run.Samples)
            return "a channel's length is not the sample count";
    // The read must fit the file and hold the header plus 48 bytes per sample. For example, 3
    // samples need HeaderSize + 144 bytes. The uint64_t cast keeps a huge count from overflowing.
    if (run.Samples < 0 || run.WholeBytes > bytes.size() || HeaderSize + 48 * uint64_t(run.Samples) > run.WholeBytes)
        return "more samples or bytes than the file holds";
    // The settings a read must give are the header's, with AcqTotalTime derived from the samples.
    // For example, 7 samples at a step of 0.005 give 6 × 0.005 = 0.03. With no samples, the
    // header's value stands. Both are compared bytewise.
    TAcqSettings settings;
    std::memcpy(&settings, bytes.data() + OffsetSettings, sizeof settings);
    if (run.Samples >= 1)
        settings.AcqTotalTime = (run.Samples - 1) * settings.AcqTimeStep;
    int64_t start;
    std::memcpy(&start, bytes.data() + OffsetStart, 8);
    if (std::memcmp(&run.Settings, &settings, sizeof settings) != 0 || run.StartMs != start ||
        std::memcmp(&run.SerialNumber, bytes.data() + OffsetSerial, 4) != 0)
        return "the settings, start or serial number are not the header's";
    // A light read that was refused has Samples -1. Negative counts were already rejected above,
    // so that refusal always shows up here as a differing read.
    if (!SameRead(run, light))
        return "the read without channels differs from the full read";
    // After raw byte edits there is no expected outcome, so only the identity's plausibility is
    // checked.
    if (!expected)
        return IdentityFault(run.Identity);
    if (expected->Refused)
        return "read where it must be refused";
    if (run.Samples != expected->Samples || run.Finished != expected->Finished || run.WholeBytes != expected->WholeBytes)
        return "not the samples, ending or length of the chunks before the first broken one";
    if (!SameIdentity(run.Identity, expected->Identity))
        return "not the identity of the last whole identity chunk";
    // Every written value is compared bytewise, sample i of channel k against the built chunk's
    // value.
    for (std::size_t i = 0; i < expected->Values.size(); ++i)
        for (int k = 0; k < 6; ++k)
            if (std::memcmp(channels[k].Data() + i, &expected->Values[i][static_cast<std::size_t>(k)], 8) != 0)
                return "a value read is not the one written";
    return IdentityFault(run.Identity);
}

// The inputs' seeds are the writer's bytes: a journal written by TRunJournal must be what the
// fuzzer builds from the same run.
bool BuilderMatchesWriter(const TScratch& scratch)
{
    // Seven samples with value k - i/3.0, held both in the channels given to the writer and in the
    // samples given to the builder.
    TDataArray channels[6];
    std::vector<TSample> samples(7);
    for (int k = 0; k < 6; ++k) {
        channels[k].SetLength(7);
        for (int i = 0; i < 7; ++i)
            channels[k][i] = samples[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = k - i / 3.0;
    }
    // Nonzero reserved bytes make a header that drops or moves them fail the byte comparison.
    const TAcqSettings settings{0.005, 1.5, 8.0f, 0x5A, {1, 2, 3}, 2000.0f, 0xA5, {4, 5, 6}};
    TRunIdentity identity;
    identity.StartMs = 1'765'536'067'250;
    identity.UtcOffsetMinutes = 60;
    identity.Version = "fuzz";
    identity.Note = "during the run";
    TRunJournal journal;
    journal.TrimFolder = false;
    if (!journal.Begin(scratch.Folder(), settings, 77, *identity.StartMs, &identity))
        return false;
    const std::string path = journal.Path();
    // Writes samples 0–2, then an identity, then samples 3–6, then finishes. The chunk list built
    // below mirrors that order, each chunk tagged with the first sample index it follows.
    journal.Append(channels, 3);
    journal.SetIdentity(identity);
    journal.Append(channels, 7);
    journal.Finish();
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    std::remove(path.c_str());

    TJournal built;
    // The offset of 60 matches the identity's UtcOffsetMinutes.
    built.Header = JournalHeader(settings, 77, *identity.StartMs, 60, OffsetGiven);
    const TFields fields{IdentityFields(identity), true, identity};
    built.Chunks = {DataChunk(KindSamples, 0, {samples.begin(), samples.begin() + 3}), IdentityChunk(3, fields),
                    DataChunk(KindSamples, 3, {samples.begin() + 3, samples.end()}), IdentityChunk(7, fields),
                    DataChunk(KindEnd, 7, {})};
    return written == built.Bytes();
}

} // namespace

int main(int argc, char** argv)
{
    const auto [iterations, seed, first] = FuzzRunOf(argc, argv);
    const TScratch scratch;
    // Exit code 2 tells a builder that no longer matches the writer apart from fuzz failures,
    // which exit with 1.
    if (!BuilderMatchesWriter(scratch)) {
        std::fprintf(stderr, "the journals built here are not what TRunJournal writes\n");
        return 2;
    }
    const std::string path = scratch.File("run.vkj");
    TDataArray channels[6];
    long read = 0, finished = 0, withSamples = 0, withNote = 0, refused = 0, exact = 0, unchanged = 0, failures = 0;
    long byClass[jcClasses] = {}, refusedByClass[jcClasses] = {};
    std::map<std::string, long> faults;  // what went wrong, how often
    const auto start = std::chrono::steady_clock::now();
    for (long i = first; i < first + iterations; ++i) {
        // For example, seed 1 at iteration 5 gives the generator seed 1,000,008.
        TRandom random(seed * 1'000'003 + static_cast<uint64_t>(i));  // each input on its own: seed and iteration rebuild it
        TJournal journal = RandomJournal(random);
        // About one input in eight stays as the writer leaves it. Those are counted as unchanged,
        // since Classes stays 0.
        if (random() % 8)
            MutateJournal(journal, random);
        const std::string bytes = journal.Bytes();
        WriteFile(path, bytes);
        const std::optional<TExpectedRun> expected = ExpectedRead(journal);
        exact += expected.has_value();
        unchanged += journal.Classes == 0;
        // The channels carry over from the previous iteration's read. A refused read must leave
        // them exactly as that read left them.
        const std::string before = Channels(channels);
        std::string why;
        try {
            // The full read fills the channels. The read without them follows so the two can be
            // compared.
            const TKeptRun run = ReadKeptRun(path, &channels);
            ++read;
            finished += run.Finished;
            withSamples += run.Samples > 0;
            withNote += !run.Identity.Note.empty();
            TKeptRun light;
            try {
                light = ReadKeptRun(path);
            } catch (const EInOutError&) {
                light.Samples = -1;
            }
            why = Fault(bytes, run, channels, light, expected);
        } catch (const EInOutError&) {
            ++refused;
            // A change to the channels is reported first. Next comes a refusal of a journal whose
            // chunks say it must be read. Otherwise the read without channels must be refused too.
            if (Channels(channels) != before)
                why = "refused, and the channels changed";
            else if (expected && !expected->Refused)
                why = "refused where it must be read";
            else
                try {
                    ReadKeptRun(path);
                    why = "refused with channels, read without";
                } catch (const EInOutError&) {
                }
            // Refusals are tallied for every mutation class the input had, so one input can count
            // under several classes.
            for (int c = 0; c < jcClasses; ++c)
                refusedByClass[c] += journal.Classes >> c & 1;
        }
        for (int c = 0; c < jcClasses; ++c)
            byClass[c] += journal.Classes >> c & 1;
        if (!why.empty()) {
            ++faults[why];
            // Only the first five failures are printed. Each one's bytes are saved under a name
            // holding the seed and iteration, which rebuild it.
            if (++failures <= 5) {
                std::fprintf(stderr, "seed %llu iteration %ld: %s\n", static_cast<unsigned long long>(seed), i, why.c_str());
                WriteFile("journal-fuzz-" + std::to_string(seed) + "-" + std::to_string(i) + ".vkj", bytes);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Runs read minus runs finished gives the journals that were cut off.
    std::printf("%ld journals in %.1f s (%.0f/s): %ld read (%ld ended, %ld cut off; %ld with samples, %ld with a note), "
                "%ld refused; %ld as written, %ld checked against the chunks built; %ld wrong outcomes\n",
                iterations, seconds, static_cast<double>(iterations) / seconds, read, finished, read - finished, withSamples,
                withNote, refused, unchanged, exact, failures);
    for (int c = 0; c < jcClasses; ++c)
        std::printf("  %-16s %8ld inputs, %8ld refused\n", JournalClassNames[c], byClass[c], refusedByClass[c]);
    for (const auto& [what, count] : faults)
        std::printf("  wrong: %s: %ld\n", what.c_str(), count);
    // Nonzero when any input had a wrong outcome.
    return failures == 0 ? 0 : 1;
}
