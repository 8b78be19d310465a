/*
 * Tests for the main display and the helpers around it: turning total and step into a point count,
 * reading and showing the total-time and step boxes, rebuilding the charts after a measurement or
 * journal is opened, showing a run as its samples come, marker readouts, tick pixels on the
 * acceleration axis, and the measurements over a time range. Files are written into a TTestFolder
 * and read back with ReadMeasurement or ReadJournal, followed by RebuildAfterOpen and Refresh as
 * after any open. Several tests check that the display's AcqSettings, which set the next run, stay
 * apart from the shown run's own Settings.
 */
#include "display/MainDisplay.h"
#include "display/Measure.h"
#include "display/SettingsText.h"
#include "platform/Errors.h"
#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "app/RunJournal.h"
#include "files/OpenSaveExport.h"
#include "platform/Bitmap.h"
#include "TestFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include <limits>

TEST(PointCount, ExtendedQuotientRoundedHalfToEvenAndSaturated)
{
    // The count is the quotient rounded half to even, plus one for the sample at zero: 10 / 0.01
    // gives 1000 and so 1001, 5 / 2 gives 2.5, so 2 and 3 points. For 3 / 0.016, the expected 188
    // holds only if the quotient, taken from the stored step, falls just under 187.5 and rounds to
    // 187; a plain double division lands on 187.5 and would give 189. A huge or zero quotient
    // saturates at the int32 maximum.
    const struct { double total, step; int32_t points; } cases[] = {
        {10, 0.01, 1001},
        {3600, 0.005, 720001},
        {1, 0.1, 11},
        {3, 0.016, 188},     // a double quotient would round to 189
        {0.36, 0.01, 37},
        {5, 2, 3},           // 2.5 rounds to the even 2
        {7, 2, 5},           // 3.5 to the even 4
        {3600, 1e-300, std::numeric_limits<int32_t>::max()},  // a step from a strange file
        {3600, 0.0, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointCount(c.total, c.step), c.points) << c.total << " / " << c.step;
}

TEST(SettingsText, TotalTimeTakesDecimalSecondsAndNothingElse)
{
    const std::string manyNines(400, '9');
    // Spaces are trimmed, a comma is taken as the decimal point, and the value is clamped to 1 to
    // 3600: "0.5" gives 1 and "5000" or 400 nines give 3600.
    const struct { std::string text; double seconds; } good[] = {
        {"10", 10}, {" 2.01 ", 2.01}, {"2,5", 2.5}, {"0.5", 1}, {"5000", 3600}, {".5", 1}, {"12.", 12},
        {"3599.999", 3599.999}, {manyNines, 3600},
    };
    for (const auto& c : good)
        EXPECT_EQ(ParseTotalTime(c.text), c.seconds) << c.text;
    // Signs, exponents, inf and nan, hex, units, a lone point and a second separator are all
    // refused with the same message, which quotes the text as typed.
    for (const char* text : {"abc", "", "-5", "+5", "1e3", "inf", "nan", "1.2.3", "1,2.3", ".", "2 s", "0x10"}) {
        try {
            ParseTotalTime(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), "Total time: '" + std::string(text) + "' is not a number of seconds from 1 to 3600");
        }
    }
    // The step box clamps too, 250 down to 100 and 3 up to 5, and refuses a fraction.
    EXPECT_EQ(ParseStepTime("250"), 100);
    EXPECT_EQ(ParseStepTime("3"), 5);
    EXPECT_THROW(ParseStepTime("7.5"), EConvertError);
    // Shown with at most three decimals and no trailing zeros, so 3599.9996 reads 3600 and a float
    // residue like 2.4000000000000004 reads 2.4.
    const struct { double seconds; const char* shown; } shown[] = {
        {10, "10"}, {2.4000000000000004, "2.4"}, {0, "0"}, {3599.9996, "3600"}, {1.25, "1.25"}, {0.0005, "0.001"},
    };
    for (const auto& c : shown)
        EXPECT_EQ(TotalTimeText(c.seconds), c.shown) << c.seconds;
    // The exact text keeps every digit, so it parses back to the same double.
    EXPECT_EQ(ExactTotalTimeText(2.0005), "2.0005");
    EXPECT_EQ(ParseTotalTime(ExactTotalTimeText(1234.5678)), 1234.5678);
}

namespace {

// A measurement file of `points` points at 10 ms, ±8 g, whose points are 0.5 but the last, `last` in
// all six channels.
std::string StoredRun(const TTestFolder& folder, int points, double last)
{
    // Layout written by hand: version 1 in bytes 0 to 3, the point count in 4 to 7, the first 32
    // bytes of the settings from 8, zeros up to 44, then each of the six channels as `points`
    // doubles, one channel after the other.
    TAcqSettings settings = DefaultAcqSettings();
    settings.AccRange = 8.0f;
    std::string bytes(44, '\0');
    const int32_t version = 1;
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + 4, &points, 4);
    std::memcpy(bytes.data() + 8, &settings, 32);
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < points; ++i) {
            // Only the last point takes `last`, so a test can vary just the point that may mark
            // the end of the run.
            const double value = i + 1 < points ? 0.5 : last;
            bytes.append(reinterpret_cast<const char*>(&value), 8);
        }
    const std::string path = folder.File("stored.vkr");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// The display after its first show, its full X window 50 s wide.
struct TShown {
    // StartUp and then a 50 s width, so a test can tell whether an open set a width of its own or
    // left 50.
    TMainDisplay Display;
    TShown()
    {
        Display.StartUp();
        Display.Acc.Signal().SetWidth(50);
        Display.Speed.Signal().SetWidth(50);
    }
};

} // namespace

TEST(RebuildAfterOpen, TheChartsHoldTheRunsSamplesOnly)
{
    TTestFolder folder("display");
    // Samples follow the file's last point: 201 points ending in 0.0 hold 200 samples, and 200
    // ending in 0.25 or -0.0 keep all 200, since only a +0.0 point counts as empty. Total time is
    // (samples − 1) × 0.01, so 200 samples give 1.99 s; with fewer than two there is no span, the
    // total is 0 and the width stays 50.
    const struct { int points; double last; int samples; double total, width; } cases[] = {
        {201, 0.0, 200, 1.99, 1.99},   // saved after a run
        {200, 0.25, 200, 1.99, 1.99},  // saved in the middle of a run
        {200, -0.0, 200, 1.99, 1.99},  // a sample of -0.0 is no zero point
        {2, 0.0, 1, 0, 50},            // one sample: no window of its own
        {1, 0.7, 1, 0, 50},
        {1, 0.0, 0, 0, 50},
        {0, 0.0, 0, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, last " << c.last);
        TShown shown;
        TMainDisplay& display = shown.Display;
        display.ReadMeasurement(StoredRun(folder, c.points, c.last));
        display.RebuildAfterOpen();
        display.Refresh();
        const TSignal& acc = display.Acc.Signal();
        const TSignal& speed = display.Speed.Signal();
        const TRun& run = display.Run();
        EXPECT_TRUE(display.RunShown());
        ASSERT_EQ(run.Samples(), c.samples);
        // After an open, the run does not end in a slot.
        EXPECT_FALSE(EndsInSlot(run));
        ASSERT_EQ(acc.NbPts(), c.samples);
        EXPECT_EQ(speed.NbPts(), c.samples);
        EXPECT_EQ(display.AcqSettings.AcqTotalTime, c.total);
        EXPECT_EQ(acc.Width(), c.width);
        EXPECT_EQ(speed.Width(), c.width);
        EXPECT_EQ(acc.OffsetY(), -8.0);  // a ±8 g file is not clipped to ±2 g
        if (c.samples == 0)
            continue;
        const auto last = static_cast<size_t>(c.samples - 1);
        for (size_t k = 0; k < 3; ++k) {
            // X is index times the 10 ms step, so the last of 200 samples sits at 1.99 s.
            EXPECT_EQ(acc.XData[k][last], (c.samples - 1) * 0.01);
            EXPECT_EQ(speed.XData[k][last], (c.samples - 1) * 0.01);
            // The sign is checked apart from the value, because -0.0 equals 0.0 and only the sign
            // shows whether the stored bits came through.
            EXPECT_EQ(std::signbit(acc.YData[k][last]), std::signbit(run.AcqData[k][c.samples - 1]));
            EXPECT_EQ(acc.YData[k][last], run.AcqData[k][c.samples - 1]);
            // The speed chart shows channels 3 to 5, the acceleration chart 0 to 2.
            EXPECT_EQ(speed.YData[k][last], run.AcqData[3 + k][c.samples - 1]);
        }
        if (c.samples >= 2) {
            EXPECT_EQ(acc.XData[0][last], c.total);  // the last sample ends the window
        }
    }
}

TEST(RebuildAfterOpen, BeforeAnyRunTheChartsKeepTheirDesignPoints)
{
    TMainDisplay display;
    display.StartUp();
    EXPECT_FALSE(display.RunShown());
    EXPECT_EQ(display.Run().Samples(), 0);
    // With nothing shown, a rebuild leaves the 2048 design points and the 10 s width.
    display.RebuildAfterOpen();  // an open cancelled before anything was shown
    display.Refresh();
    for (const TChart2D* chart : {&display.Acc, &display.Speed}) {
        EXPECT_EQ(chart->Signal().NbPts(), 2048);
        EXPECT_EQ(chart->Signal().Width(), 10.0);
    }
    EXPECT_EQ(display.AcqSettings.AcqTotalTime, 10.0);
}

TEST(MainDisplay, ARunTakenIsShownAsItsSamplesCome)
{
    TShown shown;
    TMainDisplay& display = shown.Display;
    TRun taken;
    taken.Settings.AcqTimeStep = 0.02;
    taken.Settings.AcqTotalTime = 1.0;
    taken.Origin = TRunOrigin::Taken;
    // Taking a run sets the window to its 1 s total at once, while the charts stay empty until a
    // Refresh.
    TRun& run = display.TakeRun(std::move(taken));
    EXPECT_TRUE(display.RunShown());
    EXPECT_EQ(display.Acc.Signal().Width(), 1.0);
    EXPECT_EQ(display.Speed.Signal().Width(), 1.0);
    EXPECT_EQ(display.AcqSettings.AcqTotalTime, 1.0);
    display.Refresh();
    EXPECT_EQ(display.Acc.Signal().NbPts(), 0);  // no sample yet

    // Three samples, then two more, each refreshed in turn.
    for (int i = 0; i < 3; ++i)
        run.Append({0.1 * i, 1, 2, 3, 4, 100.0 * i});
    display.Refresh(0);
    for (int i = 3; i < 5; ++i)
        run.Append({0.1 * i, 1, 2, 3, 4, 100.0 * i});
    display.Refresh(3);
    const TSignal& acc = display.Acc.Signal();
    const TSignal& speed = display.Speed.Signal();
    ASSERT_EQ(acc.NbPts(), 5);
    ASSERT_EQ(speed.NbPts(), 5);
    for (size_t i = 0; i < 5; ++i) {
        // X comes from the run's own 0.02 s step, so sample i sits at i × 0.02.
        EXPECT_EQ(acc.XData[0][i], static_cast<int>(i) * 0.02) << i;
        EXPECT_EQ(speed.XData[2][i], static_cast<int>(i) * 0.02) << i;
        EXPECT_EQ(acc.YData[0][i], 0.1 * static_cast<int>(i)) << i;
        EXPECT_EQ(speed.YData[2][i], 100.0 * static_cast<int>(i)) << i;
    }

    // Stopped after its fifth sample: the window follows the samples' own total time.
    run.Settings.AcqTotalTime = 4 * 0.02;
    // The window shrinks to the run's new total, 0.08 s.
    display.RunShortened();
    EXPECT_EQ(display.Acc.Signal().Width(), 4 * 0.02);
    EXPECT_EQ(display.Speed.Signal().Width(), 4 * 0.02);
    EXPECT_EQ(display.AcqSettings.AcqTotalTime, 4 * 0.02);
}

TEST(MainDisplay, AnOpenSetsTheNextRunButTheRunKeepsItsOwnSettings)
{
    TTestFolder folder("display");
    TRun run;
    // Three samples at the default 10 ms step.
    run.SetSamples(3);
    run.Settings.AcqTotalTime = 0.02;
    WriteMeasurementFile(folder.File("a.vkr"), run);
    TShown shown;
    TMainDisplay& display = shown.Display;
    display.ReadMeasurement(folder.File("a.vkr"));
    display.RebuildAfterOpen();
    EXPECT_EQ(display.AcqSettings.AcqTimeStep, 0.01);
    // The boxes change the display's settings only; the run keeps its 0.01 step, and saving it
    // writes the run's settings, as the header read at offset 8 shows.
    display.AcqSettings.AcqTimeStep = 0.02;  // the step box, set for the next run
    display.AcqSettings.AccRange = 8.0f;
    EXPECT_EQ(display.Run().Settings.AcqTimeStep, 0.01);
    WriteMeasurementFile(folder.File("b.vkr"), display.Run());
    std::ifstream in(folder.File("b.vkr"), std::ios::binary);
    TAcqSettings written{};
    in.seekg(8);
    in.read(reinterpret_cast<char*>(&written), sizeof written);
    EXPECT_EQ(written.AcqTimeStep, 0.01);
    EXPECT_EQ(written.AccRange, 2.0f);
    display.ChangeXValues();  // the run's own step, not the next run's
    // Sample 2 at 2 × 0.01 = 0.02 s, from the run's step rather than the boxes'.
    EXPECT_EQ(display.Acc.Signal().XData[0][2], 0.02);
}

TEST(MainDisplay, AFailedOpenLeavesTheRunAndTheCharts)
{
    TTestFolder folder("display");
    TShown shown;
    TMainDisplay& display = shown.Display;
    // A good run of 200 samples at ±8 g is shown first.
    display.ReadMeasurement(StoredRun(folder, 201, 0.0));
    display.RebuildAfterOpen();
    display.Refresh();
    const std::string damaged = folder.File("damaged.vkr");
    std::ofstream(damaged, std::ios::binary) << "not a measurement file, though long enough for a header.";
    const std::string junk = folder.File("junk.vkj");
    std::ofstream(junk, std::ios::binary) << "not a journal at all, but long enough to hold a header of sixty-four bytes.";
    // Both opens throw, and the rebuild that follows still shows the earlier run, its file name
    // and its ±8 g range.
    EXPECT_THROW(display.ReadMeasurement(damaged), EInOutError);
    EXPECT_THROW(display.ReadJournal(junk), EInOutError);
    display.RebuildAfterOpen();  // as after every open
    EXPECT_EQ(display.Run().Samples(), 200);
    EXPECT_EQ(display.Run().FileName, folder.File("stored.vkr"));
    EXPECT_EQ(display.Acc.Signal().NbPts(), 200);
    EXPECT_EQ(display.AcqSettings.AccRange, 8.0f);
}

TEST(MainDisplay, AJournalOpensAsTheFileSavedAfterItsRun)
{
    TTestFolder folder("display");
    TRun run;
    run.SetSamples(7);
    for (int i = 0; i < 7; ++i)
        run.AcqData[4][i] = i - 3.0;
    run.Settings.AcqTotalTime = 6 * 0.01;
    run.Identity.Note = "kept";
    // An empty path would mean the journal was not written.
    const std::string journal = WriteRunJournal(folder.File("state"), run);
    ASSERT_NE(journal, "");
    WriteMeasurementFile(folder.File("saved.vkr"), run);

    TShown fromJournal, fromFile;
    fromJournal.Display.ReadJournal(journal);
    fromFile.Display.ReadMeasurement(folder.File("saved.vkr"));
    for (TShown* shown : {&fromJournal, &fromFile}) {
        shown->Display.RebuildAfterOpen();
        shown->Display.Refresh();
    }
    const TMainDisplay& a = fromJournal.Display;
    const TMainDisplay& b = fromFile.Display;
    // The journal keeps its origin, its path and the run's note, and charts it just as the file
    // saved from the same run.
    EXPECT_EQ(a.Run().Origin, TRunOrigin::Journal);
    EXPECT_EQ(a.Run().JournalPath, journal);
    EXPECT_EQ(a.Run().Identity.Note, "kept");
    ASSERT_EQ(a.Acc.Signal().NbPts(), 7);
    EXPECT_EQ(b.Acc.Signal().NbPts(), 7);
    EXPECT_EQ(a.AcqSettings.AcqTotalTime, b.AcqSettings.AcqTotalTime);
    EXPECT_EQ(a.Acc.Signal().Width(), b.Acc.Signal().Width());
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(a.Speed.Signal().YData[1][i], b.Speed.Signal().YData[1][i]);
        EXPECT_EQ(a.Speed.Signal().XData[1][i], b.Speed.Signal().XData[1][i]);
    }
}

TEST(MarkerReading, ReadsAsTheWindowsReadOutsWithUnits)
{
    TMainDisplay display;
    display.StartUp();
    // Two decimals, with the unit taken from chart and axis: s for X, g on the acceleration chart,
    // dps on the speed chart.
    EXPECT_EQ(MarkerReading(display.Acc, "X1", true, 4.0), "X1=4.00s");
    EXPECT_EQ(MarkerReading(display.Acc, "DY", false, -2.0), "DY=-2.00g");
    EXPECT_EQ(MarkerReading(display.Speed, "Y2", false, -1013.333), "Y2=-1013.33dps");
    EXPECT_EQ(display.Acc.PrintedCursorText("X2", true, 8.0), "X2=8.00s");
}

TEST(Rules, SecondaryTicksOfExactValuesLandOnTheirRows)
{
    TMainDisplay display;
    // A fixed 683 × 226 chart, so the expected rows below are set pixel rows.
    display.Acc.SetBounds(0, 0, 683, 226);
    display.StartUp();
    display.Acc.Paint2D();
    const TBitmap& picture = display.Acc.MyAuxBitmap;
    // Three pixels left of the axis, a column crossed only by the secondary ticks.
    const int x = display.Acc.Appearance().WorkOrigin.X - 3;  // inside the secondary ticks, left of the axis
    std::vector<int> rows;
    for (int y = 0; y < picture.Height(); ++y)
        if (picture.Pixel(x, y) == clBlue)
            rows.push_back(y);
    // -0.8 g and -0.4 g on the default acceleration axis.
    EXPECT_NE(std::find(rows.begin(), rows.end(), 130), rows.end()) << testing::PrintToString(rows);
    // Each tick must sit on its row and not on the row below.
    EXPECT_NE(std::find(rows.begin(), rows.end(), 115), rows.end()) << testing::PrintToString(rows);
    EXPECT_EQ(std::find(rows.begin(), rows.end(), 131), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), 116), rows.end());
}

TEST(Measure, WorkedByHandOnARampASineAConstantAndANaN)
{
    // Five samples 0.5 s apart: t = 0, 0.5, 1, 1.5, 2.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double ramp[5] = {0, 1, 2, 3, 4}, sine[5] = {0, 1, 0, -1, 0}, constant[5] = {5, 5, 5, 5, 5},
                 holed[5] = {1, 1, nan, 1, 1};
    const std::array<const double*, 6> channels{ramp, sine, constant, holed, ramp, ramp};
    // The two times come swapped and are ordered; 1.6 s is nearest sample 3 at 1.5 s and 0.4 s
    // nearest sample 1 at 0.5 s, so the range holds samples 1 to 3, 1 s apart.
    const TMeasure m = Measure(channels, 5, 0.5, 1.6, 0.4);  // swapped; nearest 1.5 s and 0.5 s
    EXPECT_EQ(m.I1, 1);
    EXPECT_EQ(m.I2, 3);
    EXPECT_EQ(m.T1, 0.5);
    EXPECT_EQ(m.T2, 1.5);
    EXPECT_EQ(m.Dt, 1.0);
    EXPECT_EQ(m.Samples, 3);
    const TChannelMeasure& r = m.Channels[0];
    EXPECT_EQ(r.AtT1, 1);
    EXPECT_EQ(r.AtT2, 3);
    EXPECT_EQ(r.Delta, 2);
    EXPECT_EQ(*r.Slope, 2);
    EXPECT_EQ(*r.Min, 1);
    EXPECT_EQ(*r.Max, 3);
    EXPECT_EQ(*r.Mean, 2);
    // Spread over all three samples: 1, 2 and 3 around their mean of 2 give squares 1, 0, 1, whose
    // sum 2 over 3 is the variance.
    EXPECT_DOUBLE_EQ(*r.Std, std::sqrt(2.0 / 3));
    EXPECT_EQ(*r.Integral, 2.0);      // (1 + 2) / 2 × 0.5 + (2 + 3) / 2 × 0.5
    EXPECT_EQ(*r.IntegralRel, 1.0);   // 2 - 1 × 1
    const TChannelMeasure& s = m.Channels[1];
    EXPECT_EQ(s.Delta, -2);
    EXPECT_EQ(*s.Mean, 0);
    EXPECT_EQ(*s.Integral, 0);
    // The relative integral subtracts AtT1 × Dt: 0 − 1 × 1 = −1.
    EXPECT_EQ(*s.IntegralRel, -1);
    const TChannelMeasure& c = m.Channels[2];
    EXPECT_EQ(*c.Slope, 0);
    EXPECT_EQ(*c.Std, 0);
    EXPECT_EQ(*c.Integral, 5);
    EXPECT_EQ(*c.IntegralRel, 0);
    const TChannelMeasure& h = m.Channels[3];
    EXPECT_EQ(h.AtT1, 1);
    // A NaN inside the range empties every range statistic, but the ends are both 1, so the slope
    // is 0.
    EXPECT_EQ(*h.Slope, 0);
    EXPECT_FALSE(h.Min || h.Max || h.Mean || h.Std || h.Integral || h.IntegralRel);

    // One sample: no slope, no spread, no area.
    const TMeasure one = Measure(channels, 5, 0.5, 1.0, 1.0);
    EXPECT_FALSE(one.Channels[0].Slope);
    EXPECT_EQ(*one.Channels[0].Std, 0);
    EXPECT_EQ(*one.Channels[0].Integral, 0);
    EXPECT_EQ(*one.Channels[0].IntegralRel, 0);
    // Nearest: the earlier on a tie, clamped at both ends.
    EXPECT_EQ(NearestSample(0.25, 0.5, 5), 0);
    EXPECT_EQ(NearestSample(0.26, 0.5, 5), 1);
    EXPECT_EQ(NearestSample(-3, 0.5, 5), 0);
    EXPECT_EQ(NearestSample(99, 0.5, 5), 4);
    EXPECT_EQ(NearestSample(1e18, 0.01, 101), 100);  // far past the end: the last sample, not its neighbour
    // 0.015 / 0.005 must give sample 3, though the quotient in doubles may not be exactly 3.
    EXPECT_EQ(NearestSample(0.015, 0.005, 720001), 3);
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
    const std::string text = MeasureText("a.vkr", m);
    // Header lines first, then one line per channel: name, unit, AtT1, AtT2, Delta, Slope, Min,
    // Max, Mean and on; an empty value leaves an empty field, as in the gyro_x line.
    EXPECT_EQ(text.substr(0, text.find("channel")), "file\ta.vkr\nt1\t0.5\tindex\t1\nt2\t1.5\tindex\t3\ndt\t1\nsamples\t3\n");
    EXPECT_NE(text.find("\nacc_x\tg\t1\t3\t2\t2\t1\t3\t2\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\ngyro_x\tdps\t1\t1\t0\t0\t\t\t\t\t\t\n"), std::string::npos) << text;
}

TEST(Measure, MagnitudesAreTwoMoreRowsMeasuredLikeTheChannels)
{
    // a = (3, 4, 0)·k at sample k: |a| = 5k; ω = (0, 0, −2): |ω| = 2.
    const double ax[4] = {0, 3, 6, 9}, ay[4] = {0, 4, 8, 12}, zero[4] = {}, wz[4] = {-2, -2, -2, -2};
    const std::array<const double*, 6> channels{ax, ay, zero, zero, zero, wz};
    // 0.5 s to 1.5 s takes samples 1 to 3, where |a| is 5, 10 and 15.
    TMeasure m = Measure(channels, 4, 0.5, 0.5, 1.5);
    const std::string plain = MeasureText("a.vkr", m);
    MeasureMagnitudes(m, channels, 0.5);
    EXPECT_EQ(m.Rows, 8);
    const TChannelMeasure &a = m.Channels[6], &w = m.Channels[7];
    EXPECT_EQ(a.AtT1, 5);
    EXPECT_EQ(a.AtT2, 15);
    EXPECT_EQ(*a.Slope, 10);
    EXPECT_EQ(*a.Mean, 10);
    EXPECT_EQ(*a.Integral, 10);  // (5 + 10) / 2 × 0.5 + (10 + 15) / 2 × 0.5
    // 10 g·s times 9.80665 m/s² per g.
    EXPECT_DOUBLE_EQ(IntegralInUnits(6, *a.Integral), 98.0665);  // g·s in m/s, as the accelerations
    EXPECT_EQ(*w.Mean, 2);
    EXPECT_EQ(*w.Std, 0);
    // The rotation row keeps its integral in its own units.
    EXPECT_EQ(IntegralInUnits(7, *w.Integral), *w.Integral);
    // The window's table gains two rows; velkora-export --measure keeps its six.
    const std::string table = MeasureTable(m, "\t", true, [](const std::optional<double>& v) { return v ? ShortestText(*v) : ""; });
    EXPECT_NE(table.find("\n|a|\tg\t5\t15\t10\t10\t5\t15\t10\t"), std::string::npos) << table;
    EXPECT_NE(table.find("\n|w|\tdps\t2\t2\t0\t0\t2\t2\t2\t0\t"), std::string::npos) << table;
    // The plain text keeps its six channel rows even after the magnitudes are added.
    EXPECT_EQ(MeasureText("a.vkr", m), plain);
}

TEST(Measure, ALongRangeGivesEachChannelTheSameNumbersOnEitherThread)
{
    std::vector<double> wave(150'000);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = std::sin(static_cast<double>(i) * 0.001) + 1e-3 * std::sin(static_cast<double>(i) * 0.7);
    const std::array<const double*, 6> channels{wave.data(), wave.data(), wave.data(), wave.data(), wave.data(), wave.data()};
    // 1 s to 700 s at 5 ms covers samples 200 to 140 000, which makes 139 801 samples.
    const TMeasure m = Measure(channels, static_cast<int>(wave.size()), 0.005, 1, 700);
    EXPECT_EQ(m.Samples, 139'801);
    for (std::size_t k = 1; k < 6; ++k) {
        const TChannelMeasure &a = m.Channels[0], &b = m.Channels[k];
        // Six channels of the same data must give equal results with no tolerance.
        EXPECT_EQ(*a.Mean, *b.Mean);
        EXPECT_EQ(*a.Std, *b.Std);
        EXPECT_EQ(*a.Integral, *b.Integral);
        EXPECT_EQ(*a.IntegralRel, *b.IntegralRel);
        EXPECT_EQ(*a.Min, *b.Min);
    }
}
