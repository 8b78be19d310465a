/*
 * Builds random binary journals for fuzzing a journal reader, and predicts what a correct reader
 * must recover from each one. RandomJournal makes a structured TJournal: a header, then a sequence
 * of samples, identity and end chunks. MutateJournal damages it in one to three classes and
 * records each class as a bit in Classes. TJournal::Bytes renders the journal, recomputing its
 * checksums and applying any cut, unless raw edits have replaced the bytes outright. ExpectedRead
 * walks the same structure by the reader's rules and yields the refusal, identity, samples and
 * whole-byte length to compare against, or nothing once raw edits are made; IdentityFault checks
 * the rules a read identity must keep, and TScratch and WriteFile give the files a temporary home.
 */
#include "FuzzInputs.h"

#include "app/JournalFormat.h"
#include "platform/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace JournalFormat;

// Indexed by TJournalClass, so the order must follow that enumeration; MutateJournal sets bit `1u
// << class` in Classes, and these names describe those bits.
const char* const JournalClassNames[jcClasses] = {"header field", "chunk kind",      "chunk first",     "chunk count",
                                                  "chunk CRC",    "identity length", "identity fields", "chunk order",
                                                  "cut",          "raw bytes"};

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();

// Reads a T from any byte offset through memcpy, so unaligned header fields read correctly; the
// caller must keep offset + sizeof(T) within the string.
template <typename T>
T Get(const std::string& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Overwrites sizeof(T) bytes in place and never grows the string, so the offset must already lie
// sizeof(T) bytes before its end.
template <typename T>
void Set(std::string& bytes, std::size_t offset, const T& value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Chooses by random() modulo N, so every entry can come up and repeated entries weigh more, as in
// MutateJournal's {1, 1, 2, 3}.
template <typename T, std::size_t N>
T Pick(TRandom& random, const T (&values)[N])
{
    return values[random() % N];
}

// One identity field: a uint32 tag, a uint32 length, then the value. IdentityFault and the reader
// walk fields by this layout, stepping 8 + length.
std::string Field(uint32_t tag, const std::string& value)
{
    std::string out;
    Put(out, tag);
    Put(out, static_cast<uint32_t>(value.size()));
    return out + value;
}

// The value's bytes as they lie in memory, in host byte order, the way a field's fixed-size value
// is stored.
template <typename T>
std::string Raw(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Words, controls, bidirectional marks and malformed sequences; now and then past the note's limit,
// with spaces where the cut falls.
std::string RandomNote(TRandom& random)
{
    static const char* const pieces[] = {
        "Pendule", "groupe 3", " ", "  ", "\xc3\xa9t\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80",
        "\t", "\n", "\r", "\x01", "\x7f", "\xc2\x85", "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x80\xa8", "\xef\xbb\xbf",
        "\xff", "\xc0\xaf", "\x80", "\xe2\x82", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80"};
    std::string note;
    // One note in eight takes 150 to 299 pieces so as to probe the length limit; the rest take 0
    // to 9 pieces, so empty notes happen too.
    const std::size_t count = random() % 8 == 0 ? 150 + random() % 150 : random() % 10;
    for (std::size_t i = 0; i < count; ++i) {
        // One piece in sixteen becomes a single zero byte, appended as a char so that it really
        // lands in the string.
        if (random() % 16 == 0)
            note += '\0';  // not reachable through the table's C strings
        else
            note += Pick(random, pieces);
    }
    return note;
}

} // namespace

// Optional positional arguments give the iteration count, the seed and the first iteration; any
// absent argument leaves TFuzzRun's default. atol and strtoull turn text that is not a number into
// 0.
TFuzzRun FuzzRunOf(int argc, char** argv)
{
    TFuzzRun run;
    if (argc > 1)
        run.Iterations = std::atol(argv[1]);
    if (argc > 2)
        run.Seed = std::strtoull(argv[2], nullptr, 10);
    if (argc > 3)
        run.First = std::atol(argv[3]);
    return run;
}

// Each byte is the low byte of one random() draw.
std::string RandomBytes(TRandom& random, std::size_t size)
{
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

// Returns false for any kind above 2, so that RawEdits can add kinds of its own. Kind 0 XORs a
// nonzero mask into one byte, so that byte always changes; on empty input it does nothing but
// still returns true.
bool ByteEdit(std::string& bytes, TRandom& random, unsigned kind)
{
    switch (kind) {
    case 0:
        if (!bytes.empty())
            bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        return true;
    // Truncates to a length from 0 up to the whole size, so the bytes are sometimes left
    // unchanged.
    case 1: bytes.resize(random() % (bytes.size() + 1)); return true;
    // Inserts 1 to 16 random bytes at any position, the very end included.
    case 2: bytes.insert(random() % (bytes.size() + 1), RandomBytes(random, 1 + random() % 16)); return true;
    default: return false;
    }
}

// Two draws in eight are odd values. The other six are multiples of 1/64 from -31.25 to 31.25: 0
// gives (0 - 2000) / 64 = -31.25, and 4000 gives 31.25. Each is exact in a double, so values
// compare bit for bit after a round trip.
double RandomValue(TRandom& random)
{
    switch (random() % 8) {
    case 0: {
        const uint64_t bits = random();  // any pattern: NaN payloads, denormals
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    case 1: {
        // Includes both signed zeros, the smallest denormal and both infinities, so checks must
        // not treat -0.0 as 0.0 or NaN as equal to itself.
        const double special[] = {0.0, -0.0, 5e-324, -1e308, Inf, -Inf, NaN};
        return Pick(random, special);
    }
    default:
        return static_cast<double>(static_cast<int64_t>(random() % 4001) - 2000) / 64;
    }
}

// Every range and step chosen here is finite and positive, so Usable accepts the result; only
// SpoilSettings makes a header the reader may refuse.
TAcqSettings RandomSettings(TRandom& random)
{
    const double steps[] = {0.001, 0.005, 0.01, 0.1, 1.0};
    const float acc[] = {2, 4, 8, 16}, gyro[] = {250, 500, 1000, 2000};
    TAcqSettings s{};
    s.AcqTimeStep = Pick(random, steps);
    s.AcqTotalTime = static_cast<double>(random() % 600);
    s.AccRange = Pick(random, acc);
    s.GyroRange = Pick(random, gyro);
    s.Reserved1 = static_cast<uint8_t>(random());  // carried through, never read
    s.Reserved2 = static_cast<uint8_t>(random());
    s.Align1[0] = static_cast<uint8_t>(random());
    return s;
}

// Changes one field only. Not every choice is unusable: 5e-324, 1e308, 1e-45f and 3e38f are finite
// and positive and pass Usable. AcqTotalTime is not checked at all, so ExpectedRead still predicts
// a read for those.
void SpoilSettings(TAcqSettings& settings, TRandom& random)
{
    const double doubles[] = {0.0, -0.0, -0.01, NaN, Inf, -Inf, 5e-324, 1e308};
    const float floats[] = {0.0f, -0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1e-45f, 3e38f};
    switch (random() % 4) {
    case 0: settings.AcqTimeStep = Pick(random, doubles); break;
    case 1: settings.AccRange = Pick(random, floats); break;
    case 2: settings.GyroRange = Pick(random, floats); break;
    default: settings.AcqTotalTime = Pick(random, doubles);  // not checked: a stopped run recomputes it
    }
}

// NaN and the infinities fail isfinite, and both signed zeros fail v > 0; ExpectedRead refuses a
// header whenever this is false.
bool Usable(const TAcqSettings& settings)
{
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    return usable(settings.AcqTimeStep) && usable(settings.AccRange) && usable(settings.GyroRange);
}

// Builds zero to five fields, and in f.Read keeps what a reader should report. A later field with
// the same known tag overwrites the earlier one, so the last one wins. Unknown fields are kept
// whole, head included, in their order.
TFields RandomFields(TRandom& random, bool broken)
{
    TFields f;
    std::vector<std::string> fields;
    const std::size_t count = random() % 6;
    for (std::size_t i = 0; i < count; ++i) {
        switch (random() % 6) {
        case 0: {
            // The broken case below uses one value just below the first of these and one just
            // above the second.
            const int64_t starts[] = {-2'208'988'800'000, 253'402'300'799'999, 0, -1,
                                      1'700'000'000'000 + static_cast<int64_t>(random() % 400'000'000'000)};
            const int64_t start = Pick(random, starts);
            fields.push_back(Field(1, Raw(start)));
            f.Read.StartMs = start;
            break;
        }
        case 1: {
            // 2161 values, from -1080 to 1080; the broken case uses -1081 and 1081, one step
            // outside on each side.
            const int32_t offset = static_cast<int32_t>(random() % 2161) - 1080;
            fields.push_back(Field(2, Raw(offset)));
            f.Read.UtcOffsetMinutes = offset;
            break;
        }
        case 2: {
            // Half the versions are short numbered strings; the other half are 0 to 19 random
            // bytes, kept as they are read.
            const std::string version = random() % 2 ? "1.2." + std::to_string(random() % 10) : RandomBytes(random, random() % 20);
            fields.push_back(Field(3, version));
            f.Read.Version = version;
            break;
        }
        case 3:
        case 4: {
            // Tags 3 and 4 both lead here, so notes come twice as often as the other kinds. The
            // expected note is the cleaned one, not the bytes written.
            const std::string note = RandomNote(random);
            fields.push_back(Field(4, note));
            f.Read.Note = CleanNote(note);
            break;
        }
        default: {
            // None of these tags lies in 1 to 4, the known tags IdentityFault rejects among
            // unknown fields, so each lands in OtherFields.
            const uint32_t tags[] = {0, 5, 99, 0xFFFFFFFF, 1000 + static_cast<uint32_t>(random() % 1000)};
            fields.push_back(Field(Pick(random, tags), RandomBytes(random, random() % 30)));
            f.Read.OtherFields += fields.back();
        }
        }
    }
    // Cases 0 to 3 give a known tag a value of the wrong size or out of range, and they may go
    // anywhere among the fields. Cases 4 and up break the framing itself.
    if (broken) {
        f.Valid = false;
        std::string bad;
        bool last = false;  // an overrun or a torn head can only end the fields
        switch (random() % 6) {
        // None of these sizes is 8, the size of the int64 start; case 2 likewise avoids 4, the
        // size of the int32 offset.
        case 0: bad = Field(1, RandomBytes(random, Pick(random, {0u, 4u, 7u, 9u, 16u}))); break;
        case 1: bad = Field(1, Raw(Pick(random, {-2'208'988'800'001, 253'402'300'800'000, INT64_MIN, INT64_MAX}))); break;
        case 2: bad = Field(2, RandomBytes(random, Pick(random, {0u, 2u, 8u}))); break;
        case 3: bad = Field(2, Raw(Pick(random, {-1081, 1081, INT32_MIN, INT32_MAX}))); break;
        case 4: {
            const std::string value = RandomBytes(random, random() % 10);
            Put(bad, static_cast<uint32_t>(random() % 6));
            // The declared length exceeds the value by 1 to 3 bytes, so the field runs past the
            // end of the field bytes.
            Put(bad, static_cast<uint32_t>(value.size() + 1 + random() % 3));
            bad += value;
            last = true;
            break;
        }
        default:
            // 1 to 7 bytes are fewer than the 8 a field head needs, so they can only be a torn
            // tail.
            bad = RandomBytes(random, 1 + random() % 7);
            last = true;
        }
        // A framing fault must be last, since whatever followed it would be read as its value or
        // its head.
        fields.insert(last ? fields.end() : fields.begin() + static_cast<std::ptrdiff_t>(random() % (fields.size() + 1)), bad);
    }
    for (const std::string& field : fields)
        f.Bytes += field;
    return f;
}

// Returns the empty string when the identity keeps every rule; otherwise it returns a description
// of the first rule it breaks, in the order checked below.
std::string IdentityFault(const TRunIdentity& identity)
{
    // One line of at most NoteLimit code points, well-formed, no controls or bidirectional marks,
    // no outer spaces: the note as it is kept, which a save writes back unchanged.
    const std::string& note = identity.Note;
    std::size_t points = 0;
    // Decodes one code point per step, with NextCodePoint advancing i, and re-encodes it. Bytes
    // that differ from the re-encoding mean the input was not the well-formed encoding of that
    // code point. points counts code points, not bytes.
    for (std::size_t i = 0; i < note.size(); ++points) {
        const std::size_t at = i;
        const char32_t c = NextCodePoint(note, i);
        std::string again;
        AppendUtf8(again, c);
        if (note.compare(at, i - at, again) != 0)
            return "the note holds malformed UTF-8";
        // Rejects C0 controls, DEL and the C1 range, the bidirectional embeddings and overrides
        // U+202A to U+202E, the isolates U+2066 to U+2069, and the line and paragraph separators.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
            c == 0x2028 || c == 0x2029)
            return "the note holds a control character";
    }
    if (points > NoteLimit)
        return "the note is longer than its limit";
    if (!note.empty() && (note.front() == ' ' || note.back() == ' '))
        return "the note starts or ends with a space";
    // Cleaning must be idempotent, or a save and a reload would change the note.
    if (CleanNote(note) != note)
        return "the note changes when cleaned again";
    if (identity.StartMs && !PlausibleStart(*identity.StartMs))
        return "an impossible start";
    if (identity.UtcOffsetMinutes && !PlausibleUtcOffset(*identity.UtcOffsetMinutes))
        return "an impossible UTC offset";
    const std::string& fields = identity.OtherFields;
    for (std::size_t at = 0; at < fields.size();) {
        // A field of 8 + length bytes must fit in what remains. With 10 bytes left and a length of
        // 5, 10 - 8 = 2 < 5, so the field is torn.
        if (fields.size() - at < 8 || Get<uint32_t>(fields, at + 4) > fields.size() - at - 8)
            return "the unknown fields hold a torn field";
        if (const auto tag = Get<uint32_t>(fields, at); tag >= 1 && tag <= 4)
            return "the unknown fields hold a known one";
        at += 8 + Get<uint32_t>(fields, at + 4);
    }
    const std::string& blocks = identity.OtherBlocks;
    for (std::size_t at = 0; at < blocks.size();) {
        // A block is 16 bytes of head, the length at at + 8, the payload, then a CRC over
        // everything before it, so it spans 16 + length bytes.
        if (blocks.size() - at < 16 || Get<uint32_t>(blocks, at + 8) > blocks.size() - at - 16)
            return "the other blocks hold a torn block";
        const std::size_t crcAt = at + 12 + Get<uint32_t>(blocks, at + 8);
        if (Get<uint32_t>(blocks, crcAt) != Crc(blocks.data() + at, crcAt - at))
            return "the other blocks hold a damaged block";
        // An identity block in the newest layout should have been read as the identity, not kept
        // as an unknown block.
        if (std::memcmp(blocks.data() + at, "VKID", 4) == 0 && Get<uint32_t>(blocks, at + 4) == 1)
            return "the other blocks hold an identity block";
        at = crcAt + 4;
    }
    return "";
}

// Optionals compare equal when both are empty, so a missing start matches only a missing start.
bool SameIdentity(const TRunIdentity& a, const TRunIdentity& b)
{
    return a.StartMs == b.StartMs && a.UtcOffsetMinutes == b.UtcOffsetMinutes && a.Version == b.Version && a.Note == b.Note &&
           a.OtherFields == b.OtherFields && a.OtherBlocks == b.OtherBlocks;
}

// Lays out the magic, layout version, serial, settings, start, UTC offset and given flags, then a
// CRC over all of them. Bytes recomputes that CRC from Header, so later edits to Header stay
// covered unless HeaderCrcBroken is set.
std::string JournalHeader(const TAcqSettings& settings, int32_t serial, int64_t startMs, int16_t offset, uint16_t given)
{
    std::string header(Magic, sizeof Magic);
    Put(header, LayoutVersion);
    Put(header, serial);
    Put(header, settings);
    Put(header, startMs);
    Put(header, offset);
    Put(header, given);
    Put(header, Crc(header.data(), header.size()));
    return header;
}

// N starts equal to the sample count; mutations may change N alone, leaving the samples as they
// were.
TChunk DataChunk(uint32_t kind, uint32_t first, std::vector<TSample> samples)
{
    TChunk c;
    c.Kind = kind;
    c.N = static_cast<uint32_t>(samples.size());
    c.First = first;
    c.Samples = std::move(samples);
    return c;
}

TChunk IdentityChunk(uint32_t first, TFields fields)
{
    TChunk c;
    c.Kind = KindIdentity;
    // Both the head's count and the trailing repeat start as the field byte length;
    // jcIdentityLength makes them lie.
    c.N = c.Repeat = static_cast<uint32_t>(fields.Bytes.size());
    c.First = first;
    c.IdentityLayout = true;
    c.Fields = std::move(fields);
    return c;
}

namespace {

// The size comes from the content, not from N: 48 bytes per sample are six doubles. An identity
// chunk with 20 field bytes takes ChunkHeadSize + 24 + ChunkCrcSize, so a lying N does not change
// it.
std::size_t ChunkSize(const TChunk& c)
{
    return ChunkHeadSize + (c.IdentityLayout ? c.Fields.Bytes.size() + 4 : 48 * c.Samples.size()) + ChunkCrcSize;
}

std::vector<TSample> RandomSamples(TRandom& random, std::size_t n)
{
    std::vector<TSample> samples(n);
    for (TSample& s : samples)
        for (double& v : s)
            v = RandomValue(random);
    return samples;
}

// Samples the chunks before index `before` hold, as written.
uint32_t SamplesBefore(const TJournal& j, std::size_t before)
{
    // Counts the samples each chunk really holds, not its N, and skips chunks in the identity
    // layout even when their Kind has been changed.
    uint32_t n = 0;
    for (std::size_t i = 0; i < before && i < j.Chunks.size(); ++i)
        if (!j.Chunks[i].IdentityLayout && j.Chunks[i].Kind == KindSamples)
            n += static_cast<uint32_t>(j.Chunks[i].Samples.size());
    return n;
}

// An identity chunk of the journal, one put in after its last samples chunk when it has none.
TChunk& SomeIdentityChunk(TJournal& j, TRandom& random)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < j.Chunks.size(); ++i)
        if (j.Chunks[i].IdentityLayout)
            found.push_back(i);
    if (!found.empty())
        return j.Chunks[found[random() % found.size()]];
    // at ends just after the last chunk of kind KindSamples, or at 0 when there is none. The new
    // chunk's First is the sample count before it, so it stays in sequence.
    std::size_t at = 0;
    for (std::size_t i = 0; i < j.Chunks.size(); ++i)
        if (j.Chunks[i].Kind == KindSamples)
            at = i + 1;
    j.Chunks.insert(j.Chunks.begin() + static_cast<std::ptrdiff_t>(at), IdentityChunk(SamplesBefore(j, at), RandomFields(random)));
    // The insert may move the vector's elements, so no pointer taken into Chunks before the call
    // may be used after it.
    return j.Chunks[at];
}

void RawEdits(TJournal& j, TRandom& random)
{
    // Renders the structured journal once; from here on Edited holds the bytes, Bytes returns them
    // unchanged and ExpectedRead gives no prediction.
    std::string bytes = j.Bytes();
    for (int e = 1 + static_cast<int>(random() % 4); e > 0; --e) {
        const auto kind = static_cast<unsigned>(random() % 5);
        if (ByteEdit(bytes, random, kind))
            continue;
        switch (kind) {
        case 3:
            if (!bytes.empty())
                bytes.erase(random() % bytes.size(), 1 + random() % 16);
            break;
        // random() % (size - 3) keeps the 4-byte write inside the string: with 4 bytes it can only
        // start at offset 0.
        default:  // a hostile count, index or length anywhere
            if (bytes.size() >= 4)
                Set(bytes, random() % (bytes.size() - 3), Pick(random, {0u, 1u, 2u, 3u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}));
        }
    }
    j.Edited = bytes;
}

} // namespace

std::string TJournal::Bytes() const
{
    // Raw edits win over everything else, the cut included, which RawEdits has already applied
    // when it rendered.
    if (Edited)
        return *Edited;
    std::string out = Header;
    // The header CRC covers the bytes before OffsetHeaderCrc. XOR with 0x10 breaks it on request,
    // and otherwise it is always valid for the current Header.
    Set(out, OffsetHeaderCrc, Crc(out.data(), OffsetHeaderCrc) ^ (HeaderCrcBroken ? 0x10u : 0u));
    for (const TChunk& c : Chunks) {
        const std::size_t start = out.size();
        Put(out, c.Kind);
        // N is written as stored, so a mutated count lies while the body keeps its real size.
        Put(out, c.N);
        Put(out, c.First);
        if (c.IdentityLayout) {
            out += c.Fields.Bytes;
            Put(out, c.Repeat);
        } else {
            // Written channel by channel: with two samples a and b, that is a[0], b[0], a[1],
            // b[1], and so on up to index 5.
            for (std::size_t k = 0; k < 6; ++k)
                for (const TSample& s : c.Samples)
                    Put(out, s[k]);
        }
        // Each chunk's CRC runs from its Kind to the end of its body; BadCrc flips one bit of it.
        Put(out, Crc(out.data() + start, out.size() - start) ^ (c.BadCrc ? 0x100u : 0u));
    }
    // Cuts only when CutAt is smaller than the output; a larger CutAt leaves the file whole.
    if (out.size() > CutAt)
        out.resize(CutAt);
    return out;
}

TJournal RandomJournal(TRandom& random)
{
    TJournal j;
    // Fifteen journals in sixteen get an ordinary start; the rest get extreme or boundary values.
    const int64_t start = random() % 16 ? 1'600'000'000'000 + static_cast<int64_t>(random() % 300'000'000'000)
                                        : Pick(random, {INT64_MIN, INT64_MAX, int64_t{-1}, int64_t{0}, int64_t{253'402'300'800'000}});
    // Seven in eight get an offset from -720 to 720 minutes; otherwise the cast keeps whatever a
    // random draw gives in the int16's range.
    const auto offset = static_cast<int16_t>(random() % 8 ? static_cast<int>(random() % 1561) - 720 : static_cast<int>(random()));
    // 0 to 3 covers every mix of two flag bits, which ExpectedRead tests as StartNotKnown and
    // OffsetGiven.
    const auto given = static_cast<uint16_t>(random() % 4);
    j.Header = JournalHeader(RandomSettings(random), static_cast<int32_t>(random()), start, offset, given);
    uint32_t samples = 0;
    const bool noteDuringRun = random() % 4 == 0;
    for (std::size_t c = random() % 5; c > 0; --c) {
        // One chunk in eight is empty; the rest hold 1 to 12 samples, each chunk's First being the
        // running count.
        const std::size_t n = random() % 8 == 0 ? 0 : 1 + random() % 12;
        j.Chunks.push_back(DataChunk(KindSamples, samples, RandomSamples(random, n)));
        samples += static_cast<uint32_t>(n);
        // c counts down, so c == 1 puts the note after the last samples chunk, at the running
        // sample count.
        if (noteDuringRun && c == 1)
            j.Chunks.push_back(IdentityChunk(samples, RandomFields(random)));
    }
    // One journal in four has no end chunk, like a run cut off while it was being taken.
    if (random() % 4 == 0)
        return j;  // cut off while being taken
    // Two journals in three end once; the rest end twice, each ending maybe preceded by an
    // identity chunk at the same sample count.
    for (int ending = random() % 3 ? 1 : 2; ending > 0; --ending) {  // a second: a note changed after the run
        if (random() % 3)
            j.Chunks.push_back(IdentityChunk(samples, RandomFields(random)));
        j.Chunks.push_back(DataChunk(KindEnd, samples, {}));
    }
    return j;
}

void MutateJournal(TJournal& j, TRandom& random)
{
    // One mutation is twice as likely as two or three.
    const int count = Pick(random, {1, 1, 2, 3});
    for (int m = 0; m < count; ++m) {
        // jcBytes is excluded here because it is applied below, as raw edits after the structured
        // ones.
        auto cls = static_cast<TJournalClass>(random() % jcBytes);
        // With no chunks, only the classes that can add chunks themselves keep their place; the
        // cut and every chunk-field class fall back to the header.
        if (j.Chunks.empty() && cls != jcIdentityLength && cls != jcIdentityFields && cls != jcOrder)
            cls = jcHeader;
        j.Classes |= 1u << cls;
        // Only the kind, first, count and CRC cases use c, and those are reached only when chunks
        // exist.
        TChunk* c = j.Chunks.empty() ? nullptr : &j.Chunks[random() % j.Chunks.size()];
        switch (cls) {
        case jcHeader:
            switch (random() % 7) {
            case 0: {
                // Read, spoiled and written back in place; Bytes recomputes the header CRC, so
                // only the reader's settings check can refuse it.
                auto settings = Get<TAcqSettings>(j.Header, OffsetSettings);
                SpoilSettings(settings, random);
                Set(j.Header, OffsetSettings, settings);
                break;
            }
            // Overwrites the uint32 right after the magic, which JournalHeader fills with
            // LayoutVersion.
            case 1: Set(j.Header, sizeof Magic, Pick(random, {0u, 2u, 0xFFFFFFFFu})); break;
            // The mask is nonzero, so the chosen magic byte always differs.
            case 2: j.Header[random() % sizeof Magic] ^= static_cast<char>(1 + random() % 255); break;
            case 3: Set(j.Header, OffsetStart, Pick(random, {INT64_MIN, INT64_MAX, int64_t{-2'208'988'800'001}, int64_t{0}})); break;
            // One uint32 write covers both the int16 offset and the uint16 flags that follow it.
            case 4: Set(j.Header, OffsetUtcOffset, static_cast<uint32_t>(random())); break;
            case 5: Set(j.Header, OffsetSerial, static_cast<int32_t>(random())); break;
            default: j.HeaderCrcBroken = true;
            }
            break;
        case jcKind: {
            const uint32_t kind = c->Kind;
            // Draws again until the kind differs, since the list holds the current kind too.
            while (c->Kind == kind)
                c->Kind = Pick(random, {0u, KindSamples, KindEnd, KindIdentity, 4u, 0xFFFFFFFFu});
            break;
        }
        case jcFirst:
            // Shifts First by 1 to 3, or by 2^31, which wraps within uint32.
            c->First += random() % 2 ? 1 + static_cast<uint32_t>(random() % 3) : 0x80000000u;
            break;
        case jcCount: {
            const uint32_t n = c->N;
            // Draws again until N differs; when n is 0, n - 1 wraps to 0xFFFFFFFF, which still
            // differs.
            while (c->N == n)
                c->N = Pick(random, {0u, n - 1, n + 1, 0x7FFFFFFFu, 0xFFFFFFFFu, 1u << 26});
            break;
        }
        case jcCrc: c->BadCrc = true; break;
        case jcIdentityLength: {
            TChunk& id = SomeIdentityChunk(j, random);
            // Adding 0xFFFFFFF0 wraps within uint32 to N - 16, a length shorter than the fields.
            const uint32_t lie = id.N + (random() % 2 ? 1 + static_cast<uint32_t>(random() % 4) : 0xFFFFFFF0u);
            if (random() % 2)
                id.Repeat = lie;  // the two lengths disagree
            else
                id.N = id.Repeat = lie;  // both lie alike
            break;
        }
        case jcIdentityFields: {
            TChunk& id = SomeIdentityChunk(j, random);
            // Broken field bytes with honest lengths, so only the field content fails.
            id.Fields = RandomFields(random, true);
            id.N = id.Repeat = static_cast<uint32_t>(id.Fields.Bytes.size());
            break;
        }
        case jcOrder: {
            const std::size_t at = j.Chunks.empty() ? 0 : random() % j.Chunks.size();
            switch (j.Chunks.empty() ? 0 : random() % 4) {
            case 0:  // one more samples chunk, after an end too (or in an empty journal)
                // The new chunk's First is the count after the chunk at at, so it is in sequence
                // at its place even when it follows an end.
                j.Chunks.insert(j.Chunks.begin() + static_cast<std::ptrdiff_t>(j.Chunks.empty() ? 0 : at + 1),
                                DataChunk(KindSamples, SamplesBefore(j, at + 1), RandomSamples(random, 1 + random() % 5)));
                break;
            case 1: j.Chunks.insert(j.Chunks.begin() + static_cast<std::ptrdiff_t>(at), j.Chunks[at]); break;
            // Removing a chunk breaks the sequence of First values for every later samples chunk.
            case 2: j.Chunks.erase(j.Chunks.begin() + static_cast<std::ptrdiff_t>(at)); break;
            default:
                if (at + 1 < j.Chunks.size())
                    std::swap(j.Chunks[at], j.Chunks[at + 1]);
            }
            break;
        }
        case jcCut: {
            // Chunk edges come from ChunkSize, which matches what Bytes writes, so an edge lands
            // on a real boundary.
            const std::size_t size = j.Bytes().size();
            if (random() % 2) {
                j.CutAt = random() % (size + 1);
            } else {  // at a chunk's edge, or a byte either side
                std::size_t edge = HeaderSize;
                for (std::size_t i = random() % (j.Chunks.size() + 1), k = 0; k < i; ++k)
                    edge += ChunkSize(j.Chunks[k]);
                // SIZE_MAX wraps the sum to one byte before the edge: with i = 0 the cut falls one
                // byte inside the header.
                j.CutAt = edge + Pick(random, {std::size_t{0}, std::size_t{1}, SIZE_MAX});  // SIZE_MAX: a byte before
            }
            break;
        }
        default: break;
        }
    }
    // One journal in six also gets raw byte edits, after which no prediction is made.
    if (random() % 6 == 0) {
        j.Classes |= 1u << jcBytes;
        RawEdits(j, random);
    }
}

std::optional<TExpectedRun> ExpectedRead(const TJournal& j)
{
    if (j.Edited)
        return std::nullopt;
    TExpectedRun e;
    const std::size_t size = j.Bytes().size();
    const std::string& h = j.Header;
    // A file cut shorter than the header, a wrong magic or version, a broken header CRC or
    // unusable settings all mean the reader refuses the file.
    if (size < HeaderSize || std::memcmp(h.data(), Magic, sizeof Magic) != 0 || Get<uint32_t>(h, sizeof Magic) != LayoutVersion ||
        j.HeaderCrcBroken || !Usable(Get<TAcqSettings>(h, OffsetSettings))) {
        e.Refused = true;
        return e;
    }
    const auto start = Get<int64_t>(h, OffsetStart);
    // Read from Header, not from the cut bytes; the size check above ensures these fields are all
    // present in the file.
    const auto offset = Get<int16_t>(h, OffsetUtcOffset);
    const auto given = Get<uint16_t>(h, OffsetUtcOffset + 2);
    // The start and the offset always come from the header, replacing any that the identity fields
    // carry; the other identity parts come from the chunk.
    const auto fromHeader = [&](TRunIdentity identity) {
        identity.StartMs.reset();
        identity.UtcOffsetMinutes.reset();
        // The start counts unless the StartNotKnown flag is set, and the offset counts only when
        // OffsetGiven is set; either must also be plausible.
        if (!(given & StartNotKnown) && PlausibleStart(start))
            identity.StartMs = start;
        if ((given & OffsetGiven) && PlausibleUtcOffset(offset))
            identity.UtcOffsetMinutes = offset;
        return identity;
    };
    e.Identity = fromHeader({});
    // The run holds every chunk up to the first that overruns the file, breaks the sequence or fails
    // its checksum; a kind read in the other layout, or a length that lies, fails its checksum.
    std::size_t pos = HeaderSize;
    const auto samples = [&] { return static_cast<uint32_t>(e.Samples); };
    for (const TChunk& c : j.Chunks) {
        // pos never exceeds size, since every chunk accepted so far fitted, so this subtraction
        // cannot wrap.
        if (ChunkSize(c) > size - pos)
            break;
        // Identity chunks are accepted after an end too, and a later one replaces the identity
        // read so far.
        if (c.Kind == KindIdentity && c.First == samples()) {
            if (!c.IdentityLayout || c.N != c.Fields.Bytes.size() || c.Repeat != c.N || c.BadCrc || !c.Fields.Valid)
                break;
            e.Identity = fromHeader(c.Fields.Read);
        } else if (((c.Kind == KindSamples && !e.Finished) || (c.Kind == KindEnd && c.N == 0)) && c.First == samples()) {
            if (c.IdentityLayout || c.N != c.Samples.size() || c.BadCrc)
                break;
            e.Finished = e.Finished || c.Kind == KindEnd;
            if (c.Kind == KindSamples) {
                e.Samples += static_cast<int32_t>(c.N);
                e.Values.insert(e.Values.end(), c.Samples.begin(), c.Samples.end());
            }
        } else {
            break;
        }
        pos += ChunkSize(c);
    }
    // WholeBytes counts the header and the accepted chunks; whatever follows is the tail a reader
    // leaves behind.
    e.WholeBytes = pos;
    return e;
}

TScratch::TScratch()
{
    // Prefers the memory-backed directory when it exists, so that fuzz files stay off the disk.
    std::string pattern = (fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string()) + "/velkora-fuzz-XXXXXX";
    // mkdtemp replaces XXXXXX in place and creates the directory; if that fails, the run stops
    // with exit code 2.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    Path = pattern;
}

TScratch::~TScratch()
{
    std::error_code code;
    // The error_code overload does not throw, so the destructor cannot throw.
    fs::remove_all(Path, code);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // A temporary stream, closed at the end of the statement, so the file is complete once
    // WriteFile returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
