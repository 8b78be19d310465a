#include "app/KeptRuns.h"

#include "app/JournalFormat.h"
#include "platform/Errors.h"

#include <algorithm>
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

std::string ReadWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw EInOutError("Cannot open the file " + path + (fd < 0 ? ": " + std::string(std::strerror(error)) : "") + ".");
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // a journal still growing or cut: what was read is what counts
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

bool InUse(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

std::vector<std::string> Journals(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code code;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        if (it->path().extension() == Extension)
            out.push_back(it->path().string());
    return out;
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

// The identity chunk just before the end chunk at `end`, found from its repeated length.
void ReadEndingIdentity(int fd, uint64_t end, TKeptRun& run)
{
    uint32_t n = 0;
    const uint64_t head = HeaderSize + ChunkHeadSize + 4 + ChunkCrcSize;
    if (end >= head && ReadAt(fd, &n, 4, static_cast<off_t>(end - ChunkCrcSize - 4)) && end - head >= n) {
        std::string chunk(ChunkHeadSize + n + 4 + ChunkCrcSize, '\0');
        if (ReadAt(fd, chunk.data(), chunk.size(), static_cast<off_t>(end - chunk.size())) &&
            Get<uint32_t>(chunk, 0) == KindIdentity)
            ReadIdentityChunk(chunk, 0, run);
    }
}

// A run that ended says so in its last chunk, which also holds its sample count: its header and
// that chunk are all a listing needs. Nothing for a run cut off (or anything odd): it is scanned.
bool ReadEndedRun(int fd, const std::string& path, TKeptRun& run)
{
    struct stat info {};
    std::string header(HeaderSize, '\0');
    std::string end(ChunkHeadSize + ChunkCrcSize, '\0');
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      static_cast<uint64_t>(info.st_size) >= HeaderSize + end.size() &&
                      ReadAt(fd, header.data(), header.size(), 0) &&
                      ReadAt(fd, end.data(), end.size(), info.st_size - static_cast<off_t>(end.size()));
    if (!read || std::memcmp(header.data(), Magic, sizeof Magic) != 0 ||
        Get<uint32_t>(header, sizeof Magic) != LayoutVersion ||
        Get<uint32_t>(header, OffsetHeaderCrc) != Crc(header.data(), OffsetHeaderCrc) ||
        Get<uint32_t>(end, 0) != KindEnd || Get<uint32_t>(end, 4) != 0 ||
        Get<uint32_t>(end, ChunkHeadSize) != Crc(end.data(), ChunkHeadSize))
        return false;
    const auto samples = Get<uint32_t>(end, 8);
    // Its samples must fit in the file before that chunk.
    if (samples > static_cast<uint32_t>(INT32_MAX - 1) ||
        HeaderSize + uint64_t{48} * samples + end.size() > static_cast<uint64_t>(info.st_size))
        return false;
    run.Path = path;
    ReadHeader(header, run);
    run.Samples = static_cast<int32_t>(samples);
    run.Finished = true;
    if (run.Samples >= 1)
        run.Settings.AcqTotalTime = (run.Samples - 1) * run.Settings.AcqTimeStep;
    ReadEndingIdentity(fd, static_cast<uint64_t>(info.st_size) - end.size(), run);
    run.WholeBytes = static_cast<uint64_t>(info.st_size);
    return true;
}

bool ReadEndedRun(const std::string& path, TKeptRun& run)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool read = ReadEndedRun(fd, path, run);
    ::close(fd);
    return read;
}

} // namespace

TKeptRun ReadKeptRun(const std::string& path, TDataArray (*channels)[6])
{
    if (TKeptRun ended; !channels && ReadEndedRun(path, ended))
        return ended;
    const std::string bytes = ReadWhole(path);
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0 ||
        Get<uint32_t>(bytes, sizeof Magic) != LayoutVersion ||
        Get<uint32_t>(bytes, OffsetHeaderCrc) != Crc(bytes.data(), OffsetHeaderCrc))
        throw EInOutError("The file " + path + " is not a readable run journal.");
    TKeptRun run;
    run.Path = path;
    ReadHeader(bytes, run);

    // Chunk by chunk; the first that overruns the file, breaks the sequence or fails its checksum
    // ends the run there: it was being written when the program stopped.
    std::vector<std::pair<std::size_t, uint32_t>> chunks;  // payload offset, samples
    std::size_t pos = HeaderSize;
    while (bytes.size() - pos >= ChunkHeadSize + ChunkCrcSize) {
        const auto kind = Get<uint32_t>(bytes, pos);
        const auto n = Get<uint32_t>(bytes, pos + 4);
        const auto first = Get<uint32_t>(bytes, pos + 8);
        if (kind == KindIdentity && first == static_cast<uint32_t>(run.Samples)) {
            const std::size_t size = ReadIdentityChunk(bytes, pos, run);
            if (size == 0)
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
        if (size + ChunkCrcSize > bytes.size() - pos ||
            Get<uint32_t>(bytes, pos + size) != Crc(bytes.data() + pos, static_cast<std::size_t>(size)))
            break;
        if (kind == KindEnd) {
            run.Finished = true;
            pos += static_cast<std::size_t>(size) + ChunkCrcSize;
            continue;
        }
        chunks.emplace_back(pos + ChunkHeadSize, n);
        run.Samples += static_cast<int32_t>(n);
        pos += static_cast<std::size_t>(size) + ChunkCrcSize;
    }
    run.WholeBytes = pos;
    if (run.Samples >= 1)
        run.Settings.AcqTotalTime = (run.Samples - 1) * run.Settings.AcqTimeStep;  // as a stopped run sets it
    if (channels) {
        for (int k = 0; k < 6; ++k) {
            TDataArray& channel = (*channels)[k];
            double* out = channel.SetLengthForOverwrite(run.Samples);
            for (const auto& [offset, n] : chunks) {
                std::memcpy(out, bytes.data() + offset + sizeof(double) * n * static_cast<std::size_t>(k), sizeof(double) * n);
                out += n;
            }
        }
    }
    return run;
}

std::vector<TKeptRun> ListKeptRuns(const std::string& folder)
{
    std::vector<TKeptRun> runs;
    for (const std::string& path : Journals(folder)) {
        if (InUse(path))
            continue;
        try {
            TKeptRun run = ReadKeptRun(path);
            if (run.Samples > 0)
                runs.push_back(std::move(run));
        } catch (const EInOutError&) {
            // not ours to show: KeepNewestRuns clears it
        }
    }
    std::sort(runs.begin(), runs.end(), [](const TKeptRun& a, const TKeptRun& b) {
        return a.StartMs != b.StartMs ? a.StartMs > b.StartMs : a.Path > b.Path;
    });
    return runs;
}

void KeepNewestRuns(const std::string& folder, int count)
{
    std::vector<TKeptRun> runs = ListKeptRuns(folder);
    for (std::size_t k = static_cast<std::size_t>(std::max(count, 0)); k < runs.size(); ++k)
        RemoveKeptRun(runs[k].Path);
    for (const std::string& path : Journals(folder)) {
        if (InUse(path) || std::any_of(runs.begin(), runs.end(), [&](const TKeptRun& r) { return r.Path == path; }))
            continue;
        // Another window may have created it an instant ago and not locked it yet.
        std::error_code code;
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(path, code);
        if (!code && age > std::chrono::minutes(1))
            RemoveKeptRun(path);  // no header, or no sample: nothing to give back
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

std::string DescribeKeptRun(const TKeptRun& run)
{
    const double total = std::max(run.Samples - 1, 0) * run.Settings.AcqTimeStep;
    const long long tenths = std::llround(total * 10);
    std::string length;
    if (tenths < 600 && tenths % 10 != 0) {
        length = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
    } else {
        const long long s = std::llround(total);
        if (s >= 3600)
            length = std::to_string(s / 3600) + " h ";
        if (s >= 60)
            length += std::to_string(s / 60 % 60) + " min ";
        length += std::to_string(s % 60) + " s";
    }
    TRunIdentity identity = run.Identity;
    identity.StartMs = PlausibleStart(run.StartMs) ? run.StartMs : 0;
    return "The run of " + IdentityStartText(identity, false) + " (" + length + ", " + std::to_string(run.Samples) +
           (run.Samples == 1 ? " sample)" : " samples)") + (identity.Note.empty() ? "" : " \u2014 " + identity.Note);
}

bool IsRunJournal(const std::string& path)
{
    char head[sizeof Magic] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool match = ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head) && std::memcmp(head, Magic, sizeof Magic) == 0;
    ::close(fd);
    return match;
}
