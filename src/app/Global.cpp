/*
 * Defines the process-wide program folder and calibration coefficients, the default acquisition
 * settings, the program's numbered texts, and the folder of the running executable.
 */
#include "app/Global.h"

#include "platform/Translate.h"

#include <filesystem>
#include <unistd.h>

std::string AppPath;
std::vector<float> CalibCoefs;

TAcqSettings DefaultAcqSettings()
{
    TAcqSettings settings{};  // reserved and alignment bytes 0
    settings.AcqTimeStep = 0.01;
    settings.AcqTotalTime = 10.0;
    settings.AccRange = 2.0f;
    settings.GyroRange = 2000.0f;
    return settings;
}

std::string LoadStr(int id)
{
    // Only 65148 and 65149 are passed through Tr; the other texts are returned as written.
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
    // Shown, not stored: the printout's title and a message.
    case 65148: return Tr("Global", "VELKORA - ORNEL");
    case 65149: return Tr("Global", "Old file format.");
    case 65150: return "Abs Rank";
    case 65151: return "Zoom Rank";
    default: return "";
    }
}

std::string ExecutableFolder()
{
    std::error_code error;
    // /proc/self/exe is the Linux link to the running program; when it cannot be read, the current
    // folder "./" is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    std::string folder = exe.parent_path().string();
    // The parent of "/usr/bin/app" is "/usr/bin", so a '/' is added; the parent of "/app" is "/",
    // which already ends in one.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}
