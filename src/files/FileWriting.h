#pragma once
// Writing files so that a failure loses nothing: everything goes to a temporary file beside the
// target, which replaces the target only once complete and flushed. Text lines are Windows-1252.
#include "platform/AtomicFile.h"

#include <string>
#include <string_view>
#include <vector>


// UTF-8 text as Windows-1252 bytes ("£" A3, "é" E9); characters it cannot hold become "?".
std::string ToWindows1252(std::string_view utf8);

// Collects lines, each ended by CR LF, in Windows-1252, and writes them in one go.
class TTextFile {
public:
    void WriteLine(std::string_view utf8);
    void Reserve(std::size_t bytes) { Bytes.reserve(bytes); }  // a long file grows without copies
    void Save(const std::string& path) const { WriteFileAtomically(path, Bytes); }
    const std::string& Content() const { return Bytes; }

private:
    std::string Bytes;
};

// The extension of a name, from its last dot, dot included ("" when there is none).
std::string ExtractFileExt(const std::string& name);
// Whether name ends in extension (".vkr"), in any case: "RUN.VKR" is a measurement file too.
bool HasExtension(const std::string& name, const std::string& extension);

class TFileDialog;
// Shows the dialog until it gives a name ending in extension, or is cancelled (false). A name
// without an extension gets it; one with another extension is refused with a message naming the
// extension needed, and the dialog shows again with the name corrected.
bool ExecuteForExtension(TFileDialog& dialog, const std::string& extension);
