/*
 * Writes a file through a uniquely named temporary file in the same folder. The bytes are written
 * in full, given the target's permission bits and synced to the disk; only then is the file
 * renamed over the target, so the target is either the old file or the whole new one. Any failure
 * after the temporary exists removes it and raises EInOutError. PrivateTemporaryFile makes empty,
 * uniquely named files for writers that insist on opening them themselves.
 */
#include "platform/AtomicFile.h"

#include "platform/Descriptor.h"
#include "platform/Errors.h"
#include "platform/Translate.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string Reason()
{
    return std::strerror(errno);
}

// Beside the target, named after it; cut short (at a character's start) when the target's name
// leaves no room for the suffix within the file system's limit.
std::string TemporaryName(const std::string& path)
{
    constexpr std::string_view suffix = ".XXXXXX.tmp";
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The longest file name this folder allows, or 255 when the system cannot say.
    long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    if (base.size() + suffix.size() > static_cast<std::size_t>(limit)) {
        // Keeps as much of the name as leaves room for the suffix: a limit of 255 keeps 244 bytes.
        // It then steps back past UTF-8 continuation bytes (10xxxxxx), so no character is split.
        std::size_t keep = static_cast<std::size_t>(limit) > suffix.size() ? static_cast<std::size_t>(limit) - suffix.size() : 0;
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
            --keep;
        base.resize(keep);
    }
    return folder + base + std::string(suffix);
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string temporary = TemporaryName(path);
    // mkstemps fills in the six X's and keeps the last 4 characters, ".tmp", as the suffix. It
    // creates the file exclusively with owner-only permissions, which the fchmod below replaces.
    TDescriptor fd(::mkstemps(temporary.data(), 4));
    if (fd.Get() < 0) {
        // The reason is taken before Tr and Arg run, since those calls could change errno.
        const std::string why = Reason();
        throw EInOutError(Arg(Tr("Files", "Cannot create the file %1: %2."), {path, why}));
    }
    const auto fail = [&](const std::string& why) {
        ::unlink(temporary.c_str());
        return EInOutError(Arg(Tr("Files", "Cannot write the file %1: %2."), {path, why}));
    };
    // The file it replaces keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    // The umask can only be read by setting it, so it is set to 0 and put straight back. With a
    // mask of 022, a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                           : 0666 & ~mask;
    if (::fchmod(fd.Get(), mode) != 0)
        throw fail(Reason());
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd.Get(), data, left);
        // A write cut short by a signal is retried; a short write advances the pointer and writes
        // the rest. A return of 0 counts as a failure, so the loop cannot spin forever.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw fail(written < 0 ? Reason() : Tr("Files", "nothing written"));
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // On the disk before it replaces anything: a power cut leaves the old file or the new one.
    if (::fsync(fd.Get()) != 0 || ::close(fd.Release()) != 0)
        throw fail(Reason());
    // The temporary lies beside the target on the same file system, so rename replaces the target
    // in one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw fail(Reason());
}

std::string PrivateTemporaryFile(const std::string& suffix)
{
    std::error_code error;
    std::string name = (std::filesystem::temp_directory_path(error) / ("velkora-XXXXXX" + suffix)).string();
    // Falls back to /tmp when the system cannot name its temporary folder.
    if (error)
        name = "/tmp/velkora-XXXXXX" + suffix;
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        const std::string why = Reason();
        throw EInOutError(Arg(Tr("Files", "Cannot create a temporary file: %1."), {why}));
    }
    ::close(fd);
    return name;
}
