#pragma once
// The acquisition settings block, what is truly process-wide (the program folder, the calibration
// coefficients) and the program's numbered strings.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Stored whole in the measurement file, so its bytes are fixed: 32 bytes, little-endian.
struct TAcqSettings {
    double AcqTimeStep;   // s between samples
    double AcqTotalTime;  // s, as shown in the total-time box
    float AccRange;       // g, full scale (±)
    uint8_t Reserved1;    // carried through files, never interpreted
    uint8_t Align1[3];
    float GyroRange;      // degrees per second, full scale (±)
    uint8_t Reserved2;
    uint8_t Align2[3];
};
static_assert(std::endian::native == std::endian::little, "the settings block is stored as it lies in memory");
static_assert(sizeof(TAcqSettings) == 32);
static_assert(offsetof(TAcqSettings, AcqTimeStep) == 0);
static_assert(offsetof(TAcqSettings, AcqTotalTime) == 8);
static_assert(offsetof(TAcqSettings, AccRange) == 16);
static_assert(offsetof(TAcqSettings, Reserved1) == 20);
static_assert(offsetof(TAcqSettings, GyroRange) == 24);
static_assert(offsetof(TAcqSettings, Reserved2) == 28);

// The settings a new window starts with: 10 ms, 10 s, ±2 g, ±2000 dps, reserved bytes 0.
TAcqSettings DefaultAcqSettings();

extern std::string AppPath;        // program folder, trailing '/'
extern std::vector<float> CalibCoefs;

// The program's own texts by number; an unknown id gives "".
std::string LoadStr(int id);

// Folder of the running program file, with a trailing separator.
std::string ExecutableFolder();
