/*
 * Opens the sensor library with dlopen, resolves its sixteen entry points by name into a
 * TVelkoraUSB table, and makes that table DeviceLibrary only when all of them were found.
 * ForEachEntry is the one list of names and member pointers, walked by both Complete and
 * LoadDeviceLibrary. LoadedHandle keeps the open handle so UnloadDeviceLibrary can close it; a
 * table set by UseDeviceLibrary comes with no handle.
 */
#include "app/DeviceLibrary.h"
#include "platform/Translate.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

TVelkoraUSB DeviceLibrary;

namespace {

// Set only by a successful LoadDeviceLibrary and cleared by UnloadDeviceLibrary; UseDeviceLibrary
// does not touch it.
void* LoadedHandle = nullptr;

template <typename F>
struct TEntry {
    const char* Name;
    F TVelkoraUSB::*Field;
};

// Calls f(name, field) for each of the 16 entry points, in the library's order.
template <typename Visit>
void ForEachEntry(Visit&& visit)
{
    visit("VELKORA_InitBoard", &TVelkoraUSB::InitBoard);
    visit("VELKORA_CloseBoard", &TVelkoraUSB::CloseBoard);
    visit("VELKORA_GetSerialNumber", &TVelkoraUSB::GetSerialNumber);
    visit("VELKORA_USBUARTComm", &TVelkoraUSB::USBUARTComm);
    visit("VELKORA_BTListTeskDevices", &TVelkoraUSB::BTListTeskDevices);
    visit("VELKORA_BTConnectTeskDevices", &TVelkoraUSB::BTConnectTeskDevices);
    visit("VELKORA_BTChangeSocket", &TVelkoraUSB::BTChangeSocket);
    visit("VELKORA_SetBTTimeStep", &TVelkoraUSB::SetBTTimeStep);
    visit("VELKORA_SetBTAcqNbPts", &TVelkoraUSB::SetBTAcqNbPts);
    visit("VELKORA_BTRefresh", &TVelkoraUSB::BTRefresh);
    visit("VELKORA_BTStartAcquisition", &TVelkoraUSB::BTStartAcquisition);
    visit("VELKORA_SRAM_StartAcquisition", &TVelkoraUSB::SRAM_StartAcquisition);
    visit("VELKORA_SRAM_GetAcquisition", &TVelkoraUSB::SRAM_GetAcquisition);
    visit("VELKORA_BTMakeAcquisition", &TVelkoraUSB::BTMakeAcquisition);
    visit("VELKORA_BT_StopAcquisition", &TVelkoraUSB::BT_StopAcquisition);
    visit("VELKORA_BTSetSPIRegister", &TVelkoraUSB::BTSetSPIRegister);
}

} // namespace

bool TVelkoraUSB::Complete() const
{
    bool complete = true;
    // Once one pointer is null, the && stops checking the rest.
    ForEachEntry([&](const char*, auto field) { complete = complete && this->*field != nullptr; });
    return complete;
}

std::string DeviceLibraryPath(const std::string& programFolder)
{
    // An empty variable counts as unset.
    if (const char* path = std::getenv(DeviceLibraryVariable); path && *path)
        return path;
    const std::string beside = programFolder + DeviceLibraryFileName;
    std::error_code error;
    // The error_code form means a path that cannot be examined falls through to the installed path
    // instead of throwing.
    if (std::filesystem::exists(beside, error))
        return beside;
    // For "/opt/v/bin/" this gives "/opt/v/lib/velkora/libVelkoraUSB.so", with the "bin/.." folded
    // away.
    return std::filesystem::path(programFolder + InstalledDeviceLibrary).lexically_normal().string();
}

std::string LoadDeviceLibrary(const std::string& programFolder)
{
    // The old library is unloaded first, so a failed load leaves no library rather than the
    // previous one.
    UnloadDeviceLibrary();
    const std::string path = DeviceLibraryPath(programFolder);
    // dlopen searches the system folders for a bare name; a name is always meant as a file here.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at
    // the first call; RTLD_LOCAL keeps the library's symbols out of the global namespace.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        const std::string why = error ? error : Tr("Sensor library", "unknown error");
        return Arg(Tr("Sensor library", "The sensor library %1 could not be loaded: %2. Sensor functions are unavailable."),
                   {path, why});
    }
    TVelkoraUSB table;
    std::string missing;
    // Every name is looked up even after a miss, so the message lists all the missing entries,
    // separated by commas.
    ForEachEntry([&](const char* name, auto field) {
        using F = std::remove_reference_t<decltype(table.*field)>;
        table.*field = reinterpret_cast<F>(dlsym(handle, name));
        if (!(table.*field))
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    });
    if (!missing.empty()) {
        // Closed on any miss, so a partly filled table is never published.
        dlclose(handle);
        return Arg(Tr("Sensor library", "The sensor library %1 lacks %2. Sensor functions are unavailable."), {path, missing});
    }
    LoadedHandle = handle;
    // Published only after every entry point resolved.
    DeviceLibrary = table;
    return "";
}

void UseDeviceLibrary(const TVelkoraUSB& table)
{
    DeviceLibrary = table;
}

void UnloadDeviceLibrary()
{
    // The table is cleared before dlclose, so no pointer into the unmapped library remains in it.
    DeviceLibrary = TVelkoraUSB{};
    if (LoadedHandle) {
        dlclose(LoadedHandle);
        LoadedHandle = nullptr;
    }
}
