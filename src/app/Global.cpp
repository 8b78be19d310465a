#include "app/Global.h"

#include "app/Acquisition.h"
#include "app/RunIdentity.h"

#include <filesystem>
#include <unistd.h>

TAcqSettings AcqSettings{};
TAcqSettings RunSettings{};
int32_t AcqNbPoints = 1;
int32_t SerialNumber = 0;
bool AcqInProgress = false;
std::string AppPath;
std::vector<float> CalibCoefs;

void InitGlobals()
{
    AcqSettings = TAcqSettings{};  // reserved and alignment bytes 0
    AcqSettings.AcqTimeStep = 0.01;
    AcqSettings.AcqTotalTime = 10.0;
    AcqSettings.AccRange = 2.0f;
    AcqSettings.GyroRange = 2000.0f;
    RunSettings = AcqSettings;
    AcqNbPoints = 1;
    SerialNumber = 0;
    AcqInProgress = false;
    AppPath.clear();
    CalibCoefs.clear();
    RunIdentity = {};
    for (auto& channel : AcqData)
        channel.SetLength(0);
}

std::string LoadStr(int id)
{
    switch (id) {
    case 65120: return "Time";
    case 65121: return "Acceleration X (g)";
    case 65122: return "Acceleration Y (g)";
    case 65123: return "Acceleration Z (g)";
    case 65124: return "Angular speed X (dps)";
    case 65125: return "Angular speed Y (dps)";
    case 65126: return "Angular speed Z (dps)";
    case 65145: return "s";
    case 65146: return "g";
    case 65147: return "dps";
    case 65148: return "VELKORA - ORNEL";
    case 65149: return "Old file format.";
    case 65150: return "Abs Rank";
    case 65151: return "Zoom Rank";
    default: return "";
    }
}

std::string ExecutableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}
