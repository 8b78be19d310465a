// Columns kept and extended while samples are appended must always equal a full build, whatever
// else changed between two frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "chart/Chart2D.h"

namespace {

// Time between samples. With kRun it gives the run a span of (2001 - 1) * 0.005 = 10 in X, which
// is the whole-run width the constructor sets.
constexpr double kStep = 0.005;
constexpr int kRun = 2001;  // points of the whole run, the trailing one included

// The reference result for one curve: its sample range and columns, built from nothing with no
// state kept from earlier frames.
struct TFullBuild {
    int IndiceMin = 0, IndiceMax = 0;
    std::vector<CHART2D_TColumn> Columns;
};

// Rebuilds curve c as the chart stands now, from its signal, zoom and appearance. Curve 1 takes
// the second Y offset and ratio when the third axis is on; every other curve takes the first ones.
TFullBuild FullBuild(const TChart2D& chart, int c)
{
    const TSignal& s = chart.Signal();
    const TZoom& z = chart.Zoom();
    const TAppearance& a = chart.Appearance();
    const auto curve = static_cast<std::size_t>(c);
    const bool second = chart.TriAxisEnabled() && c == 1;
    const TColumnScale scale{z.OffsetX, s.RatioX, second ? z.OffsetY2 : z.OffsetY, second ? s.RatioY2 : s.RatioY,
                             a.WorkOrigin.X, a.WorkOrigin.Y, a.WorkHeight};
    // Bounded by the shorter of the two curve vectors as well as NbPts, so the build never reads
    // past either vector.
    const int points = std::min({s.NbPts(), static_cast<int>(s.XData[curve].size()), static_cast<int>(s.YData[curve].size())});
    TFullBuild full;
    // Finds the first and last samples of the zoom window [OffsetX, OffsetX + Width] from X, then
    // builds the columns one sample at a time as the reference.
    ComputeIndexRange(s.XData[curve].data(), points, z.OffsetX, z.Width, full.IndiceMin, full.IndiceMax);
    BuildColumnsPerSample(s.XData[curve].data(), s.YData[curve].data(), full.IndiceMin, full.IndiceMax, scale,
                          full.Columns);
    return full;
}

// A chart laid out as the main window's, fed sample by sample as a live run feeds it.
struct TLiveRun {
    // The chart under test. Append writes into its signal, and Frame paints it and compares.
    TChart2D chart;

    // Curve 0 is active from the start. Curves 1 and 2 are switched on too, so every curve is
    // painted. The window spans 10 in X and -2..2 in Y: the 1.5 sine stays inside it, while the
    // +50 spikes leave it.
    TLiveRun()
    {
        chart.SetBounds(0, 0, 683, 226);
        TSignal& s = chart.Signal();
        s.SetNbCrv(3);
        for (int c = 1; c < 3; ++c)
            s.SetCurveState(c, true);
        s.SetNbPts(1);  // the slot of sample 0; the window is the whole run's
        s.SetWidth((kRun - 1) * kStep);
        s.SetOffsetX(0);
        s.SetOffsetY(-2);
        s.SetHeight(4);
    }

    // X and Y of the trailing slot, then one slot more; frames now and then.
    void Append(int count)
    {
        TSignal& s = chart.Signal();
        for (int k = 0; k < count; ++k) {
            // The trailing slot. Each pass writes it, then grows the store by one, so the new
            // trailing slot holds X 0.0 until the next pass writes it.
            const int i = s.NbPts() - 1;
            for (int c = 0; c < 3; ++c) {
                s.SetXData(c, i, i * kStep);
                // Leaves the window now and then, and one sample is no number at all.
                const double y = i == 777 ? std::nan("") : 1.5 * std::sin(i * 0.02 + c) + (i % 300 == 7 ? 50 : 0);
                s.SetYData(c, i, y);
            }
            // Frames come at two phases. At i % 50 == 0 the last slot is fully written; at i % 50
            // == 25 a fresh unwritten slot has just been added.
            if (i % 50 == 0)
                Frame();  // a refresh in the run
            s.SetNbPts(i + 2);
            if (i % 50 == 25)
                Frame();  // as after a stop: the trailing point, X 0.0, is in the range
        }
    }

    // Paints, then compares each curve's kept columns with a full build. The signal holds a single
    // IndiceMin/IndiceMax pair, so only the last curve's range is compared with it.
    void Frame()
    {
        chart.Paint2D();
        // Reads through the const overload, so the check itself asks for no writable access to the
        // signal.
        const TSignal& s = std::as_const(chart).Signal();
        for (int c = 0; c < s.NbCrv(); ++c) {
            const TFullBuild full = FullBuild(chart, c);
            // A failed ASSERT only leaves Frame. The test loop checks HasFatalFailure to stop.
            ASSERT_TRUE(chart.Columns()[static_cast<std::size_t>(c)] == full.Columns) << "curve " << c << " at " << s.NbPts();
            if (c == s.NbCrv() - 1) {
                ASSERT_EQ(s.IndiceMin, full.IndiceMin);
                ASSERT_EQ(s.IndiceMax, full.IndiceMax);
            }
        }
    }
};

// For each case, a new run gets 1000 samples and a frame, then the change and a frame, then 600
// more samples with their frames and a final frame. Every frame must match a full build.
TEST(ColumnResume, EqualsAFullBuildAfterEveryChangeBetweenFrames)
{
    // The previous setting is put back at the end of the test, even after a break.
    const bool checked = std::exchange(TChart2D::CheckColumnResumes, false);  // differences show here, not as an abort
    const struct {
        const char* name;
        std::function<void(TChart2D&)> change;
    } cases[] = {
        {"appends only", [](TChart2D&) {}},
        {"zoom", [](TChart2D& ch) {
             // Zooms to X 2..5 and Y -1..1, so most kept columns fall outside the new window.
             ch.Zoom().OffsetX = 2.0;
             ch.Zoom().Width = 3.0;
             ch.Zoom().OffsetY = -1;
             ch.Zoom().Height = 2;
         }},
        {"zoom and back", [](TChart2D& ch) {
             // Paints once at width 1 so that columns are kept at that scale, then unzooms before
             // the case's own frame.
             ch.Zoom().Width = 1.0;
             ch.Paint2D();
             ch.UnZoom();
         }},
        {"curve switched off", [](TChart2D& ch) { ch.Signal().SetCurveState(1, false); }},
        {"chart resized", [](TChart2D& ch) { ch.SetBounds(0, 0, 800, 300); }},
        {"third axis", [](TChart2D& ch) { ch.SetTriAxisEnabled(true); }},
        {"earlier sample rewritten", [](TChart2D& ch) { ch.Signal().SetYData(0, 10, 1.9); }},
        {"earlier time rewritten", [](TChart2D& ch) { ch.Signal().SetXData(2, 400, 0.5); }},
        {"written through the writable curve", [](TChart2D& ch) { ch.Signal().YData[1][3] = -1.0; }},
        {"points dropped", [](TChart2D& ch) { ch.Signal().SetNbPts(ch.Signal().NbPts() - 300); }},
        {"full window moved", [](TChart2D& ch) { ch.Signal().SetOffsetX(-0.5); }},
    };
    // Each case starts from a new TLiveRun, so nothing one change leaves behind reaches the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLiveRun run;
        run.Append(1000);
        run.Frame();
        c.change(run.chart);
        run.Frame();
        run.Append(600);
        run.Frame();
        // Stops at the first fatal failure so later cases do not pile on more reports.
        if (HasFatalFailure())
            break;
    }
    TChart2D::CheckColumnResumes = checked;
}

// Calls UpdateColumns step by step on one kept TColumnBuild. The return value must say whether it
// resumed, and after each step lo, hi and the columns must equal a build from nothing.
TEST(UpdateColumns, ResumesOnlyWhenScaleAndWindowStay)
{
    // 3000 samples 0.01 apart: X runs 0..29.99 and Y is a cosine within -1..1.
    std::vector<double> x(3000), y(3000);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = static_cast<double>(i) * 0.01;
        y[i] = std::cos(static_cast<double>(i) * 0.05);
    }
    // Fields in order are OffsetX, RatioX, OffsetY, RatioY, origin X, origin Y and height. A
    // window 29.99 wide fills 627 pixels, and 4 in Y spans 150 rows.
    TColumnScale scale{0, 627 / 29.99, -2, 150 / 4.0, 40, 25, 151};
    TColumnBuild built;
    std::vector<CHART2D_TColumn> columns;
    int lo = 0, hi = 0;
    // The reference uses BuildColumns over the range ComputeIndexRange gives for the same window.
    const auto matchesFullBuild = [&](int n, double width) {
        int fullLo = 0, fullHi = 0;
        std::vector<CHART2D_TColumn> full;
        ComputeIndexRange(x.data(), n, scale.OffsetX, width, fullLo, fullHi);
        BuildColumns(x.data(), y.data(), fullLo, fullHi, scale, full);
        return lo == fullLo && hi == fullHi && columns == full;
    };
    // unchanged counts the leading samples not written since the previous call. For example, 999
    // after 1000 points means only the old last sample, index 999, changed. SIZE_MAX means nothing
    // changed.
    const struct {
        int points;
        std::size_t unchanged;
        double ratioY, width;
        bool resumes;
    } steps[] = {
        {1000, 0, 150 / 4.0, 29.99, false},      // nothing built yet
        {1051, 999, 150 / 4.0, 29.99, true},     // appended, the old last sample rewritten
        {1051, SIZE_MAX, 150 / 4.0, 29.99, true},  // nothing changed
        {2000, 0, 150 / 4.0, 29.99, false},      // rewritten from the start
        {2400, 1999, 150 / 3.0, 29.99, false},   // another scale
        {2800, 2399, 150 / 3.0, 20.0, false},    // another window
        {2900, 2799, 150 / 3.0, 20.0, true},     // past the window's right edge: nothing to add
        {1500, 1500, 150 / 3.0, 20.0, true},     // fewer samples
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.points);
        // Only RatioY varies in the scale, so the "another scale" step is a change of Y ratio
        // alone.
        scale.RatioY = s.ratioY;
        EXPECT_EQ(UpdateColumns(x.data(), y.data(), s.points, scale.OffsetX, s.width, scale, s.unchanged, built, columns,
                                lo, hi),
                  s.resumes);
        EXPECT_TRUE(matchesFullBuild(s.points, s.width));
    }
}

} // namespace

// Checks BuildColumns against BuildColumnsPerSample on four sample ranges per case. It then checks
// a first UpdateColumns against the per-sample build on two windows.
TEST(BuildColumns, ByRunsEqualsSampleBySampleInAwkwardCases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // About 30 samples a column: many enough for the build by runs.
    const TColumnScale plain{0, 6.27, -2, 37.5, 40, 25, 151};
    struct TCase {
        const char* name;
        TColumnScale scale;
        std::function<double(int)> x, y;
        int points;
    };
    // 2001 samples 0.005 apart span X 0..10. At ratio 6.27 that is about 32 samples a column.
    const auto time = [](int i) { return i * 0.005; };
    const auto swing = [](int i) { return 1.5 * std::sin(i * 0.01) + 0.1 * std::sin(i * 0.7); };
    const TCase cases[] = {
        {"plain run", plain, time, swing, 2001},
        {"rows on pixel boundaries", plain, time, [](int i) { return -2 + (i % 300 + 0.5) / 37.5; }, 2001},
        {"columns on pixel boundaries", plain, [](int i) { return (i / 30) / 6.27; }, swing, 2001},
        {"NaN and infinite values", plain, time,
         [&](int i) { return i % 97 == 5 ? nan : i % 89 == 3 ? inf : i % 83 == 1 ? -inf : swing(i); }, 2001},
        {"a NaN time", plain, [&](int i) { return i == 700 ? nan : time(i); }, swing, 2001},
        {"infinite times", plain, [&](int i) { return i < 3 ? -inf : i > 1990 ? inf : time(i); }, swing, 2001},
        {"a finite time between infinite ones and no X ratio", {0, 0, -2, 37.5, 40, 25, 151},
         [&](int i) { return i < 2 ? -inf : i == 2 ? 1.0 : inf; }, swing, 2001},
        {"NaN values only", plain, time, [&](int i) { return i / 30 % 3 == 1 ? nan : swing(i); }, 2001},
        {"one point", plain, time, swing, 1},
        {"all in one column", plain, [](int i) { return 1 + i * 1e-9; }, swing, 2001},
        {"negative ratios", {10, -6.27, 2, -37.5, 40, 25, 151}, time, swing, 2001},
        {"no Y ratio", {0, 6.27, -2, 0, 40, 25, 151}, time, [&](int i) { return i % 50 == 0 ? inf : swing(i); }, 2001},
        {"NaN ratios", {0, nan, -2, nan, 40, 25, 151}, time, swing, 500},
        {"infinite Y offset", {0, 6.27, -inf, 37.5, 40, 25, 151}, time, swing, 500},
        {"huge offsets", {1e15, 6.27, 1e12, 37.5, 40, 25, 151}, [](int i) { return 1e15 + i * 0.005; },
         [](int i) { return 1e12 + std::sin(i * 0.01); }, 2001},
        {"trailing slot at 0.0", plain, [&](int i) { return i == 2000 ? 0.0 : time(i); },
         [&](int i) { return i == 2000 ? 0.0 : swing(i); }, 2001},
        {"a previous run's points after the slot", plain, [&](int i) { return i < 1200 ? time(i) : time(i - 1200); },
         swing, 2001},
        {"steps in place", plain, [](int i) { return (i / 7) * 0.02; }, swing, 2001},
        {"few samples a column", {0, 62.7, -2, 37.5, 40, 25, 151}, time, swing, 2001},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x(static_cast<std::size_t>(c.points)), y(x.size());
        for (int i = 0; i < c.points; ++i) {
            x[static_cast<std::size_t>(i)] = c.x(i);
            y[static_cast<std::size_t>(i)] = c.y(i);
        }
        // The ranges are the whole run, the last two thirds, 1 to the middle, and the last sample
        // alone. With one point, (1, 0) is skipped and (0, 0) is checked three times.
        for (const auto& [from, to] : {std::pair{0, c.points - 1}, std::pair{c.points / 3, c.points - 1},
                                       std::pair{1, c.points / 2}, std::pair{c.points - 1, c.points - 1}}) {
            if (from < 0 || to < from)
                continue;
            std::vector<CHART2D_TColumn> fast, reference;
            BuildColumns(x.data(), y.data(), from, to, c.scale, fast);
            BuildColumnsPerSample(x.data(), y.data(), from, to, c.scale, reference);
            ASSERT_EQ(fast.size(), reference.size()) << from << ".." << to;
            for (std::size_t k = 0; k < fast.size(); ++k)
                ASSERT_TRUE(fast[k] == reference[k]) << "column " << k << " of " << from << ".." << to;
        }
        // As a frame builds them: the scans for the window tell the build where X was seen to rise.
        for (const auto& [left, right] : {std::pair{0, c.points - 1}, std::pair{c.points / 3, 2 * c.points / 3}}) {
            // The window's edges are exactly those samples' X values, whatever they are, NaN and
            // infinities included.
            const double offsetX = x[static_cast<std::size_t>(left)];
            const double width = x[static_cast<std::size_t>(right)] - offsetX;
            TColumnBuild built;
            std::vector<CHART2D_TColumn> frame, reference;
            int lo = 0, hi = 0, referenceLo = 0, referenceHi = 0;
            // A new TColumnBuild with no unchanged samples, so this is a first build and not a
            // resume.
            UpdateColumns(x.data(), y.data(), c.points, offsetX, width, c.scale, 0, built, frame, lo, hi);
            ComputeIndexRange(x.data(), c.points, offsetX, width, referenceLo, referenceHi);
            BuildColumnsPerSample(x.data(), y.data(), referenceLo, referenceHi, c.scale, reference);
            ASSERT_EQ(lo, referenceLo);
            ASSERT_EQ(hi, referenceHi);
            ASSERT_TRUE(frame == reference) << "window of samples " << left << ".." << right;
        }
    }
}
