#include "files/FileWriting.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

std::string Reason()
{
    return std::strerror(errno);
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temporary;
    int fd = -1;
    std::random_device random;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temporary = path + ".tmp" + std::to_string(random() % 1000000);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw EInOutError("Cannot create the file " + path + ": " + Reason() + ".");
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const std::string why = written < 0 ? Reason() : "nothing written";
            ::close(fd);
            ::unlink(temporary.c_str());
            throw EInOutError("Cannot write the file " + path + ": " + why + ".");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // On the disk before it replaces anything: a power cut leaves the old file or the new one.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = Reason();
        ::unlink(temporary.c_str());
        throw EInOutError("Cannot write the file " + path + ": " + why + ".");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = Reason();
        ::unlink(temporary.c_str());
        throw EInOutError("Cannot write the file " + path + ": " + why + ".");
    }
}

std::string ToWindows1252(std::string_view utf8)
{
    // The 0x80-0x9F row of the code page; the rest of 0xA0-0xFF is Latin-1 itself.
    static const char32_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (high[k] == c)
                mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

void TTextFile::WriteLine(std::string_view utf8)
{
    // Plain ASCII, every CSV row, is its own Windows-1252 text.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        Bytes += utf8;
    else
        Bytes += ToWindows1252(utf8);
    Bytes += "\r\n";
}

std::string ExtractFileExt(const std::string& name)
{
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return name.substr(dot);
}

bool HasExtension(const std::string& name, const std::string& extension)
{
    const std::string ext = ExtractFileExt(name);
    return ext.size() == extension.size() &&
           std::equal(ext.begin(), ext.end(), extension.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool ExecuteForExtension(TFileDialog& dialog, const std::string& extension)
{
    for (;;) {
        if (!dialog.Execute())
            return false;
        const std::string name = dialog.FileName;
        if (HasExtension(name, extension))
            return true;
        const std::string ext = ExtractFileExt(name);
        const std::string stem = name.substr(0, name.size() - ext.size());
        if (ext.empty() || ext == ".") {
            dialog.FileName = stem + extension;
            // Our own suffix was not seen by the dialog's question about replacing a file.
            if (!(dialog.Options & ofOverwritePrompt) || !std::filesystem::exists(dialog.FileName) ||
                MessageDlg(dialog.FileName + " already exists.\nDo you want to replace it?", "", mtConfirmation,
                           mbYes | mbNo) == mrYes)
                return true;
            continue;
        }
        dialog.FileName = HasExtension(stem, extension) ? stem : stem + extension;  // "run.csv.bak": "run.csv"
        MessageDlg("The name " + std::filesystem::path(name).filename().string() + " ends in " + ext +
                       ": this command needs a name ending in " + extension + ".",
                   "", mtWarning, mbOK);
    }
}
