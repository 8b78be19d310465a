#pragma once
// Finds, opens and holds the device library; device operations call through DeviceLibrary.
#include "app/VelkoraUSB.h"

#include <string>

struct TVelkoraUSB {
    VELKORA_InitBoard_t InitBoard = nullptr;
    VELKORA_CloseBoard_t CloseBoard = nullptr;
    VELKORA_GetSerialNumber_t GetSerialNumber = nullptr;
    VELKORA_USBUARTComm_t USBUARTComm = nullptr;
    VELKORA_BTListTeskDevices_t BTListTeskDevices = nullptr;
    VELKORA_BTConnectTeskDevices_t BTConnectTeskDevices = nullptr;
    VELKORA_BTChangeSocket_t BTChangeSocket = nullptr;
    VELKORA_SetBTTimeStep_t SetBTTimeStep = nullptr;
    VELKORA_SetBTAcqNbPts_t SetBTAcqNbPts = nullptr;
    VELKORA_BTRefresh_t BTRefresh = nullptr;
    VELKORA_BTStartAcquisition_t BTStartAcquisition = nullptr;
    VELKORA_SRAM_StartAcquisition_t SRAM_StartAcquisition = nullptr;
    VELKORA_SRAM_GetAcquisition_t SRAM_GetAcquisition = nullptr;
    VELKORA_BTMakeAcquisition_t BTMakeAcquisition = nullptr;
    VELKORA_BT_StopAcquisition_t BT_StopAcquisition = nullptr;
    VELKORA_BTSetSPIRegister_t BTSetSPIRegister = nullptr;

    // True only when every entry point is there.
    bool Complete() const;
};

// The library in use; all pointers null when none could be loaded.
extern TVelkoraUSB DeviceLibrary;

constexpr const char* DeviceLibraryFileName = "libVelkoraUSB.so";
constexpr const char* DeviceLibraryVariable = "VELKORA_DEVICE_LIBRARY";
// Where an installed program's library lies, from the program's folder (bin/ beside lib/velkora/).
constexpr const char* InstalledDeviceLibrary = "../lib/velkora/libVelkoraUSB.so";

// The path tried: $VELKORA_DEVICE_LIBRARY when set, else the library in programFolder when that file
// exists, else the installed one (programFolder must end in '/').
std::string DeviceLibraryPath(const std::string& programFolder);

// Loads the library of DeviceLibraryPath(). Returns "" on success, else a message naming what was
// tried and what failed; the device operations then do nothing. Never falls back to another file.
std::string LoadDeviceLibrary(const std::string& programFolder);

// Puts a given table in place of any loaded library (a stand-in for tests); unloads nothing.
void UseDeviceLibrary(const TVelkoraUSB& table);

// Unloads the library; the device operations do nothing afterwards.
void UnloadDeviceLibrary();
