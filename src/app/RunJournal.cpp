#include "app/RunJournal.h"

#include "app/Acquisition.h"
#include "app/JournalFormat.h"
#include "app/KeptRuns.h"
#include "platform/Translate.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <zlib.h>

namespace fs = std::filesystem;
using namespace JournalFormat;

uint32_t JournalFormat::Crc(const void* data, std::size_t size, uint32_t crc)
{
    return static_cast<uint32_t>(::crc32_z(crc, static_cast<const Bytef*>(data), size));
}

namespace {

template <typename T>
void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string FileName(int64_t startMs)
{
    const std::time_t seconds = static_cast<std::time_t>(startMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    static int sequence = 0;  // two runs of one process within a second
    return "run-" + std::string(stamp) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence) + Extension;
}

void SyncFolder(const std::string& folder)
{
    // The new file's name must survive a power cut as well as its bytes.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The identity chunk of a run of `samples` samples so far.
std::string IdentityChunk(const TRunIdentity& identity, int32_t samples)
{
    std::string out;
    const std::string fields = IdentityFields(identity);
    const auto size = static_cast<uint32_t>(fields.size());
    Put(out, KindIdentity);
    Put(out, size);
    Put(out, static_cast<uint32_t>(samples));
    out += fields;
    Put(out, size);
    Put(out, Crc(out.data(), out.size()));
    return out;
}

// The identity chunk (none for an empty identity) and an end chunk, as a journal ends with them.
// recordEmpty: an identity emptied after the run (a note cleared) is written too, or the last one
// written would come back.
std::string JournalEnding(const TRunIdentity& identity, int32_t samples, bool recordEmpty = false)
{
    std::string out = identity.Empty() && !recordEmpty ? std::string() : IdentityChunk(identity, samples);
    const std::size_t end = out.size();
    Put(out, KindEnd);
    Put(out, uint32_t{0});
    Put(out, static_cast<uint32_t>(samples));
    Put(out, Crc(out.data() + end, out.size() - end));
    return out;
}

} // namespace

bool AppendJournalIdentity(const std::string& path, const TRunIdentity& identity)
{
    TKeptRun run;
    try {
        run = ReadKeptRun(path);
    } catch (const std::exception&) {
        return false;
    }
    if (!run.Finished)
        return false;  // cut off, or still being taken: its chunks are not ours to follow
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // After the last whole chunk: a torn earlier append would otherwise hide this one from a full read.
    const std::string bytes = JournalEnding(identity, run.Samples, true);
    bool done = ::ftruncate(fd, static_cast<off_t>(run.WholeBytes)) == 0 &&
                ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(run.WholeBytes)) == static_cast<ssize_t>(bytes.size());
    done = ::fdatasync(fd) == 0 && done;
    ::close(fd);
    return done;
}

std::string WriteRunJournal(const std::string& folder, const TRun& run)
{
    const int64_t start = run.Identity.StartMs.value_or(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    TRunJournal journal;
    journal.TrimFolder = false;  // only the run's own journal is this call's business
    if (!journal.Begin(folder, run.Settings, run.SerialNumber, start, &run.Identity))
        return "";
    journal.Append(run.AcqData, run.Samples());
    const std::string path = journal.Path();
    journal.Finish();
    std::error_code missing;
    return journal.Problem().empty() && fs::exists(path, missing) ? path : "";
}

std::string KeepRunIdentity(const std::string& folder, const TRun& run)
{
    const std::string& journal = run.JournalPath;
    if (!journal.empty() && AppendJournalIdentity(journal, run.Identity))
        return journal;
    // A saved or opened run has no journal any more, and one cut off by a crash takes no more
    // chunks: the run gets a whole new one, as a run not saved.
    const std::string path = WriteRunJournal(folder, run);
    if (!path.empty() && !journal.empty())
        RemoveKeptRun(journal);  // the same run, twice offered otherwise
    return path;
}

std::string JournalFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return (fs::path(state) / "velkora").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "") / ".local" / "state" / "velkora").string();
}

bool TRunJournal::Begin(const std::string& folder, const TAcqSettings& settings, int32_t serial, int64_t startMs,
                        const TRunIdentity* identity)
{
    Finish();
    Identity = identity ? *identity : TRunIdentity{};
    FirstProblem.clear();
    Samples = 0;
    Saved = false;
    FlushTime = {};
    FlushLog.clear();
    Folder = folder;
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        FirstProblem = Arg(Tr("Run journal", "the folder %1 cannot be created: %2."), {folder, code.message()});
        return false;
    }
    FilePath = (fs::path(folder) / FileName(startMs)).string();
    Fd = ::open(FilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Fd < 0) {
        Fail(TR_NOOP("Run journal", "the file %1 cannot be created: %2."), errno);
        return false;
    }
    ::flock(Fd, LOCK_EX | LOCK_NB);  // tells other instances this run is still going
    std::string header;
    header.append(Magic, sizeof Magic);
    Put(header, LayoutVersion);
    Put(header, serial);
    Put(header, settings);  // the settings block as it lies in memory, reserved bytes too
    Put(header, startMs);
    const int32_t offset = Identity.UtcOffsetMinutes.value_or(identity ? 0 : LocalUtcOffsetMinutes(startMs));
    Put(header, static_cast<int16_t>(offset));
    uint16_t given = identity && !Identity.UtcOffsetMinutes ? 0 : OffsetGiven;
    if (identity && !Identity.StartMs)
        given |= StartNotKnown;
    Put(header, given);
    Put(header, Crc(header.data(), header.size()));
    if (!WriteAll(header))
        return false;
    SyncFolder(folder);
    LastFlush = std::chrono::steady_clock::now() - FlushInterval;  // the first refresh flushes
    return true;
}

void TRunJournal::Append(const TDataArray (&channels)[6], int32_t count)
{
    if (Fd < 0 || count <= Samples)
        return;
    const auto n = static_cast<uint32_t>(count - Samples);
    Chunk.clear();
    Put(Chunk, KindSamples);
    Put(Chunk, n);
    Put(Chunk, static_cast<uint32_t>(Samples));
    for (const TDataArray& channel : channels)
        Chunk.append(reinterpret_cast<const char*>(channel.Data() + Samples), sizeof(double) * n);
    Put(Chunk, Crc(Chunk.data(), Chunk.size()));
    if (!WriteAll(Chunk))
        return;
    Samples = count;
    if (std::chrono::steady_clock::now() - LastFlush >= FlushInterval)
        Flush();
}

void TRunJournal::Finish()
{
    if (Fd < 0)
        return;
    if (!Saved && Samples > 0 && WriteAll(JournalEnding(Identity, Samples)))
        Flush();
    if (Fd >= 0)
        ::close(Fd);
    Fd = -1;
    if (Saved || Samples == 0)
        RemoveKeptRun(FilePath);
    if (TrimFolder)
        ClearEmptyJournals(Folder);
}

void TRunJournal::SetIdentity(const TRunIdentity& identity)
{
    Identity = identity;
    // Written now as well, between the samples: a crash keeps the note typed during the run.
    if (Fd >= 0 && Samples > 0)
        WriteAll(IdentityChunk(Identity, Samples));
}

bool TRunJournal::WriteAll(const std::string& bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(Fd, p, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A chunk cut short is dropped by the reader as a torn tail.
            Fail(TR_NOOP("Run journal", "the file %1 cannot be written: %2."), done < 0 ? errno : ENOSPC);
            return false;
        }
        p += done;
        left -= static_cast<std::size_t>(done);
    }
    return true;
}

void TRunJournal::Flush()
{
    const auto t0 = std::chrono::steady_clock::now();
    if (::fdatasync(Fd) != 0) {
        Fail(TR_NOOP("Run journal", "the file %1 cannot be flushed to the disk: %2."), errno);
        return;
    }
    LastFlush = std::chrono::steady_clock::now();
    const auto took = LastFlush - t0;
    FlushTime += took;
    FlushLog.emplace_back(Samples, took);
}

void TRunJournal::Fail(const char* pattern, int error)
{
    if (FirstProblem.empty()) {
        const std::string why = std::strerror(error);
        FirstProblem = Arg(Tr("Run journal", pattern), {FilePath, why});
    }
    if (Fd >= 0)
        ::close(Fd);  // what it holds so far stays readable
    Fd = -1;
}
