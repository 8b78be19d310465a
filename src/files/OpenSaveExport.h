#pragma once
// The measurement file (.vkr) and the exports: CSV, bitmap, Regressi, Synchronie and workbook.
#include <array>
#include <cstdint>
#include <string>

class TChart2D;
class TFileDialog;
struct TRun;

enum TExportKind : std::uint8_t { ekCSV = 0, ekBitmap = 1, ekRegressi = 2, ekSynchronie = 3, ekExcel = 4 };

enum class TReadOutcome : std::uint8_t { Loaded, OldFormat };

// Writes (write = true) or reads the measurement file fileName: version, point count, the settings
// block, the serial number and the six channels, then the run's identity block when it has one and
// the blocks of other programs it was read with. The file holds the run's samples and after them
// the point every file saved after a run holds (all +0.0); reading drops such a last point. Reading
// checks the whole file before it replaces run: a damaged file raises EInOutError naming the file
// and changes nothing; a version below 1 asks "Old file format." and changes nothing. A damaged
// block after the channels is left out, with the blocks after it, and said in *warning; the run is
// loaded. *storedPoints takes the point count the file holds. Either way the decimal separator
// becomes ".".
TReadOutcome ReadWriteMeasurementFile(const std::string& fileName, TRun& run, bool write,
                                      std::string* warning = nullptr, int32_t* storedPoints = nullptr);

// The write half of ReadWriteMeasurementFile.
void WriteMeasurementFile(const std::string& fileName, const TRun& run);

// Whether the run's last sample is all +0.0, as the point a file stores after its samples is.
bool EndsInSlot(const TRun& run);

// The identity stored in a measurement file (.vkr) or run journal (.vkj), read without its channels;
// empty when it has none or its block is damaged. A file that cannot be read raises EInOutError.
struct TRunIdentity;
TRunIdentity ReadStoredIdentity(const std::string& fileName);

// Measurement file size for n points.
constexpr std::uint64_t MeasurementFileSize(std::uint64_t n)
{
    return 44 + 48 * n;
}

// Sets up the save dialog for the kind: options, default extension, filter, initial name.
void PrepareExportDialog(TFileDialog& dialog, TExportKind kind);

// What an export takes of the chart it is made from: which channels its curves are, which of them
// are shown, the samples its window shows and its axis texts.
struct TExportView {
    int FirstChannel = 0;              // 0: the acceleration chart, 3: the angular-speed chart
    std::array<bool, 4> Shown{};       // its curves switched on; [3]: the magnitude of the three
    int IndiceMin = 0, IndiceMax = -1;  // the samples of its zoom window
    std::string HUnitText, VUnitText, HDUnitText;
};
TExportView ExportViewOf(TChart2D& chart, int firstChannel);

// Asks for a name and writes the kind's file when its extension matches (case-sensitive); any
// other name writes nothing. chart is the chart exported, showing run from channel firstChannel on.
void ExportData(TFileDialog& dialog, TExportKind kind, const TRun& run, TChart2D& chart, int firstChannel);
// Its two halves: the name (false when none was given), then the file written under it.
bool AskExportName(TFileDialog& dialog, TExportKind kind);
void WriteExport(TExportKind kind, const std::string& fileName, const TRun& run, TChart2D& chart, int firstChannel);

// The writers behind ExportData, for a name already chosen. Each writes the run's samples only:
// the CSV table those of the view's window and its curves shown, the others every sample of the
// view's first channel.
void WriteCSV(const std::string& fileName, const TRun& run, const TExportView& view);
void WriteRegressi(const std::string& fileName, const TRun& run, const TExportView& view);
void WriteSynchronie(const std::string& fileName, const TRun& run, const TExportView& view);
void WriteExcel(const std::string& fileName, const TRun& run, const TExportView& view);
