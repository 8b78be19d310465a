#pragma once
// Every file the program writes goes through here: a failure, a full disk or a power cut leaves the
// previous file of that name whole.
#include <string>
#include <string_view>

// Writes bytes to path through a temporary file of a unique name beside it (created exclusively,
// so no file of the user's is touched), flushed to the disk before it replaces path; the replaced
// file's permission bits are kept. Raises EInOutError naming the file on any failure, leaving a
// previous file of that name as it was.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// A new empty file of a unique name in the system's temporary folder, ending in suffix, for a
// library that insists on writing a file itself; the caller removes it.
std::string PrivateTemporaryFile(const std::string& suffix);
