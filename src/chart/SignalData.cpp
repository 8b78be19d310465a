#include "chart/SignalData.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/Errors.h"
#include "platform/Translate.h"

namespace {
// Below this many points a curve is copied rather than logged point by point.
constexpr std::size_t kSmallCurve = 64;
}

TSignalData::TCurve& TSignalData::operator[](std::size_t c)
{
    TakeCopy(c);
    ChangedFrom[c] = 0;  // anything may be written through the reference
    return Data[c];
}

std::vector<TSignalData::TCurve>::iterator TSignalData::begin()
{
    TakeCopies();
    std::fill(ChangedFrom.begin(), ChangedFrom.end(), 0);
    return Data.begin();
}

std::vector<TSignalData::TCurve>::iterator TSignalData::end()
{
    TakeCopies();
    std::fill(ChangedFrom.begin(), ChangedFrom.end(), 0);
    return Data.end();
}

void TSignalData::Set(std::size_t c, std::size_t i, double v)
{
    if (c >= Data.size() || i >= Data[c].size())
        throw ERangeError(Tr("Chart", "TChart2D error"));
    double& slot = Data[c][i];
    if (std::bit_cast<std::uint64_t>(slot) == std::bit_cast<std::uint64_t>(v))
        return;  // the same bits: nothing changes, not even a signed zero
    KeepForCopy(c, i, 1);
    slot = v;
}

void TSignalData::KeepForCopy(std::size_t c, std::size_t first, std::size_t count)
{
    if (c >= Data.size() || first > Data[c].size() || count > Data[c].size() - first)
        throw ERangeError(Tr("Chart", "TChart2D error"));
    if (count == 0)
        return;
    ChangedFrom[c] = std::min(ChangedFrom[c], first);
    if (Taken[c])
        return;
    const std::size_t points = Data[c].size();
    if (count <= std::max(kSmallCurve, points / 8)) {
        if (Replaced.size() + count > ReplacedLimit) {
            TakeCopies();  // the log would outgrow the copies themselves
            return;
        }
        for (std::size_t i = first; i < first + count; ++i)
            Replaced.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(i), Data[c][i]});
        return;
    }
    if (count == points) {
        // The whole curve is about to be replaced: its values become the copy as they stand, and
        // the old copy's storage takes the new values.
        Data[c].swap(Copied[c]);
        Data[c].resize(points);
        Taken[c] = 1;  // Copied[c] holds the values, still to be given back their replaced ones
        for (auto r = Replaced.rbegin(); r != Replaced.rend(); ++r)
            if (r->Curve == c)
                Copied[c][r->Point] = r->Value;
        return;
    }
    TakeCopy(c);
}

void TSignalData::TakeCopy(std::size_t c) const
{
    if (Taken[c])
        return;
    Copied[c].assign(Data[c].begin(), Data[c].end());
    // Newest first, so the oldest value written over a point is the one that stays.
    for (auto r = Replaced.rbegin(); r != Replaced.rend(); ++r)
        if (r->Curve == c)
            Copied[c][r->Point] = r->Value;
    Taken[c] = 1;
}

void TSignalData::TakeCopies() const
{
    for (std::size_t c = 0; c < Data.size(); ++c)
        TakeCopy(c);
    Replaced.clear();
}

void TSignalData::Resize(std::size_t curves, std::size_t points)
{
    const std::size_t before = Data.size();
    ChangedFrom.resize(curves, 0);
    for (std::size_t c = 0; c < std::min(before, curves); ++c)
        ChangedFrom[c] = std::min({ChangedFrom[c], Data[c].size(), points});
    Data.resize(curves);
    for (auto& curve : Data)
        curve.resize(points, 0.0);
    // The copy is now the data as they stand: nothing taken, nothing replaced yet.
    Copied.resize(curves);
    Taken.assign(curves, 0);
    Replaced.clear();
    ReplacedLimit = std::max<std::size_t>(4096, curves * points / 4);
}

const std::vector<TSignalData::TCurve>& TSignalData::Copy() const
{
    TakeCopies();
    return Copied;
}

std::size_t TSignalData::TakeChangedFrom(std::size_t c)
{
    if (c >= ChangedFrom.size())
        return 0;
    return std::exchange(ChangedFrom[c], npos);
}
