#pragma once
// The calibration file: a count and that many single-precision values, named by the serial number.
#include <cstdint>
#include <string>

// AppPath + the dongle's serial number in decimal + ".ETA".
std::string CalibrationFileName(int32_t serial);

// Reads the file into CalibCoefs; no file gives six zeros. A file that is unreadable, shorter than its
// count says, or has a negative count raises EInOutError or ERangeError and leaves the six zeros.
void LoadCalibration(int32_t serial);
