/*
 * Writes text files in Windows-1252 with CRLF line ends, and makes a save dialog return a name
 * with a required extension. TTextFile::WriteLine converts each line through ToWindows1252 unless
 * the line is pure ASCII. ExecuteForExtension uses ExtractFileExt and HasExtension to accept,
 * complete or reject the dialog's name, reopening the dialog until a name fits or the dialog is
 * cancelled.
 */
#include "files/FileWriting.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Translate.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::string ToWindows1252(std::string_view utf8)
{
    // The 0x80-0x9F row of the code page; the rest of 0xA0-0xFF is Latin-1 itself.
    static const char32_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // The loop has no increment of its own, so it relies on NextCodePoint to move i past each
        // code point.
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        // A code point found at index k becomes byte 0x80 + k. The zero entries never match, since
        // c is at least 0x80 here, and a code point not in the table becomes '?'.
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
    // A dot before the last '/' belongs to a directory. So "a.b/run" has no extension, "run.csv"
    // gives ".csv" and "run." gives ".".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return name.substr(dot);
}

bool HasExtension(const std::string& name, const std::string& extension)
{
    const std::string ext = ExtractFileExt(name);
    // The comparison ignores case, so ".CSV" matches ".csv".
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
        // With no extension or a bare dot, the extension is appended: "run." becomes "run.csv".
        if (ext.empty() || ext == ".") {
            dialog.FileName = stem + extension;
            // Our own suffix was not seen by the dialog's question about replacing a file.
            if (!(dialog.Options & ofOverwritePrompt) || !std::filesystem::exists(dialog.FileName) ||
                MessageDlg(Arg(Tr("Files", "%1 already exists.\nDo you want to replace it?"), {dialog.FileName}), "Velkora",
                           mtConfirmation, mbYes | mbNo) == mrYes)
                return true;
            // Declining the replace question reopens the dialog with the completed name.
            continue;
        }
        dialog.FileName = HasExtension(stem, extension) ? stem : stem + extension;  // "run.csv.bak": "run.csv"
        // Any other extension is refused. The name is corrected in the dialog, for example
        // "run.txt" becomes "run.csv", and the loop reopens the dialog after the warning.
        MessageDlg(Arg(Tr("Files", "The name %1 ends in %2: this command needs a name ending in %3."),
                       {std::filesystem::path(name).filename().string(), ext, extension}),
                   "Velkora", mtWarning, mbOK);
    }
}
