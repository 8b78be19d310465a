/*
 * Owns a malloc'd block of doubles for TDataArray and scales raw samples. Copies duplicate the
 * block, moves and assignment swap pointers, and growth goes through realloc. ScaleSample turns
 * six raw words into physical units and reorders the channels.
 */
#include "app/Acquisition.h"

#include "platform/Errors.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

TDataArray::TDataArray(const TDataArray& other)
{
    // SetLength zero-fills, then the copy overwrites it. The copy's capacity follows the growth
    // rule, not the source's: copying 5 values gives 16 slots.
    SetLength(other.Size);
    if (Size > 0)
        std::memcpy(Values, other.Values, sizeof(double) * static_cast<size_t>(Size));
}

// The source is left empty with a null block, which free accepts.
TDataArray::TDataArray(TDataArray&& other) noexcept
    : Values(std::exchange(other.Values, nullptr)), Size(std::exchange(other.Size, 0)),
      Allocated(std::exchange(other.Allocated, 0))
{
}

// The parameter is taken by value (copy-and-swap), so the old block is freed when it goes out of
// scope.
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
        throw ERangeError(Tr("Errors", "Range check error"));
    if (length > Allocated) {
        // Growing from 0 slots to 1 allocates 16, and from 16 to 17 allocates 32. When realloc
        // fails, the old block and its Size stay as they were.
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

std::array<double, 6> ScaleSample(const TRawSample& raw, const TAcqSettings& settings)
{
    // The factors are rounded to float: 2000 / 32768 and 2 / 128 are exact either way.
    const double gyroScale = static_cast<float>(double{settings.GyroRange} / 32768);
    const double accScale = static_cast<float>(double{settings.AccRange} / 128);
    std::array<double, 6> values{};
    values[3] = raw[0] * gyroScale;
    values[4] = raw[1] * gyroScale;
    values[5] = raw[2] * gyroScale;
    values[0] = raw[3] * accScale;
    values[1] = raw[4] * accScale;
    // At ±2 g a level sensor's raw Z is about −64, which scales to +1.0 g.
    values[2] = -int32_t{raw[5]} * accScale;  // widened first: -(-32768) fits
    return values;
}
