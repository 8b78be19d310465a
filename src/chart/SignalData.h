#pragma once
// One coordinate of a signal's points (its X or its Y values), with the copy the last resize took.
// The copy is taken when first read: until then the values that writes replace are kept aside, so a
// run that resizes at every sample does not copy whole curves each time. Writes also note the first
// point they touched, which lets the chart extend its columns instead of rebuilding them.
#include <cstddef>
#include <cstdint>
#include <vector>

class TSignalData {
public:
    using TCurve = std::vector<double>;
    static constexpr std::size_t npos = SIZE_MAX;

    // Reading never takes the copy.
    std::size_t size() const { return Data.size(); }
    bool empty() const { return Data.empty(); }
    const TCurve& operator[](std::size_t c) const { return Data[c]; }
    std::vector<TCurve>::const_iterator begin() const { return Data.cbegin(); }
    std::vector<TCurve>::const_iterator end() const { return Data.cend(); }
    friend bool operator==(const TSignalData& a, const std::vector<TCurve>& b) { return a.Data == b; }

    // Writable curves: the copy of what they hand out is taken first, so nothing written through
    // them reaches it. A reference stays good until the next Resize.
    TCurve& operator[](std::size_t c);
    std::vector<TCurve>::iterator begin();
    std::vector<TCurve>::iterator end();

    // Writes that keep the copy without taking it. Fill writes points first..first+count-1 with
    // valueAt(i); the curve must hold them (ERangeError otherwise, nothing written).
    void Set(std::size_t c, std::size_t i, double v);
    template <class F>
    void Fill(std::size_t c, std::size_t first, std::size_t count, F valueAt)
    {
        KeepForCopy(c, first, count);
        double* p = Data[c].data();
        for (std::size_t i = first; i < first + count; ++i)
            p[i] = valueAt(i);
    }

    // Every curve to exactly `points` values (shared values kept, new ones 0.0), then the copy.
    void Resize(std::size_t curves, std::size_t points);
    // The values as the last Resize left them, whatever was written since.
    const std::vector<TCurve>& Copy() const;

    // The first point of curve c written or resized since the last call (npos: none); then forgets.
    std::size_t TakeChangedFrom(std::size_t c);

private:
    struct TReplaced {
        std::uint32_t Curve;
        std::uint32_t Point;
        double Value;  // as the last Resize left it, when this is the first write since
    };
    void KeepForCopy(std::size_t c, std::size_t first, std::size_t count);
    void TakeCopy(std::size_t c) const;
    void TakeCopies() const;

    std::vector<TCurve> Data;
    mutable std::vector<TCurve> Copied;         // curve c is the copy once Taken[c]
    mutable std::vector<char> Taken;
    mutable std::vector<TReplaced> Replaced;    // oldest first, for curves not yet taken
    std::vector<std::size_t> ChangedFrom;       // per curve, npos: unchanged
    std::size_t ReplacedLimit = 0;              // beyond this, taking the copies is cheaper
};
