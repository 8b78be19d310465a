/*
 * Keeps a run's six channels the same length as samples are appended, and reads a channel or a
 * derived magnitude.
 */
#include "app/Run.h"

#include <cmath>

void TRun::SetSamples(int32_t n)
{
    for (auto& channel : AcqData)
        channel.SetLength(n);
}

void TRun::Append(const std::array<double, 6>& values)
{
    // The old length is also the index of the new sample.
    const int32_t i = Samples();
    std::size_t grown = 0;
    try {
        for (; grown < 6; ++grown)
            AcqData[grown].SetLengthForOverwrite(i + 1);
    } catch (...) {
        for (std::size_t k = 0; k < grown; ++k)
            AcqData[k].SetLengthForOverwrite(i);  // a sample is in all six channels or in none
        throw;
    }
    for (std::size_t k = 0; k < 6; ++k)
        AcqData[k][i] = values[k];
}

double TRun::Value(int k, int32_t i) const
{
    if (k < 6)
        return AcqData[k][i];
    // k 6 combines channels 0–2 and k 7 combines channels 3–5.
    const int first = k == 6 ? 0 : 3;
    const double x = AcqData[first][i], y = AcqData[first + 1][i], z = AcqData[first + 2][i];
    return Magnitude(x, y, z);
}
