#pragma once
// The measurement file (.vkr) and the exports: CSV, bitmap, Regressi, Synchronie and workbook.
#include <cstdint>
#include <string>

class TChart2D;
class TFileDialog;

enum TExportKind : std::uint8_t { ekCSV = 0, ekBitmap = 1, ekRegressi = 2, ekSynchronie = 3, ekExcel = 4 };

enum class TReadOutcome : std::uint8_t { Loaded, OldFormat };

// Writes (write = true) or reads the measurement file fileName: version, point count, the settings
// block, the serial number and the six channels, then the run's identity block (RunIdentity) when
// it has one and the blocks of other programs it was read with. Reading checks the whole file before
// it replaces anything: a damaged file raises EInOutError naming the file and changes nothing; a
// version below 1 asks "Old file format." and changes nothing. A damaged block after the channels is
// left out, with the blocks after it, and said in *warning; the run is loaded. chart is the
// acceleration chart, whose signal gives (or takes) the point count. Either way the decimal
// separator becomes ".".
TReadOutcome ReadWriteMeasurementFile(const std::string& fileName, TChart2D& chart, bool write,
                                      std::string* warning = nullptr);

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

// Asks for a name and writes the kind's file when its extension matches (case-sensitive); any
// other name writes nothing. chart is the chart exported (the acceleration chart for ekCSV);
// accActive and speed are used by ekCSV only.
void ExportData(TFileDialog& dialog, TExportKind kind, TChart2D& chart, bool accActive, TChart2D& speed);

// The writers behind ExportData, for a name already chosen.
void WriteCSV(const std::string& fileName, TChart2D& acc, bool accActive, TChart2D& speed);
void WriteRegressi(const std::string& fileName, TChart2D& chart);
void WriteSynchronie(const std::string& fileName, TChart2D& chart);
void WriteExcel(const std::string& fileName, TChart2D& chart);
