#include "files/OpenSaveExport.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "files/FileWriting.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstring>
#include <fstream>

static_assert(std::endian::native == std::endian::little, "doubles are stored as they lie in memory");

namespace {

constexpr int32_t FormatVersion = 1;
constexpr std::size_t HeaderSize = 44;

void Put(std::string& out, const void* data, std::size_t size)
{
    out.append(static_cast<const char*>(data), size);
}

template <typename T>
T Get(const std::string& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void Write(const std::string& fileName, TChart2D& chart)
{
    const int32_t n = chart.Signal().NbPts();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(MeasurementFileSize(static_cast<uint64_t>(std::max(n, 0)))));
    Put(bytes, &FormatVersion, 4);                  // format version
    Put(bytes, &n, 4);                              // point count
    Put(bytes, &RunSettings, sizeof RunSettings);   // settings of the run on display, reserved bytes too
    Put(bytes, &SerialNumber, 4);                   // dongle serial number
    chart.Signal().SetNbPts(n);
    for (auto& channel : AcqData) {
        channel.SetLength(n);
        Put(bytes, channel.Data(), sizeof(double) * static_cast<std::size_t>(n));
    }
    WriteFileAtomically(fileName, bytes);
}

std::string ReadAll(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw EInOutError("Cannot open the file " + fileName + ".");
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size < 0)
        throw EInOutError("Cannot read the file " + fileName + ".");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), size))
        throw EInOutError("Cannot read the file " + fileName + ".");
    return bytes;
}

bool UsableRange(double v)
{
    return std::isfinite(v) && v > 0;
}

TReadOutcome Read(const std::string& fileName, TChart2D& chart)
{
    const std::string bytes = ReadAll(fileName);
    const auto damaged = [&](const std::string& what) { return EInOutError("The file " + fileName + " is damaged: " + what); };
    if (bytes.size() < 4)
        throw damaged("it is too short to be a measurement file.");
    if (Get<int32_t>(bytes, 0) < 1) {
        // Whichever button the user picks, nothing is read.
        MessageDlg(LoadStr(65149), "", mtInformation, mbAbort | mbRetry | mbIgnore);
        return TReadOutcome::OldFormat;
    }
    if (bytes.size() < HeaderSize)
        throw damaged("it ends inside its header.");
    const int32_t n = Get<int32_t>(bytes, 4);
    if (n < 0)
        throw damaged("its point count is negative (" + std::to_string(n) + ").");
    const uint64_t needed = MeasurementFileSize(static_cast<uint64_t>(n));
    if (bytes.size() < needed)
        throw damaged("it holds " + std::to_string(bytes.size()) + " bytes where its " + std::to_string(n) +
                      " points need " + std::to_string(needed) + ".");
    const auto settings = Get<TAcqSettings>(bytes, 8);
    if (!UsableRange(settings.AcqTimeStep) || !UsableRange(settings.AccRange) || !UsableRange(settings.GyroRange))
        throw damaged("its time step or ranges are not positive numbers.");

    // Everything checked: now replace the run in one step.
    AcqSettings = settings;
    RunSettings = settings;
    SerialNumber = Get<int32_t>(bytes, 40);
    chart.Signal().SetNbPts(n);
    const auto count = static_cast<std::size_t>(n);
    for (std::size_t k = 0; k < 6; ++k) {
        AcqData[k].SetLength(n);
        if (count > 0)
            std::memcpy(AcqData[k].Data(), bytes.data() + HeaderSize + k * 8 * count, 8 * count);
    }
    return TReadOutcome::Loaded;
}

} // namespace

TReadOutcome ReadWriteMeasurementFile(const std::string& fileName, TChart2D& chart, bool write)
{
    DecimalSeparator = ".";
    if (write) {
        Write(fileName, chart);
        return TReadOutcome::Loaded;
    }
    return Read(fileName, chart);
}
