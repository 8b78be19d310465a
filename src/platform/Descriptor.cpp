/*
 * Opens a file read-only and keeps the descriptor only when fstat on it shows a regular file;
 * otherwise it closes the descriptor and reports why.
 */
#include "platform/Descriptor.h"

#include "platform/Translate.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

int OpenRegularFile(const std::string& path, bool followLink, std::string* why)
{
    // O_NONBLOCK keeps open from waiting on a FIFO before the type check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return fd;
    if (why)
        *why = fd < 0 ? std::strerror(errno) : Tr("Files", "it is not a regular file");
    if (fd >= 0)
        ::close(fd);
    return -1;
}
