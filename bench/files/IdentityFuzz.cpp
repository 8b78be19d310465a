// Feeds the measurement-file reader files whose blocks after the channels are built field by field
// (our identity blocks, other programs' blocks, stray bytes), one field changed at a time with the
// CRCs recomputed so the reader gets to the fields, now and then raw byte edits on top. Checks each
// outcome: a refusal (or "old format") leaves the run as it was; a load holds the channels exactly,
// an identity a reader may hand on, what ReadStoredIdentity reads, and survives a save and a read
// back unchanged; when every change is one whose effect is known, the identity is the blocks' before
// the first damaged one and the warning names what was left out.
// Build it with the sanitizers (-DVELKORA_SANITIZE=ON -DVELKORA_BENCH=ON).
// Usage: identity_fuzz [iterations] [seed] [first iteration]
#include "FuzzInputs.h"

#include "app/JournalFormat.h"
#include "app/Run.h"
#include "files/OpenSaveExport.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

class TQuietHost final : public TDialogHost {
public:
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrAbort; }
    void ShowError(const std::string&) override {}
    void SetScreenCursor(TCursor) override {}
};

enum TClass : int { icHeader, icFields, icCrc, icSize, icMarker, icCut, icStray, icBytes, icClasses };
const char* const ClassNames[icClasses] = {"header field", "identity fields", "block CRC", "block size",
                                           "marker/layout", "cut",             "stray bytes", "raw bytes"};

// What the reader says was left out, from its warning.
enum TLeftOut { loNothing, loOurs, loOther, loStray, loOutcomes };
const char* const LeftOutNames[loOutcomes] = {"nothing left out", "our block left out", "another's block left out",
                                              "stray bytes left out"};

TLeftOut LeftOut(const std::string& warning)
{
    if (warning.empty())
        return loNothing;
    if (warning.find("start time and note stored after the run") != std::string::npos)
        return loOurs;
    return warning.find("Another program's data") != std::string::npos ? loOther : loStray;
}

struct TBlock {
    std::string Marker = "VKID";
    uint32_t Layout = 1;
    std::string Payload;            // an identity block's: its fields' bytes
    TFields Fields;
    std::optional<uint32_t> Size;   // a length that lies
    bool BadCrc = false;
    bool Ours() const { return Marker == "VKID" && Layout == 1; }
    std::size_t Bytes() const { return 16 + Payload.size(); }
};

struct TFile {
    std::string Head;  // 44 bytes: version, point count, settings, serial
    std::vector<TSample> Points;
    std::vector<TBlock> Blocks;
    std::string Stray;
    std::size_t CutAt = SIZE_MAX;
    std::optional<std::string> Edited;
    unsigned Classes = 0;

    std::string Bytes() const
    {
        if (Edited)
            return *Edited;
        std::string out = Head;
        for (std::size_t k = 0; k < 6; ++k)
            for (const TSample& p : Points)
                Put(out, p[k]);
        for (const TBlock& b : Blocks) {
            const std::size_t start = out.size();
            out += b.Marker;
            Put(out, b.Layout);
            Put(out, b.Size.value_or(static_cast<uint32_t>(b.Payload.size())));
            out += b.Payload;
            Put(out, JournalFormat::Crc(out.data() + start, out.size() - start) ^ (b.BadCrc ? 1u : 0u));
        }
        out += Stray;
        if (out.size() > CutAt)
            out.resize(CutAt);
        return out;
    }
};

TBlock OurBlock(TFields fields)
{
    TBlock b;
    b.Payload = fields.Bytes;
    b.Fields = std::move(fields);
    return b;
}

TBlock OtherBlock(TRandom& random)
{
    TBlock b;
    switch (random() % 3) {
    case 0: b.Marker = "XTRA"; b.Layout = static_cast<uint32_t>(random() % 4); break;
    case 1: b.Marker = "VKID"; b.Layout = random() % 2 ? 0 : 2; break;  // ours in a layout we do not know
    default: b.Marker = RandomBytes(random, 4);
    }
    b.Payload = RandomBytes(random, random() % 40);
    return b;
}

TFile RandomFile(TRandom& random)
{
    TFile f;
    f.Points.resize(random() % 9);
    for (TSample& p : f.Points)
        for (double& v : p)
            v = RandomValue(random);
    if (!f.Points.empty() && random() % 4)
        f.Points.back() = {};  // the point a save writes after the samples
    Put(f.Head, random() % 4 ? int32_t{1} : static_cast<int32_t>(1 + random() % 100));
    Put(f.Head, static_cast<int32_t>(f.Points.size()));
    Put(f.Head, RandomSettings(random));
    Put(f.Head, static_cast<int32_t>(random()));
    for (std::size_t b = random() % 4; b > 0; --b)
        f.Blocks.push_back(random() % 3 ? OurBlock(RandomFields(random)) : OtherBlock(random));
    return f;
}

TBlock& SomeBlock(TFile& f, TRandom& random, bool ours)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < f.Blocks.size(); ++i)
        if (!ours || f.Blocks[i].Ours())
            found.push_back(i);
    if (!found.empty())
        return f.Blocks[found[random() % found.size()]];
    const std::size_t at = random() % (f.Blocks.size() + 1);
    f.Blocks.insert(f.Blocks.begin() + static_cast<std::ptrdiff_t>(at), OurBlock(RandomFields(random)));
    return f.Blocks[at];
}

void Mutate(TFile& f, TRandom& random)
{
    for (int m = random() % 4 ? 1 : 2; m > 0; --m) {
        const auto cls = static_cast<TClass>(random() % icBytes);
        f.Classes |= 1u << cls;
        switch (cls) {
        case icHeader: {
            const int32_t versions[] = {0, -5, INT32_MIN, 2, INT32_MAX}, counts[] = {-1, INT32_MIN, INT32_MAX, 1 << 26};
            TAcqSettings settings;
            switch (random() % 3) {
            case 0: std::memcpy(f.Head.data(), &versions[random() % 5], 4); break;
            case 1: std::memcpy(f.Head.data() + 4, &counts[random() % 4], 4); break;  // more points than any file here holds
            default:
                std::memcpy(&settings, f.Head.data() + 8, sizeof settings);
                SpoilSettings(settings, random);
                std::memcpy(f.Head.data() + 8, &settings, sizeof settings);
            }
            break;
        }
        case icFields: {
            TBlock& b = SomeBlock(f, random, true);
            b.Fields = RandomFields(random, true);
            b.Payload = b.Fields.Bytes;
            break;
        }
        case icCrc: SomeBlock(f, random, false).BadCrc = true; break;
        case icSize: SomeBlock(f, random, false).Size = 0x7FFFFFF0u + static_cast<uint32_t>(random() % 0x10000000); break;
        case icMarker: {
            TBlock& b = SomeBlock(f, random, true);
            if (random() % 2)
                b.Marker[random() % 4] ^= static_cast<char>(1 + random() % 255);
            else
                b.Layout = random() % 2 ? 0 : 2;
            break;
        }
        case icCut: {
            const std::size_t size = f.Bytes().size();
            if (random() % 2) {
                f.CutAt = random() % (size + 1);
            } else {  // at a block's edge, or a byte either side
                std::size_t edge = 44 + 48 * f.Points.size();
                for (std::size_t i = random() % (f.Blocks.size() + 1), k = 0; k < i; ++k)
                    edge += f.Blocks[k].Bytes();
                f.CutAt = edge + (random() % 3) - 1;
            }
            break;
        }
        default:  // a torn block that looks like ours, or bytes that look like nothing
            f.Stray = random() % 2 ? std::string("VKID\1\0\0\0", 8) + RandomBytes(random, random() % 8)
                                   : RandomBytes(random, 1 + random() % 15);
        }
    }
    if (random() % 6 == 0) {
        f.Classes |= 1u << icBytes;
        std::string bytes = f.Bytes();
        for (int e = 1 + static_cast<int>(random() % 4); e > 0; --e) {
            if (ByteEdit(bytes, random, static_cast<unsigned>(random() % 4)))
                continue;
            // A smaller point count: channel bytes read as blocks.
            if (bytes.size() >= 8 && !f.Points.empty()) {
                const auto n = static_cast<int32_t>(random() % f.Points.size());
                std::memcpy(bytes.data() + 4, &n, 4);
            }
        }
        f.Edited = bytes;
    }
}

enum TOutcome { oLoaded, oRefused, oOldFormat };

struct TExpected {
    TOutcome Outcome = oLoaded;
    TRunIdentity Identity;
    TLeftOut Left = loNothing;
};

// What the reader must make of a file whose changes are all known; none after raw byte edits.
std::optional<TExpected> Expected(const TFile& f)
{
    if (f.Edited)
        return std::nullopt;
    TExpected e;
    const std::string bytes = f.Bytes();
    int32_t version, n;
    std::memcpy(&version, f.Head.data(), 4);
    std::memcpy(&n, f.Head.data() + 4, 4);
    TAcqSettings settings;
    std::memcpy(&settings, f.Head.data() + 8, sizeof settings);
    if (bytes.size() >= 4 && version < 1)
        e.Outcome = oOldFormat;
    else if (bytes.size() < 44 || n < 0 || bytes.size() < MeasurementFileSize(static_cast<uint64_t>(n)) || !Usable(settings))
        e.Outcome = oRefused;
    if (e.Outcome != oLoaded)
        return e;
    // Blocks are taken in order up to the first that is not whole: a torn one, a length past the
    // end, a failed CRC, or fields of ours that cannot be read.
    std::size_t pos = MeasurementFileSize(f.Points.size());
    const auto looksOurs = [&](std::size_t at) {
        return bytes.size() - at >= 8 && std::memcmp(bytes.data() + at, "VKID\1\0\0\0", 8) == 0;
    };
    for (const TBlock& b : f.Blocks) {
        if (pos == bytes.size())
            return e;
        const std::size_t avail = bytes.size() - pos;
        const bool ours = looksOurs(pos);
        if (avail < 16 || b.Size.value_or(static_cast<uint32_t>(b.Payload.size())) > avail - 16) {
            e.Left = ours ? loOurs : loStray;
            return e;
        }
        if (b.BadCrc || (ours && !b.Fields.Valid)) {
            e.Left = ours ? loOurs : loOther;
            return e;
        }
        if (ours) {
            const std::string others = e.Identity.OtherBlocks;
            e.Identity = b.Fields.Read;
            e.Identity.OtherBlocks = others;
        } else {
            e.Identity.OtherBlocks += bytes.substr(pos, b.Bytes());
        }
        pos += b.Bytes();
    }
    if (pos < bytes.size())  // stray bytes, fewer than a block's frame
        e.Left = looksOurs(pos) ? loOurs : loStray;
    return e;
}

std::string Capture(const TRun& run)
{
    std::string s(reinterpret_cast<const char*>(&run.Settings), sizeof run.Settings);
    Put(s, run.SerialNumber);
    for (const auto& channel : run.AcqData) {
        Put(s, channel.Length());
        s.append(reinterpret_cast<const char*>(channel.Data()), 8 * static_cast<std::size_t>(channel.Length()));
    }
    const TRunIdentity& id = run.Identity;
    Put(s, id.StartMs.value_or(-1));
    Put(s, id.UtcOffsetMinutes.value_or(-1));
    for (const std::string* text : {&id.Version, &id.Note, &id.OtherFields, &id.OtherBlocks, &run.FileName})
        s += std::to_string(text->size()) + ":" + *text;
    return s + static_cast<char>(run.Origin) + static_cast<char>(run.Saved);
}

// What a complete load of these bytes must leave: every point, but a last one all +0.0.
bool LoadedExactly(const std::string& file, const TRun& run)
{
    int32_t n = 0;
    std::memcpy(&n, file.data() + 4, 4);
    if (n < 0 || static_cast<uint64_t>(file.size()) < MeasurementFileSize(static_cast<uint64_t>(n)))
        return false;
    if (std::memcmp(&run.Settings, file.data() + 8, 32) != 0 || std::memcmp(&run.SerialNumber, file.data() + 40, 4) != 0)
        return false;
    const auto at = [&](std::size_t k, int32_t i) {
        return file.data() + 44 + 8 * (k * static_cast<std::size_t>(n) + static_cast<std::size_t>(i));
    };
    bool slot = n > 0;
    for (std::size_t k = 0; k < 6 && slot; ++k) {
        double v;
        std::memcpy(&v, at(k, n - 1), 8);
        slot = v == 0 && !std::signbit(v);
    }
    const int32_t samples = n - (slot ? 1 : 0);
    if (run.Samples() != samples)
        return false;
    for (std::size_t k = 0; k < 6; ++k)
        if (samples > 0 && std::memcmp(run.AcqData[k].Data(), at(k, 0), 8 * static_cast<std::size_t>(samples)) != 0)
            return false;
    return true;
}

// What is wrong with a load: each fault found, none when nothing.
std::vector<std::string> Faults(const std::string& bytes, const TRun& run, const std::string& warning, const std::string& path,
                                const std::string& savedPath)
{
    std::vector<std::string> faults;
    if (!LoadedExactly(bytes, run))
        faults.push_back("the channels are not the file's");
    if (std::string why = IdentityFault(run.Identity); !why.empty())
        faults.push_back(std::move(why));
    if (!SameIdentity(ReadStoredIdentity(path), run.Identity))
        faults.push_back("ReadStoredIdentity differs from the load");
    if (warning.empty() != (LeftOut(warning) == loNothing))
        faults.push_back("a warning of no known kind");
    // Saved and read back: the same run, with nothing left out.
    WriteMeasurementFile(savedPath, run);
    TRun back;
    std::string again;
    if (ReadWriteMeasurementFile(savedPath, back, false, &again) != TReadOutcome::Loaded || !again.empty())
        faults.push_back("its save does not read back whole");
    if (!SameIdentity(back.Identity, run.Identity))
        faults.push_back("its save reads back another identity");
    const auto values = 8 * static_cast<std::size_t>(run.Samples());
    bool same = std::memcmp(&back.Settings, &run.Settings, sizeof run.Settings) == 0 && back.SerialNumber == run.SerialNumber &&
                back.Samples() == run.Samples();
    for (int k = 0; k < 6 && same; ++k)
        same = values == 0 || std::memcmp(back.AcqData[k].Data(), run.AcqData[k].Data(), values) == 0;
    if (!same)
        faults.push_back("its save reads back other settings or samples");
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    const auto [iterations, seed, first] = FuzzRunOf(argc, argv);
    TQuietHost host;
    SetDialogHost(&host);
    const TScratch scratch;
    const std::string path = scratch.File("run.vkr"), savedPath = scratch.File("saved.vkr");
    TRun run;
    long outcomes[3] = {}, left[loOutcomes] = {}, exact = 0, failures = 0;
    long byClass[icClasses] = {}, loadedByClass[icClasses] = {};
    std::map<std::string, long> faults;  // what went wrong, how often
    const auto start = std::chrono::steady_clock::now();
    for (long i = first; i < first + iterations; ++i) {
        TRandom random(seed * 1'000'003 + static_cast<uint64_t>(i));  // each input on its own: seed and iteration rebuild it
        TFile file = RandomFile(random);
        if (random() % 8)
            Mutate(file, random);
        const std::string bytes = file.Bytes();
        WriteFile(path, bytes);
        const std::optional<TExpected> expected = Expected(file);
        exact += expected.has_value();
        const std::string before = Capture(run);
        std::string warning;
        TOutcome outcome = oRefused;
        try {
            outcome = ReadWriteMeasurementFile(path, run, false, &warning) == TReadOutcome::Loaded ? oLoaded : oOldFormat;
        } catch (const EInOutError&) {
        }
        std::vector<std::string> wrong;
        if (outcome != oLoaded && Capture(run) != before)
            wrong.push_back("not loaded, and the run changed");
        if (expected && outcome != expected->Outcome)
            wrong.push_back("loaded, refused or old format where the file says otherwise");
        if (expected && outcome == oLoaded && !SameIdentity(run.Identity, expected->Identity))
            wrong.push_back("not the identity of the blocks before the first damaged one");
        if (expected && outcome == oLoaded && LeftOut(warning) != expected->Left)
            wrong.push_back("the warning names another loss than the file's");
        if (outcome == oLoaded) {
            for (std::string& why : Faults(bytes, run, warning, path, savedPath))
                wrong.push_back(std::move(why));
        } else {
            try {
                ReadStoredIdentity(path);
            } catch (const EInOutError&) {
            }
        }
        ++outcomes[outcome];
        if (outcome == oLoaded)
            ++left[LeftOut(warning)];
        for (int c = 0; c < icClasses; ++c) {
            byClass[c] += file.Classes >> c & 1;
            loadedByClass[c] += (file.Classes >> c & 1) && outcome == oLoaded;
        }
        for (const std::string& why : wrong)
            ++faults[why];
        if (!wrong.empty() && ++failures <= 5) {
            std::fprintf(stderr, "seed %llu iteration %ld: %s\n", static_cast<unsigned long long>(seed), i, wrong[0].c_str());
            WriteFile("identity-fuzz-" + std::to_string(seed) + "-" + std::to_string(i) + ".vkr", bytes);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld files in %.1f s (%.0f/s): %ld loaded, %ld refused as damaged, %ld old format; %ld checked against "
                "the blocks built; %ld inputs with a wrong outcome\n",
                iterations, seconds, static_cast<double>(iterations) / seconds, outcomes[oLoaded], outcomes[oRefused],
                outcomes[oOldFormat], exact, failures);
    for (int l = 0; l < loOutcomes; ++l)
        std::printf("  loaded, %-24s %8ld\n", LeftOutNames[l], left[l]);
    for (int c = 0; c < icClasses; ++c)
        std::printf("  %-16s %8ld inputs, %8ld loaded\n", ClassNames[c], byClass[c], loadedByClass[c]);
    for (const auto& [what, count] : faults)
        std::printf("  wrong: %s: %ld\n", what.c_str(), count);
    return failures == 0 ? 0 : 1;
}
