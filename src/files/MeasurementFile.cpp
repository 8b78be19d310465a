/*
 * Reads and writes the measurement file: a 44-byte header holding the version, point count, raw
 * settings block and serial number, then six channels of n doubles each, then optional trailing
 * blocks. Write builds the whole file in memory and hands it to WriteFileAtomically. Read checks
 * size, count and settings through TInput before it fills a fresh TRun, which replaces the target
 * only at the end. ReadBlocks parses the trailing blocks for both Read and ReadStoredIdentity; it
 * keeps the identity block and copies other programs' blocks byte for byte, so a later Write puts
 * them back. The public entry points hold a TSeparatorScope of "." around each read or write.
 */
#include "files/OpenSaveExport.h"

#include "app/Global.h"
#include "app/JournalFormat.h"
#include "app/KeptRuns.h"
#include "app/Run.h"
#include "app/RunIdentity.h"
#include "files/FileWriting.h"
#include "platform/Dialogs.h"
#include "platform/Descriptor.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/Translate.h"

#include <cmath>
#include <cstring>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Put and Get copy integers and doubles as raw memory, so the file's byte order is the host's.
// Limiting builds to little-endian hosts keeps every file little-endian.
static_assert(std::endian::native == std::endian::little, "doubles are stored as they lie in memory");

namespace {

// Written as the file's first integer. Read treats any value below 1 as the old format and loads
// nothing.
constexpr int32_t FormatVersion = 1;
// The header's layout: version at 0, point count at 4, the settings block from 8 and the serial
// number at 40. The 44 in MeasurementFileSize is this same header.
constexpr std::size_t HeaderSize = 44;

// After the channels, blocks that readers stopping at the channels' end never see: a 4-byte marker,
// a layout version, the payload's length, the payload, and the CRC-32 of all before it in the block.
constexpr char IdentityMarker[4] = {'V', 'K', 'I', 'D'};
constexpr uint32_t IdentityLayout = 1;  // payload: the identity's tagged fields
// Marker, layout and length make up the 12-byte head. With the 4-byte CRC, the smallest possible
// block, one with an empty payload, is 16 bytes.
constexpr std::size_t BlockHeadSize = 12, BlockCrcSize = 4;

void Put(std::string& out, const void* data, std::size_t size)
{
    out.append(static_cast<const char*>(data), size);
}

// Copies through memcpy, so any offset works whatever its alignment. The caller keeps offset plus
// sizeof(T) within bytes.
template <typename T>
T Get(const std::string& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Lays out one identity block. For 10 bytes of fields it is 4 marker + 4 layout + 4 length + 10
// payload + 4 CRC = 26 bytes, and the CRC covers the first 22.
std::string IdentityBlock(const TRunIdentity& identity)
{
    const std::string fields = IdentityFields(identity);
    const auto size = static_cast<uint32_t>(fields.size());
    std::string block(IdentityMarker, sizeof IdentityMarker);
    Put(block, &IdentityLayout, 4);
    Put(block, &size, 4);
    block += fields;
    const uint32_t crc = JournalFormat::Crc(block.data(), block.size());
    Put(block, &crc, 4);
    return block;
}

// Takes the blocks after the channels: ours into identity, the others kept as bytes. Returns false
// at the first block that is not whole (identity then holds the blocks before it).
// What the blocks after the channels lost, when a block could not be read (it and all after it
// are left out).
enum class TLeftOut { Nothing, Ours, Other, Stray };

// Walks the blocks from the start of bytes. Each is accepted only when its head fits, its length
// stays inside bytes and its CRC matches. For a 20-byte tail holding one block of length 4, crcAt
// is 16 and at moves to 20, which ends the loop with Nothing. On failure, the kind returned
// depends on whether the block looked like ours, so the warning can say what was lost.
TLeftOut ReadBlocks(const std::string& bytes, TRunIdentity& identity, bool* oursRead = nullptr)
{
    for (std::size_t at = 0; at < bytes.size();) {
        // A block counts as ours only when at least 8 bytes remain, so the marker and layout reads
        // stay inside bytes. A different layout version makes it another program's block.
        const bool ours = bytes.size() - at >= 8 && std::memcmp(bytes.data() + at, IdentityMarker, 4) == 0 &&
                          Get<uint32_t>(bytes, at + 4) == IdentityLayout;
        if (bytes.size() - at < BlockHeadSize + BlockCrcSize)
            return ours ? TLeftOut::Ours : TLeftOut::Stray;
        const auto size = Get<uint32_t>(bytes, at + 8);
        // The subtraction cannot wrap, since the check above leaves at least 16 bytes from at. A
        // length reaching past the end means a cut-off or stray tail.
        if (size > bytes.size() - at - BlockHeadSize - BlockCrcSize)
            return ours ? TLeftOut::Ours : TLeftOut::Stray;
        const std::size_t crcAt = at + BlockHeadSize + size;
        if (Get<uint32_t>(bytes, crcAt) != JournalFormat::Crc(bytes.data() + at, crcAt - at))
            return ours ? TLeftOut::Ours : TLeftOut::Other;
        // A block whose CRC matches but whose fields do not parse still counts as a lost identity
        // block.
        if (ours && !ParseIdentityFields(bytes.substr(at + BlockHeadSize, size), identity))
            return TLeftOut::Ours;
        if (ours && oursRead)
            *oursRead = true;
        // Another program's block is kept whole (head, payload and CRC), so Write can append it
        // byte for byte.
        if (!ours)
            identity.OtherBlocks.append(bytes, at, crcAt + BlockCrcSize - at);
        at = crcAt + BlockCrcSize;
    }
    return TLeftOut::Nothing;
}

// Says what was left out, and never that the start time and note were lost when they are shown.
std::string LeftOutWarning(TLeftOut lost, bool identityRead, const std::string& fileName)
{
    // Chooses the wording by what was lost and by identityRead, so a damaged second identity block
    // never claims the start time and note are gone. TR_NOOP only marks the patterns; Tr
    // translates the chosen one and Arg puts the file name into %1.
    const char* pattern = "";
    switch (lost) {
    case TLeftOut::Nothing:
        return "";
    case TLeftOut::Ours:
        pattern = identityRead ? TR_NOOP("Measurement file", "A second start time and note stored after the run in %1 are "
                                                             "damaged and were left out; the run, its start time and note "
                                                             "were loaded whole.")
                               : TR_NOOP("Measurement file", "The start time and note stored after the run in %1 are damaged "
                                                             "and were left out; the run itself was loaded whole.");
        break;
    case TLeftOut::Other:
        pattern = identityRead ? TR_NOOP("Measurement file", "Another program's data stored after the run in %1 is damaged "
                                                             "and was left out; the run, its start time and note were "
                                                             "loaded whole.")
                               : TR_NOOP("Measurement file", "Another program's data stored after the run in %1 is damaged "
                                                             "and was left out; the run itself was loaded whole.");
        break;
    case TLeftOut::Stray:
        pattern = identityRead ? TR_NOOP("Measurement file", "Bytes after the run in %1 that form no readable block were "
                                                             "left out; the run, its start time and note were loaded whole.")
                               : TR_NOOP("Measurement file", "Bytes after the run in %1 that form no readable block were "
                                                             "left out; the run itself was loaded whole.");
        break;
    }
    return Arg(Tr("Measurement file", pattern), {fileName});
}

// The samples, then the point every file saved after a run holds after them (all +0.0).
void Write(const std::string& fileName, const TRun& run)
{
    // Each channel holds samples doubles followed by one +0.0 slot, so the stored count is samples
    // + 1. For example, 100 samples give n = 101 and, before any blocks, 44 + 48 × 101 = 4892
    // bytes.
    const int32_t samples = run.Samples();
    const int32_t n = samples + 1;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(MeasurementFileSize(static_cast<uint64_t>(n))));
    Put(bytes, &FormatVersion, 4);                      // format version
    Put(bytes, &n, 4);                                  // point count
    Put(bytes, &run.Settings, sizeof run.Settings);     // settings it was taken with, reserved bytes too
    Put(bytes, &run.SerialNumber, 4);                   // dongle serial number
    // Eight zero bytes are +0.0, the slot value EndsInSlot recognises when the file is read back.
    const std::string slot(sizeof(double), '\0');
    for (const auto& channel : run.AcqData) {
        Put(bytes, channel.Data(), sizeof(double) * static_cast<std::size_t>(samples));
        bytes += slot;
    }
    // A run with no identity gets no block: an older file saved again keeps its bytes.
    if (!run.Identity.Empty())
        bytes += IdentityBlock(run.Identity);
    // Other programs' blocks follow ours in the order they were read, so a file that is read and
    // saved again keeps them.
    bytes += run.Identity.OtherBlocks;
    WriteFileAtomically(fileName, bytes);
}

// A file open for reading; closed however the read ends.
class TInput {
public:
    // Opens name for reading and takes its size from fstat. If fstat fails, the descriptor is
    // closed and its error text reported, so a failure leaves no descriptor open and raises
    // EInOutError.
    explicit TInput(const std::string& name) : Name(name)
    {
        std::string why;
        Fd = OpenRegularFile(name, true, &why);
        struct stat info {};
        if (Fd >= 0 && ::fstat(Fd, &info) != 0) {
            why = std::strerror(errno);
            ::close(Fd);
            Fd = -1;
        }
        if (Fd < 0)
            throw EInOutError(Arg(Tr("Files", "Cannot open the file %1: %2."), {name, why}));
        Size = static_cast<uint64_t>(info.st_size);
    }
    // Fd is always open here, since the constructor throws whenever it cannot open or stat the
    // file.
    ~TInput() { ::close(Fd); }
    TInput(const TInput&) = delete;
    TInput& operator=(const TInput&) = delete;

    // Exactly size bytes from the current position.
    void Read(void* target, std::size_t size)
    {
        auto* p = static_cast<char*>(target);
        // read may return fewer bytes than asked, so the loop runs until size bytes arrive. It
        // retries calls interrupted by a signal and treats end of file (0) as an error, like any
        // failed read.
        while (size > 0) {
            const ssize_t got = ::read(Fd, p, size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                throw EInOutError(Arg(Tr("Files", "Cannot read the file %1."), {Name}));
            p += got;
            size -= static_cast<std::size_t>(got);
        }
    }
    void Seek(uint64_t offset)
    {
        if (::lseek(Fd, static_cast<off_t>(offset), SEEK_SET) < 0)
            throw EInOutError(Arg(Tr("Files", "Cannot read the file %1."), {Name}));
    }
    uint64_t Size = 0;

private:
    std::string Name;
    int Fd = -1;
};

// Rejects NaN, infinities, zero and negatives: 0.005 passes, while 0.0 and -1.0 do not.
bool UsableRange(double v)
{
    return std::isfinite(v) && v > 0;
}

// Every check that can fail runs before target is touched, and all reads go into locals, so an
// exception leaves the caller's run as it was.
TReadOutcome Read(const std::string& fileName, TRun& target, std::string* warning, int32_t* storedPoints)
{
    TInput file(fileName);
    if (file.Size < 4)
        throw EInOutError(
            Arg(Tr("Measurement file", "The file %1 is damaged: it is too short to be a measurement file."), {fileName}));
    std::string header(HeaderSize, '\0');
    // Reads up to 44 bytes; any unread part stays zero. The version is tested before the header
    // length, so a short file with a version below 1 is reported as the old format rather than as
    // damaged.
    file.Read(header.data(), std::min<uint64_t>(file.Size, HeaderSize));
    if (Get<int32_t>(header, 0) < 1) {
        // Whichever button the user picks, nothing is read.
        MessageDlg(LoadStr(65149), "", mtInformation, mbAbort | mbRetry | mbIgnore);
        return TReadOutcome::OldFormat;
    }
    if (file.Size < HeaderSize)
        throw EInOutError(Arg(Tr("Measurement file", "The file %1 is damaged: it ends inside its header."), {fileName}));
    const int32_t n = Get<int32_t>(header, 4);
    if (n < 0)
        throw EInOutError(Arg(Tr("Measurement file", "The file %1 is damaged: its point count is negative (%2)."),
                              {fileName, std::to_string(n)}));
    // Checked before any channel is sized, so a point count far beyond the file's length fails
    // here instead of allocating. For example, n = 1000 needs 48044 bytes.
    const uint64_t needed = MeasurementFileSize(static_cast<uint64_t>(n));
    if (file.Size < needed)
        throw EInOutError(Arg(Tr("Measurement file", "The file %1 is damaged: it holds %2 bytes where its %3 points need %4."),
                              {fileName, std::to_string(file.Size), std::to_string(n), std::to_string(needed)}));
    const auto settings = Get<TAcqSettings>(header, 8);
    if (!UsableRange(settings.AcqTimeStep) || !UsableRange(settings.AccRange) || !UsableRange(settings.GyroRange))
        throw EInOutError(
            Arg(Tr("Files", "The file %1 is damaged: its time step or ranges are not positive numbers."), {fileName}));
    // The channels go into a new run: the one on display stays whole until all are in.
    TRun run;
    // Reading continues right after the 44-byte header, one channel after another, each of n
    // doubles going straight into its storage.
    for (auto& channel : run.AcqData)
        file.Read(channel.SetLengthForOverwrite(n), 8 * static_cast<std::size_t>(n));
    // Everything past the channels is trailing blocks. A file of exactly the needed size gives an
    // empty string and no warning.
    std::string after(static_cast<std::size_t>(file.Size - needed), '\0');
    file.Read(after.data(), after.size());
    bool identityRead = false;
    const TLeftOut lost = ReadBlocks(after, run.Identity, &identityRead);
    if (lost != TLeftOut::Nothing && warning)
        *warning = LeftOutWarning(lost, identityRead, fileName);

    // The last point is dropped only when every channel ends in +0.0, the slot Write adds. A file
    // without a slot keeps all n points, and storedPoints still reports n either way.
    if (EndsInSlot(run))
        run.SetSamples(n - 1);
    run.Settings = settings;
    run.SerialNumber = Get<int32_t>(header, 40);
    run.Origin = TRunOrigin::File;
    run.FileName = fileName;
    run.Saved = true;
    if (storedPoints)
        *storedPoints = n;
    target = std::move(run);
    return TReadOutcome::Loaded;
}

} // namespace

// A .vkj journal goes through ReadKeptRun. Other names are read as measurement files, taking only
// the count from the header and then the tail.
TRunIdentity ReadStoredIdentity(const std::string& fileName)
{
    if (HasExtension(fileName, ".vkj"))
        return ReadKeptRun(fileName).Identity;
    TInput file(fileName);
    std::string header(8, '\0');
    TRunIdentity identity;
    if (file.Size < HeaderSize)
        return identity;
    file.Read(header.data(), header.size());
    const int32_t n = Get<int32_t>(header, 4);
    // std::max keeps a negative count from turning into a huge unsigned value before the n < 0
    // test rejects it.
    const uint64_t needed = MeasurementFileSize(static_cast<uint64_t>(std::max(n, 0)));
    // A file with no bytes after the channels (size equal to needed) has no blocks, so the empty
    // identity is returned without reading further.
    if (Get<int32_t>(header, 0) < 1 || n < 0 || file.Size <= needed)
        return identity;
    std::string after(static_cast<std::size_t>(file.Size - needed), '\0');
    file.Seek(needed);
    file.Read(after.data(), after.size());
    ReadBlocks(after, identity);  // what was whole before a damaged block, as an open takes it
    return identity;
}

// Tests the last sample of each channel. Because -0.0 compares equal to 0, signbit is what keeps a
// stored -0.0 from counting as the slot. A run with no samples never ends in a slot.
bool EndsInSlot(const TRun& run)
{
    const int32_t n = run.Samples();
    if (n < 1)
        return false;
    for (const auto& channel : run.AcqData) {
        const double v = channel[n - 1];
        if (v != 0 || std::signbit(v))
            return false;
    }
    return true;
}

TReadOutcome ReadWriteMeasurementFile(const std::string& fileName, TRun& run, bool write, std::string* warning,
                                      int32_t* storedPoints)
{
    // Writing always reports Loaded; only a read can return OldFormat.
    if (write) {
        WriteMeasurementFile(fileName, run);
        return TReadOutcome::Loaded;
    }
    const TSeparatorScope point(".");
    return Read(fileName, run, warning, storedPoints);
}

void WriteMeasurementFile(const std::string& fileName, const TRun& run)
{
    const TSeparatorScope point(".");
    Write(fileName, run);
}
