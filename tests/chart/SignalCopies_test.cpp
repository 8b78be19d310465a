// The copies XCopy and YCopy are taken when read; they must read exactly as copies taken at every
// resize, whatever was written since and by whichever path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>

#include "chart/Chart2D.h"
#include "platform/Errors.h"

namespace {

using TCurves = std::vector<std::vector<double>>;

// The store as if the copies were taken at every resize.
struct TEager {
    // X and Y mirror what has been written. XCopy and YCopy hold them as they stood at the last
    // Resize.
    TCurves X, Y, XCopy, YCopy;
    void Resize(std::size_t curves, std::size_t points)
    {
        // Growing adds points and curves of 0.0 and keeps existing values, as the store's own
        // resize is expected to do.
        for (TCurves* data : {&X, &Y}) {
            data->resize(curves);
            for (auto& curve : *data)
                curve.resize(points, 0.0);
        }
        XCopy = X;
        YCopy = Y;
    }
};

// To the bit: a signed zero or a NaN must come back as it was written.
bool SameBits(const TCurves& a, const TCurves& b)
{
    // Values are compared by memcmp because == would treat 0.0 and -0.0 as equal and a NaN as
    // unequal to itself.
    if (a.size() != b.size())
        return false;
    for (std::size_t c = 0; c < a.size(); ++c)
        if (a[c].size() != b[c].size() ||
            (!a[c].empty() && std::memcmp(a[c].data(), b[c].data(), a[c].size() * sizeof(double)) != 0))
            return false;
    return true;
}

// Copies each curve of a TSignalData into a plain vector through its begin and end, so it can be
// compared with SameBits.
TCurves Read(const TSignalData& data) { return {data.begin(), data.end()}; }

} // namespace

// Fixed seed 5, so a failing step repeats. Each round runs 300 random operations on a new chart
// and its mirror. After every step the live data must match; on kinds 8 and 9 the copies are
// compared mid-run too.
TEST(SignalCopies, ReadAsCopiesTakenAtEveryResize)
{
    std::mt19937 random(5);
    // Returns a number in [0, n), and 0 when n is 0, so an empty store never takes a remainder by
    // zero.
    const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
    // Holds -0.0, a NaN and 1e300, which only a bitwise comparison tells apart reliably.
    const double values[] = {0.0, -0.0, 1.5, std::nan(""), -3.25, 1e300, 7.0};
    const auto value = [&] { return values[below(std::size(values))]; };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        TChart2D chart;
        TSignal& s = chart.Signal();
        TEager e;
        // The mirror starts as a new store does: 2 curves of 2048 points of 0.0.
        e.Resize(2, 2048);
        for (int step = 0; step < 300; ++step) {
            const auto curves = static_cast<std::size_t>(s.NbCrv());
            const auto points = static_cast<std::size_t>(s.NbPts());
            const std::size_t c = below(curves);
            const std::size_t i = below(points);
            const auto kind = random() % 10;
            // With no curves no index exists, and with no points kinds 2 to 8 get none. In either
            // case the store is given 3 curves instead, and the mirror follows.
            if (curves == 0 || (points == 0 && kind >= 2 && kind <= 8)) {
                s.SetNbCrv(3);
                e.Resize(3, points);
                continue;
            }
            switch (kind) {
            case 0:  // a resize, growing or shrinking
                // below(400) may be 0, so empty curves are exercised too.
                s.SetNbPts(static_cast<int>(below(400)));
                e.Resize(curves, static_cast<std::size_t>(s.NbPts()));
                break;
            case 1:
                s.SetNbCrv(1 + static_cast<int>(below(4)));
                e.Resize(static_cast<std::size_t>(s.NbCrv()), points);
                break;
            case 2:
            case 3: {
                const double v = value();
                s.SetXData(static_cast<int>(c), static_cast<int>(i), v);
                e.X[c][i] = v;
                const double w = value();
                s.SetYData(static_cast<int>(c), static_cast<int>(i), w);
                e.Y[c][i] = w;
                break;
            }
            case 4:  // a refresh's copy of what was appended, or of a whole load
            case 5: {
                // Kind 4 fills from a random point to some random count within the curve. Kind 5
                // refills the whole curve from 0.
                const std::size_t first = kind == 4 ? i : 0;
                const std::size_t count = kind == 4 ? below(points - first + 1) : points;
                std::vector<double> v(count);
                for (double& x : v)
                    x = value();
                // The filler is called with the absolute point index k, hence v[k - first].
                s.YData.Fill(c, first, count, [&](std::size_t k) { return v[k - first]; });
                std::copy(v.begin(), v.end(), e.Y[c].begin() + static_cast<std::ptrdiff_t>(first));
                break;
            }
            case 6: {  // through the writable curve, as hosts may
                const double v = value();
                s.XData[c][i] = v;
                e.X[c][i] = v;
                break;
            }
            case 7:  // more single writes than the log keeps
                // 5000 writes to random points of one curve, each value distinct, so a lost write
                // shows.
                for (int k = 0; k < 5000; ++k) {
                    const std::size_t at = below(points);
                    const double v = static_cast<double>(k);
                    s.SetYData(static_cast<int>(c), static_cast<int>(at), v);
                    e.Y[c][at] = v;
                }
                break;
            // Kinds 8 and 9 read the copies mid-run, after any mix of resizes and writes.
            default:
                ASSERT_TRUE(SameBits(s.XCopy(), e.XCopy)) << "step " << step;
                ASSERT_TRUE(SameBits(s.YCopy(), e.YCopy)) << "step " << step;
            }
            // Reads through a const reference so that the reads themselves ask for no writable
            // access.
            const TSignal& read = s;
            ASSERT_TRUE(SameBits(Read(read.XData), e.X)) << "step " << step;
            ASSERT_TRUE(SameBits(Read(read.YData), e.Y)) << "step " << step;
        }
        EXPECT_TRUE(SameBits(s.XCopy(), e.XCopy));
        EXPECT_TRUE(SameBits(s.YCopy(), e.YCopy));
    }
}

// Mimics a live run. X is set per sample, Y is filled in batches every 50 samples from the last
// copied point to the end, and the store grows by one each sample. The copies must then be those
// of the last resize, SetNbPts(1001) at i = 999.
TEST(SignalCopies, ARunLeavesTheCopyOfItsLastResize)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbCrv(3);
    s.SetNbPts(1001);
    std::vector<double> buffer(1001);
    int copied = 0;
    for (int i = 0; i < 1000; ++i) {
        for (int c = 0; c < 3; ++c)
            s.SetXData(c, i, i * 0.005);
        buffer[static_cast<std::size_t>(i)] = std::sin(i * 0.1);
        if (i % 50 == 0) {
            const auto from = static_cast<std::size_t>(copied);
            for (std::size_t c = 0; c < 3; ++c)
                s.YData.Fill(c, from, static_cast<std::size_t>(s.NbPts()) - from, [&](std::size_t k) { return buffer[k]; });
            copied = i + 1;
        }
        s.SetNbPts(i + 2);
    }
    // Snapshot of the data right after that last resize, before the two later writes.
    const TCurves x = Read(std::as_const(s).XData), y = Read(std::as_const(s).YData);
    s.SetXData(2, 1000, 5.0);                 // the trailing point, as the next sample would
    s.YData.Fill(0, 0, 1001, [](std::size_t) { return 1.0; });  // and a full refresh
    EXPECT_TRUE(SameBits(s.XCopy(), x));
    EXPECT_TRUE(SameBits(s.YCopy(), y));
    // Slot 1000 was added by the last resize and written only after it, so the copy still holds X
    // 0.0 there.
    EXPECT_EQ(s.XCopy()[2][1000], 0.0);
    EXPECT_EQ(s.XCopy()[1][999], 999 * 0.005);
}

// A fill of 6 points from point 5 would need 11 of the 10 points, and curve 2 does not exist among
// 2. Both throw, and curve 0 stays all 0.0.
TEST(SignalCopies, WritesOutsideACurveAreRefused)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbPts(10);
    EXPECT_THROW(s.YData.Fill(0, 5, 6, [](std::size_t) { return 1.0; }), ERangeError);
    EXPECT_THROW(s.YData.Fill(2, 0, 1, [](std::size_t) { return 1.0; }), ERangeError);
    EXPECT_EQ(std::as_const(s).YData[0], std::vector<double>(10, 0.0));
}
