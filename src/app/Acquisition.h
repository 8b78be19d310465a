#pragma once
// Channel buffers, the latest sample, and one operation per device-library call.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Growable array of doubles. Growing keeps the values and fills new slots with 0.0; capacity grows
// geometrically, so a run that adds one slot per sample copies its data only a few times in all.
class TDataArray {
public:
    int Length() const { return static_cast<int>(Values.size()); }
    void SetLength(int length);  // a negative length raises ERangeError and changes nothing
    double& operator[](int i) { return Values[static_cast<size_t>(i)]; }
    double operator[](int i) const { return Values[static_cast<size_t>(i)]; }
    double* Data() { return Values.data(); }
    const double* Data() const { return Values.data(); }
    std::size_t Capacity() const { return Values.capacity(); }

private:
    std::vector<double> Values;
};

// Channel order: acceleration X, Y, Z (g), angular speed X, Y, Z (dps).
extern TDataArray AcqData[6];
// The latest raw sample as the library delivers it: angular speed X, Y, Z, acceleration X, Y, Z.
extern std::array<int16_t, 6> RawSample;
// The latest sample in physical units, channel order.
extern std::array<double, 6> SampleValues;
// Status word handed by address to every device call; 0 after a successful open.
extern int32_t BoardStatus;

int32_t DeviceOpen();  // BoardStatus after the call; non-zero when no library is loaded
void DeviceClose();
void DeviceSerialNumber(int32_t& serial);
void DeviceCommand(const std::string& command, std::string& answer);  // UTF-8 both ways
void DeviceRefresh();
void DeviceStartStream();
void DeviceStopStream();
void DeviceStartRecording();
void DeviceStartReadback();
void DeviceSetPointCount(int32_t n);
void DeviceSetTimeStep(int32_t ticks);  // step in ms × 625
void DeviceWriteRegister(int reg, int value);  // low 8 bits of each are sent

// Waits for sample index (streaming: 1 live, 0 memory read-back), then fills RawSample and SampleValues.
void FetchSample(int32_t index, int32_t streaming);
// Fills SampleValues from RawSample with the current AccRange and GyroRange.
void ScaleSample();
