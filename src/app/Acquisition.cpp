#include "app/Acquisition.h"

#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/Utf16.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

TDataArray AcqData[6];
std::array<int16_t, 6> RawSample{};
std::array<double, 6> SampleValues{};
int32_t BoardStatus = 0;

TDataArray::TDataArray(const TDataArray& other)
{
    SetLength(other.Size);
    if (Size > 0)
        std::memcpy(Values, other.Values, sizeof(double) * static_cast<size_t>(Size));
}

TDataArray::TDataArray(TDataArray&& other) noexcept
    : Values(std::exchange(other.Values, nullptr)), Size(std::exchange(other.Size, 0)),
      Allocated(std::exchange(other.Allocated, 0))
{
}

TDataArray& TDataArray::operator=(TDataArray other) noexcept
{
    std::swap(Values, other.Values);
    std::swap(Size, other.Size);
    std::swap(Allocated, other.Allocated);
    return *this;
}

TDataArray::~TDataArray()
{
    std::free(Values);
}

void TDataArray::SetLength(int length)
{
    const int old = Size;
    SetLengthForOverwrite(length);
    if (length > old)
        std::memset(Values + old, 0, sizeof(double) * static_cast<size_t>(length - old));
}

double* TDataArray::SetLengthForOverwrite(int length)
{
    if (length < 0)
        throw ERangeError("Range check error");
    if (length > Allocated) {
        const int64_t grown = std::max<int64_t>({length, int64_t{Allocated} * 2, 16});
        const int capacity = static_cast<int>(std::min<int64_t>(grown, std::numeric_limits<int>::max()));
        void* moved = std::realloc(Values, sizeof(double) * static_cast<size_t>(capacity));
        if (!moved)
            throw std::bad_alloc();
        Values = static_cast<double*>(moved);
        Allocated = capacity;
    }
    Size = length;
    return Values;
}

int32_t DeviceOpen()
{
    if (!DeviceLibrary.InitBoard) {
        BoardStatus = -1;  // no dongle can be open without a library
        return BoardStatus;
    }
    DeviceLibrary.InitBoard(&BoardStatus);
    return BoardStatus;
}

void DeviceClose()
{
    if (DeviceLibrary.CloseBoard)
        DeviceLibrary.CloseBoard(&BoardStatus);
}

void DeviceSerialNumber(int32_t& serial)
{
    if (DeviceLibrary.GetSerialNumber)
        DeviceLibrary.GetSerialNumber(&BoardStatus, &serial);
}

void DeviceCommand(const std::string& command, std::string& answer)
{
    if (!DeviceLibrary.USBUARTComm)
        return;
    const std::u16string text = Utf8ToUtf16(command);
    std::array<char16_t, VELKORA_ANSWER_CAPACITY> reply{};
    DeviceLibrary.USBUARTComm(&BoardStatus, text.c_str(), reply.data(), VELKORA_ANSWER_CAPACITY);
    reply.back() = 0;  // whatever the library did, the text ends inside the buffer
    answer = Utf16ToUtf8(reply.data());
}

void DeviceRefresh()
{
    if (DeviceLibrary.BTRefresh)
        DeviceLibrary.BTRefresh(&BoardStatus);
}

void DeviceStartStream()
{
    if (DeviceLibrary.BTStartAcquisition)
        DeviceLibrary.BTStartAcquisition(&BoardStatus);
}

void DeviceStopStream()
{
    if (DeviceLibrary.BT_StopAcquisition)
        DeviceLibrary.BT_StopAcquisition(&BoardStatus);
}

void DeviceStartRecording()
{
    if (DeviceLibrary.SRAM_StartAcquisition)
        DeviceLibrary.SRAM_StartAcquisition(&BoardStatus);
}

void DeviceStartReadback()
{
    if (DeviceLibrary.SRAM_GetAcquisition)
        DeviceLibrary.SRAM_GetAcquisition(&BoardStatus);
}

void DeviceSetPointCount(int32_t n)
{
    if (DeviceLibrary.SetBTAcqNbPts)
        DeviceLibrary.SetBTAcqNbPts(&BoardStatus, n);
}

void DeviceSetTimeStep(int32_t ticks)
{
    if (DeviceLibrary.SetBTTimeStep)
        DeviceLibrary.SetBTTimeStep(&BoardStatus, ticks);
}

void DeviceWriteRegister(int reg, int value)
{
    if (DeviceLibrary.BTSetSPIRegister)
        DeviceLibrary.BTSetSPIRegister(&BoardStatus, 4, static_cast<uint8_t>(reg & 0xFF),
                                       static_cast<uint8_t>(value & 0xFF));
}

void FetchSample(int32_t index, int32_t streaming)
{
    std::array<int16_t, VELKORA_SAMPLE_WORDS> buffer{};
    int32_t sampleIndex = index;   // the library gets copies: it may not change the caller's values
    int32_t sampleStreaming = streaming;
    if (DeviceLibrary.BTMakeAcquisition)
        DeviceLibrary.BTMakeAcquisition(&BoardStatus, &sampleIndex, &AcqNbPoints, &sampleStreaming,
                                        buffer.data());
    std::copy_n(buffer.begin(), RawSample.size(), RawSample.begin());
    ScaleSample();
}

void ScaleSample()
{
    const double gyroScale = static_cast<float>(double{AcqSettings.GyroRange} / 32768);
    const double accScale = static_cast<float>(double{AcqSettings.AccRange} / 128);
    SampleValues[3] = RawSample[0] * gyroScale;
    SampleValues[4] = RawSample[1] * gyroScale;
    SampleValues[5] = RawSample[2] * gyroScale;
    SampleValues[0] = RawSample[3] * accScale;
    SampleValues[1] = RawSample[4] * accScale;
    SampleValues[2] = -int32_t{RawSample[5]} * accScale;  // widened first: -(-32768) fits
}
