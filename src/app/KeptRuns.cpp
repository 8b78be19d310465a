#include "app/KeptRuns.h"

#include "app/JournalFormat.h"
#include "platform/Descriptor.h"
#include "platform/Errors.h"
#include "platform/Translate.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace JournalFormat;

namespace {

template <typename T>
T Get(const std::string& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

uint64_t FileSize(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

bool InUse(const std::string& path)
{
    const TDescriptor file(OpenRegularFile(path, false));
    return file.Get() >= 0 && ::flock(file.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// The folder's journals: regular files named *.vkj (a directory, a link or a FIFO of that name is
// no journal).
std::vector<std::string> Journals(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code code;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code type;
        if (it->path().extension() == Extension && it->symlink_status(type).type() == fs::file_type::regular)
            out.push_back(it->path().string());
    }
    return out;
}

// A step and ranges no clock or sensor gives: a damaged header, refused as a .vkr file's would be.
bool UsableSettings(const TAcqSettings& settings)
{
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    return usable(settings.AcqTimeStep) && usable(settings.AccRange) && usable(settings.GyroRange);
}

bool WholeHeader(const std::string& header)
{
    return header.size() >= HeaderSize && std::memcmp(header.data(), Magic, sizeof Magic) == 0 &&
           Get<uint32_t>(header, sizeof Magic) == LayoutVersion &&
           Get<uint32_t>(header, OffsetHeaderCrc) == Crc(header.data(), OffsetHeaderCrc);
}

// Exactly size bytes at offset, else false.
bool ReadAt(int fd, void* target, std::size_t size, off_t offset)
{
    auto* p = static_cast<char*>(target);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// What the header says of the run.
void ReadHeader(const std::string& header, TKeptRun& run)
{
    run.SerialNumber = Get<int32_t>(header, OffsetSerial);
    run.Settings = Get<TAcqSettings>(header, OffsetSettings);
    run.StartMs = Get<int64_t>(header, OffsetStart);
    const auto given = Get<uint16_t>(header, OffsetUtcOffset + 2);
    if (!(given & StartNotKnown) && PlausibleStart(run.StartMs))
        run.Identity.StartMs = run.StartMs;
    if ((given & OffsetGiven) && PlausibleUtcOffset(Get<int16_t>(header, OffsetUtcOffset)))
        run.Identity.UtcOffsetMinutes = Get<int16_t>(header, OffsetUtcOffset);
}

// Its identity chunk at pos (kind checked by the caller), when whole: the identity's fields are
// taken into run and the chunk's size returned; 0 when it is not whole.
std::size_t ReadIdentityChunk(const std::string& bytes, std::size_t pos, TKeptRun& run)
{
    const auto n = Get<uint32_t>(bytes, pos + 4);
    if (bytes.size() - pos < ChunkHeadSize + uint64_t{n} + 4 + ChunkCrcSize)
        return 0;
    const std::size_t crcAt = pos + ChunkHeadSize + n + 4;
    if (Get<uint32_t>(bytes, crcAt - 4) != n || Get<uint32_t>(bytes, crcAt) != Crc(bytes.data() + pos, crcAt - pos))
        return 0;
    TRunIdentity identity = run.Identity;
    if (!ParseIdentityFields(bytes.substr(pos + ChunkHeadSize, n), identity))
        return 0;
    identity.StartMs = run.Identity.StartMs;  // the header's
    identity.UtcOffsetMinutes = run.Identity.UtcOffsetMinutes;
    run.Identity = std::move(identity);
    return crcAt + ChunkCrcSize - pos;
}

// checkSamples false (a listing): every chunk is followed as a full read follows it, its samples'
// checksums apart, so that the listing and the open agree on samples, ending and note whenever the
// checksums hold, at a few bytes read per chunk.
TKeptRun ReadOpened(int fd, const std::string& path, TDataArray (*channels)[6], bool checkSamples = true)
{
    // The header first: a file that is no journal is refused before anything else of it is read.
    const uint64_t fileSize = FileSize(fd);
    std::string header(HeaderSize, '\0');
    if (fileSize < HeaderSize || !ReadAt(fd, header.data(), header.size(), 0) || !WholeHeader(header))
        throw EInOutError(Arg(Tr("Files", "The file %1 is not a readable run journal."), {path}));
    if (!UsableSettings(Get<TAcqSettings>(header, OffsetSettings)))
        throw EInOutError(Arg(Tr("Files", "The file %1 is damaged: its time step or ranges are not positive numbers."), {path}));
    TKeptRun run;
    run.Path = path;
    ReadHeader(header, run);

    // Chunk by chunk, read where it lies (a listing holds one block at a time, whatever the file's
    // size); the first that overruns the file, breaks the sequence or fails its checksum ends the run
    // there: it was being written when the program stopped.
    std::vector<std::pair<uint64_t, uint32_t>> chunks;  // payload offset, samples
    std::string block;
    uint64_t pos = HeaderSize;
    char head[ChunkHeadSize];
    while (fileSize - pos >= ChunkHeadSize + ChunkCrcSize && ReadAt(fd, head, sizeof head, static_cast<off_t>(pos))) {
        const std::string h(head, sizeof head);
        const auto kind = Get<uint32_t>(h, 0);
        const auto n = Get<uint32_t>(h, 4);
        const auto first = Get<uint32_t>(h, 8);
        if (kind == KindIdentity && first == static_cast<uint32_t>(run.Samples)) {
            const uint64_t size = ChunkHeadSize + uint64_t{n} + 4 + ChunkCrcSize;
            if (size > fileSize - pos)
                break;
            std::string chunk(static_cast<std::size_t>(size), '\0');
            if (!ReadAt(fd, chunk.data(), chunk.size(), static_cast<off_t>(pos)) || ReadIdentityChunk(chunk, 0, run) == 0)
                break;
            pos += size;
            continue;
        }
        // No samples after an end: a later identity and end may follow it.
        if ((kind != KindSamples && kind != KindEnd) || (kind == KindSamples && run.Finished) ||
            first != static_cast<uint32_t>(run.Samples) ||
            (kind == KindEnd && n != 0) || n > static_cast<uint32_t>(INT32_MAX - run.Samples - 1))
            break;
        const uint64_t size = ChunkHeadSize + uint64_t{48} * n;
        if (size + ChunkCrcSize > fileSize - pos)
            break;
        uint32_t crc = Crc(head, sizeof head);
        bool whole = true;
        for (uint64_t at = pos + ChunkHeadSize; at < pos + size && whole && (checkSamples || kind == KindEnd);) {
            const std::size_t part = static_cast<std::size_t>(std::min<uint64_t>(pos + size - at, 1 << 20));
            block.resize(part);
            whole = ReadAt(fd, block.data(), part, static_cast<off_t>(at));
            crc = Crc(block.data(), part, crc);
            at += part;
        }
        uint32_t stored = 0;
        if (!whole || !ReadAt(fd, &stored, 4, static_cast<off_t>(pos + size)) ||
            ((checkSamples || kind == KindEnd) && stored != crc))
            break;
        if (kind == KindEnd) {
            run.Finished = true;
            pos += size + ChunkCrcSize;
            continue;
        }
        chunks.emplace_back(pos + ChunkHeadSize, n);
        run.Samples += static_cast<int32_t>(n);
        pos += size + ChunkCrcSize;
    }
    run.WholeBytes = pos;
    if (run.Samples >= 1)
        run.Settings.AcqTotalTime = (run.Samples - 1) * run.Settings.AcqTimeStep;  // as a stopped run sets it
    if (channels) {
        std::array<double*, 6> out{};
        for (int k = 0; k < 6; ++k)
            out[static_cast<std::size_t>(k)] = (*channels)[k].SetLengthForOverwrite(run.Samples);
        for (const auto& [offset, n] : chunks)
            for (int k = 0; k < 6; ++k) {
                const std::size_t bytes = sizeof(double) * n;
                if (!ReadAt(fd, out[static_cast<std::size_t>(k)], bytes, static_cast<off_t>(offset + bytes * static_cast<std::size_t>(k))))
                    throw EInOutError(Arg(Tr("Files", "Cannot read the file %1."), {path}));
                out[static_cast<std::size_t>(k)] += n;
            }
    }
    return run;
}

} // namespace

TKeptRun ReadKeptRun(const std::string& path, TDataArray (*channels)[6])
{
    // A file the user names may be a link to one; the folder's own journals never are.
    std::string why;
    const TDescriptor file(OpenRegularFile(path, true, &why));
    if (file.Get() < 0)
        throw EInOutError(Arg(Tr("Files", "Cannot open the file %1: %2."), {path, why}));
    return ReadOpened(file.Get(), path, channels);
}

namespace {

// One of the folder's journals.
TKeptRun ReadInFolder(const std::string& path)
{
    std::string why;
    const TDescriptor file(OpenRegularFile(path, false, &why));
    if (file.Get() < 0)
        throw EInOutError(Arg(Tr("Files", "Cannot open the file %1: %2."), {path, why}));
    // A run cut off (a crash, a power cut) may hold a chunk whose bytes never reached the disk: its
    // samples are checked as the open checks them. An ended run was flushed before its end.
    TKeptRun run = ReadOpened(file.Get(), path, nullptr, false);
    return run.Finished ? run : ReadOpened(file.Get(), path, nullptr, true);
}

} // namespace

std::vector<TKeptRun> ListKeptRuns(const std::string& folder)
{
    std::vector<TKeptRun> runs;
    for (const std::string& path : Journals(folder)) {
        if (InUse(path))
            continue;
        try {
            TKeptRun run = ReadInFolder(path);
            if (run.Samples > 0)
                runs.push_back(std::move(run));
        } catch (const EInOutError&) {
            // damaged, or not ours: not offered, and left where it is
        }
    }
    // A start no clock gives sorts as the oldest, never as the newest.
    const auto start = [](const TKeptRun& run) { return PlausibleStart(run.StartMs) ? run.StartMs : INT64_MIN; };
    std::sort(runs.begin(), runs.end(), [&](const TKeptRun& a, const TKeptRun& b) {
        return start(a) != start(b) ? start(a) > start(b) : a.Path > b.Path;
    });
    return runs;
}

void ClearEmptyJournals(const std::string& folder)
{
    for (const std::string& path : Journals(folder)) {
        if (InUse(path))
            continue;
        // Another window may have created it an instant ago and not locked it yet.
        std::error_code code;
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(path, code);
        if (code || age <= std::chrono::minutes(1))
            continue;
        const TDescriptor file(OpenRegularFile(path, false));
        if (file.Get() < 0)
            continue;
        const uint64_t size = FileSize(file.Get());
        // Ours and empty: a start cut short inside the header we write, or a whole header and no
        // sample. Anything else, readable or not, is left where it is.
        std::string head(static_cast<std::size_t>(std::min<uint64_t>(size, HeaderSize)), '\0');
        if (!ReadAt(file.Get(), head.data(), head.size(), 0))
            continue;
        const bool cutInHeader = size < HeaderSize && std::memcmp(head.data(), Magic, std::min(head.size(), sizeof Magic)) == 0;
        bool empty = false;
        if (!cutInHeader && WholeHeader(head)) {
            try {
                empty = ReadInFolder(path).Samples == 0;
            } catch (const EInOutError&) {
            }
        }
        if (cutInHeader || empty)
            RemoveKeptRun(path);
    }
}

void RemoveKeptRun(const std::string& path)
{
    std::error_code code;
    fs::remove(path, code);
}

std::string LocalDateAndTime(int64_t ms, bool shortForm)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm t{};
    localtime_r(&seconds, &t);
    return DateAndTimeText(t, shortForm);
}

std::string RunLengthText(const TKeptRun& run)
{
    const double total = std::max(run.Samples - 1, 0) * run.Settings.AcqTimeStep;
    const long long tenths = std::llround(total * 10);
    if (tenths < 600 && tenths % 10 != 0)
        return Arg(Tr("Kept runs", "%1.%2 s"), {std::to_string(tenths / 10), std::to_string(tenths % 10)});
    const long long s = std::llround(total);
    const std::string hours = std::to_string(s / 3600), minutes = std::to_string(s / 60 % 60),
                      seconds = std::to_string(s % 60);
    if (s >= 3600)
        return Arg(Tr("Kept runs", "%1 h %2 min %3 s"), {hours, minutes, seconds});
    if (s >= 60)
        return Arg(Tr("Kept runs", "%1 min %2 s"), {minutes, seconds});
    return Arg(Tr("Kept runs", "%1 s"), {seconds});
}

std::string DescribeKeptRun(const TKeptRun& run)
{
    const std::string length = RunLengthText(run);
    TRunIdentity identity = run.Identity;
    identity.StartMs = PlausibleStart(run.StartMs) ? run.StartMs : 0;
    const std::string pattern = run.Samples == 1 ? Tr("Kept runs", "The run of %1 (%2, %3 sample)")
                                                 : Tr("Kept runs", "The run of %1 (%2, %3 samples)");
    const std::string text = Arg(pattern, {IdentityStartText(identity, false, true), length, std::to_string(run.Samples)});
    return identity.Note.empty() ? text : text + " \u2014 " + identity.Note;
}

bool IsRunJournal(const std::string& path)
{
    char head[sizeof Magic] = {};
    const TDescriptor file(OpenRegularFile(path, false));
    return file.Get() >= 0 && ReadAt(file.Get(), head, sizeof head, 0) && std::memcmp(head, Magic, sizeof Magic) == 0;
}
