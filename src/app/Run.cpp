#include "app/Run.h"

void TRun::SetSamples(int32_t n)
{
    for (auto& channel : AcqData)
        channel.SetLength(n);
}

void TRun::Append(const std::array<double, 6>& values)
{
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
