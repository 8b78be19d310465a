#pragma once
// Inputs shared by the identity, journal and listing fuzzers: identity fields and journals built
// field by field, so that a mutation can change one field and recompute the checksums after it,
// and what a reader must make of them when every change is one whose effect is known.
#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/RunIdentity.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using TRandom = std::mt19937_64;
using TSample = std::array<double, 6>;

template <typename T>
void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string RandomBytes(TRandom& random, std::size_t size);

// A fuzzer's command line: [iterations (1,000,000)] [seed (1)] [first iteration (0)]; seed and
// iteration rebuild any one input.
struct TFuzzRun {
    long Iterations = 1'000'000;
    uint64_t Seed = 1;
    long First = 0;
};
TFuzzRun FuzzRunOf(int argc, char** argv);
// The edits every raw-bytes mutation shares: kind 0 flips a byte, 1 cuts the tail, 2 inserts up to
// 16 random bytes; false for any other kind (the caller's own).
bool ByteEdit(std::string& bytes, TRandom& random, unsigned kind);
// Doubles with awkward bit patterns among ordinary ones: NaN payloads, -0.0, denormals, infinities.
double RandomValue(TRandom& random);
// Usable settings (positive step and ranges), with random reserved bytes.
TAcqSettings RandomSettings(TRandom& random);
// Makes the step or a range hostile: 0, negative, NaN, infinite, denormal or huge (the last two usable).
void SpoilSettings(TAcqSettings& settings, TRandom& random);
bool Usable(const TAcqSettings& settings);

// Tagged identity fields as a file may hold them: known tags in any order and repeated, unknown
// ones, notes with control, bidirectional and malformed bytes; with broken, one field a reader
// must refuse (an overrun, a wrong size, an impossible start or offset, a torn field head).
struct TFields {
    std::string Bytes;
    bool Valid = true;
    TRunIdentity Read;  // what a reader takes from them when valid
};
TFields RandomFields(TRandom& random, bool broken = false);

// Whether a read identity holds what a reader may hand on: a clean note, plausible start and offset,
// unknown fields and blocks made of whole items. Empty when it does, else what is wrong.
std::string IdentityFault(const TRunIdentity& identity);
bool SameIdentity(const TRunIdentity& a, const TRunIdentity& b);

// A run journal as chunks. Samples and end chunks share a layout (head, 48 × n bytes, CRC), so a
// kind changed between them is read as the other kind; an identity chunk read as one of those, or
// the reverse, fails its CRC.
struct TChunk {
    uint32_t Kind = 0, N = 0, First = 0;  // as written
    bool IdentityLayout = false;
    std::vector<TSample> Samples;         // a data chunk's values (N lies when it differs)
    TFields Fields;                       // an identity chunk's
    uint32_t Repeat = 0;                  // the identity chunk's repeated length
    bool BadCrc = false;
};

enum TJournalClass : int {
    jcHeader, jcKind, jcFirst, jcCount, jcCrc, jcIdentityLength, jcIdentityFields, jcOrder, jcCut, jcBytes, jcClasses
};
extern const char* const JournalClassNames[jcClasses];

struct TJournal {
    std::string Header;  // 64 bytes; its CRC is recomputed unless HeaderCrcBroken
    bool HeaderCrcBroken = false;
    std::vector<TChunk> Chunks;
    std::size_t CutAt = SIZE_MAX;        // the file ends there
    std::optional<std::string> Edited;  // the bytes after raw edits: the reader's outcome is then unknown
    unsigned Classes = 0;          // bit per TJournalClass applied

    std::string Bytes() const;
};

// A journal as the writer leaves it: ended or cut off, none to a few samples chunks, an identity
// chunk during the run, at its end and after a changed note.
TJournal RandomJournal(TRandom& random);
// One to three mutations, each one field changed and checksums recomputed but for the change that
// breaks one; now and then raw byte edits on top.
void MutateJournal(TJournal& journal, TRandom& random);

// What a full read of the journal must give; none when its bytes were edited raw (anything but a
// crash or a read the file cannot hold is then allowed).
struct TExpectedRun {
    bool Refused = false;
    int32_t Samples = 0;
    bool Finished = false;
    TRunIdentity Identity;
    uint64_t WholeBytes = 0;
    std::vector<TSample> Values;
};
std::optional<TExpectedRun> ExpectedRead(const TJournal& journal);

// The bytes as the writer builds them, for the self-check against it.
std::string JournalHeader(const TAcqSettings& settings, int32_t serial, int64_t startMs, int16_t offset, uint16_t given);
TChunk DataChunk(uint32_t kind, uint32_t first, std::vector<TSample> samples);
TChunk IdentityChunk(uint32_t first, TFields fields);

// A folder of this process's own, removed with what it holds.
class TScratch {
public:
    TScratch();
    ~TScratch();
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;
    const std::string& Folder() const { return Path; }
    std::string File(const std::string& name) const { return Path + "/" + name; }

private:
    std::string Path;
};

void WriteFile(const std::string& path, const std::string& bytes);
