#pragma once
// A file descriptor closed however the code using it ends, and the way files are opened for reading.
#include <string>
#include <unistd.h>
#include <utility>

// Opens path for reading only when it is a regular file: never waits on a FIFO or a device (the type
// is checked on the open descriptor, so nothing can swap it in between); a link is followed only
// when followLink. -1 otherwise, with *why ("it is not a regular file", or the system's reason).
int OpenRegularFile(const std::string& path, bool followLink, std::string* why = nullptr);

class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return Fd; }
    int Release() { return std::exchange(Fd, -1); }

private:
    int Fd;
};
