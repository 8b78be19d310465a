// Program entry: the core start-up on the console, until the windows take over.
#include "app/Acquisition.h"
#include "app/Calibration.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"

#include <cstdio>
#include <exception>

int main()
{
    InitNumberFormat();
    try {
        InitFonts();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    InitGlobals();
    AppPath = ExecutableFolder();
    std::printf("VELKORA\nProgram folder: %s\n", AppPath.c_str());
    try {
        LoadCalibration();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    std::printf("Calibration file %s: %zu values\n", CalibrationFileName().c_str(), CalibCoefs.size());
    std::printf("Step %g s, total time %g s, accelerometer ±%g g, gyroscope ±%g dps\n", AcqSettings.AcqTimeStep,
                AcqSettings.AcqTotalTime, double{AcqSettings.AccRange}, double{AcqSettings.GyroRange});

    const std::string failure = LoadDeviceLibrary(AppPath);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 0;
    }
    std::printf("Sensor library: %s\n", DeviceLibraryPath(AppPath).c_str());
    if (DeviceOpen() == 0) {
        int32_t serial = 0;
        std::string name;
        DeviceSerialNumber(serial);
        DeviceCommand("BC:NM", name);
        std::printf("Dongle: Serial Number: %d - Name: %s\n", serial, name.c_str());
        DeviceClose();
    } else {
        std::printf("Dongle: not connected\n");
    }

    // A short live run, to show the sensor's six signals in physical units.
    const int32_t count = 5;
    AcqNbPoints = count;
    DeviceSetTimeStep(static_cast<int32_t>(AcqSettings.AcqTimeStep * 1000 * 625 + 0.5));
    DeviceSetPointCount(count);
    DeviceRefresh();
    DeviceStartStream();
    std::printf("%8s %9s %9s %9s %10s %10s %10s\n", "t (s)", "ax (g)", "ay (g)", "az (g)", "gx (dps)",
                "gy (dps)", "gz (dps)");
    for (int32_t i = 0; i < count; ++i) {
        FetchSample(i, 1);
        std::printf("%8.3f %9.4f %9.4f %9.4f %10.3f %10.3f %10.3f\n", i * AcqSettings.AcqTimeStep,
                    SampleValues[0], SampleValues[1], SampleValues[2], SampleValues[3], SampleValues[4],
                    SampleValues[5]);
    }
    UnloadDeviceLibrary();
    return 0;
}
