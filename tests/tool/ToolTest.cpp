/*
 * Builds the fixtures the tool tests share. WriteRun lays out a measurement file byte by byte: a
 * 44-byte header, then six channels of doubles. AppendIdentityBlock adds a checksummed identity
 * block to its end. Tool runs the export program through sh and captures stdout and stderr in
 * scratch files. WriteReference produces the expected output the other way, by opening the same
 * file in a TMainDisplay and calling the export writers directly, so tests can compare the tool's
 * bytes with the writers'.
 */
#include "ToolTest.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "files/OpenSaveExport.h"
#include "files/XlsxApplication.h"
#include "app/JournalFormat.h"
#include "app/RunIdentity.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

std::string ToolTest::WriteRun(const std::string& name, const TRunFile& run)
{
    // Header layout: version at 0, stored point count at 4, 32 bytes of TAcqSettings at 8, serial
    // at 40.
    std::string bytes(44, '\0');
    TAcqSettings settings{};
    settings.AcqTimeStep = run.Step;
    // Total time spans the gaps between points: 301 points at 0.01 give 3.0.
    settings.AcqTotalTime = (run.Points - 1) * run.Step;
    settings.AccRange = run.AccRange;
    settings.GyroRange = run.GyroRange;
    std::memcpy(bytes.data(), &run.Version, 4);
    // The stored count includes the trailing zero point when there is one, so 5 points store 6.
    const int32_t stored = run.Points + (run.ZeroPoint ? 1 : 0);
    std::memcpy(bytes.data() + 4, &stored, 4);
    std::memcpy(bytes.data() + 8, &settings, 32);
    std::memcpy(bytes.data() + 40, &run.Serial, 4);
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < run.Points; ++i) {
            // Channels 0–2 get amplitudes 1, 2, 3 and channels 3–5 the same times 500; channel 4
            // at i = 0 is 2 × sin(4) × 500 ≈ -757.
            const double value = (k % 3 + 1) * std::sin(0.3 * i + k) * (k < 3 ? 1 : 500);
            bytes.append(reinterpret_cast<const char*>(&value), 8);
        }
        // The zero point follows each channel's own samples; eight zero bytes are +0.0.
        if (run.ZeroPoint)
            bytes.append(8, '\0');
    }
    const std::string path = Path(name);
    WriteBytes(path, bytes);
    return path;
}

void ToolTest::AppendIdentityBlock(const std::string& path, const TRunIdentity& identity)
{
    const std::string fields = IdentityFields(identity);
    std::string block = "VKID";
    // Block: "VKID", the word 1, the field length, the fields, then a CRC over all bytes before
    // it, each word in native byte order.
    const uint32_t head[2] = {1, static_cast<uint32_t>(fields.size())};
    block.append(reinterpret_cast<const char*>(head), sizeof head);
    block += fields;
    const uint32_t crc = JournalFormat::Crc(block.data(), block.size());
    block.append(reinterpret_cast<const char*>(&crc), 4);
    // Append mode puts the block after the channels already written.
    std::ofstream(path, std::ios::binary | std::ios::app) << block;
}

namespace {

// Wraps text in single quotes for sh, turning each quote into '\'' (close, escaped quote, reopen):
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

TInvocation ToolTest::Tool(const std::vector<std::string>& args, const std::string& shell)
{
    const std::string out = Path(".stdout"), err = Path(".stderr");
    // English whatever the machine's locale, unless shell sets LANG: the tests read its English messages.
    std::string command = "unset LC_ALL LC_MESSAGES; LANG=C.UTF-8; export LANG; " + shell;
    // exec makes the tool replace the shell, so the status is the tool's own.
    command += " exec " + Quoted(TOOL_PROGRAM);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    command += " >" + Quoted(out) + " 2>" + Quoted(err);
    // std::system hands its string to a shell too, so the whole command is quoted once more as the
    // single argument of sh -c.
    const int status = std::system(("sh -c " + Quoted(command)).c_str());
    TInvocation result;
    // A program ended by a signal gives -1, which no exit code can equal.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = Bytes(out);
    result.Err = Bytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

std::string ToolTest::Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void ToolTest::WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteReference(const std::string& input, const std::string& output, TReferenceFormat format,
                    const TReferenceChoice& choice)
{
    TMainDisplay display;
    TChart2D& acc = display.Acc;
    TChart2D& speed = display.Speed;
    // Both charts get the 683 × 226 size before StartUp, the same size for every reference.
    for (TChart2D* chart : {&acc, &speed})
        chart->SetBounds(0, 0, 683, 226);
    display.StartUp();
    display.ReadMeasurement(input);
    display.RebuildAfterOpen();
    for (size_t c = 0; c < 3; ++c)
        display.Shown[(choice.Speed ? 3 : 0) + c] = choice.Curves[c];
    display.Refresh();
    TChart2D& active = choice.Speed ? speed : acc;
    if (choice.Zoom) {
        active.Zoom().OffsetX = choice.Zoom->first;
        // Zoom is (start, end): (0.2, 0.5) gives offset 0.2 and width 0.3.
        active.Zoom().Width = choice.Zoom->second - choice.Zoom->first;
    }
    acc.Paint2D();
    speed.Paint2D();
    const TExportView view = ExportViewOf(active, choice.Speed ? 3 : 0);
    switch (format) {
    case TReferenceFormat::CSV: WriteCSV(output, display.Run(), view); break;
    case TReferenceFormat::Regressi: WriteRegressi(output, display.Run(), view); break;
    case TReferenceFormat::Synchronie: WriteSynchronie(output, display.Run(), view); break;
    case TReferenceFormat::Xlsx:
        // Of the four formats, only xlsx needs the spreadsheet application registered before its
        // writer.
        RegisterSpreadsheetApplication();
        WriteExcel(output, display.Run(), view);
        break;
    }
}
