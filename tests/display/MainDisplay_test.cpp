#include "display/MainDisplay.h"
#include "display/Measure.h"
#include "display/SettingsText.h"
#include "platform/Errors.h"
#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "platform/Bitmap.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <limits>

TEST(PointCount, ExtendedQuotientRoundedHalfToEvenAndSaturated)
{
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
    const struct { std::string text; double seconds; } good[] = {
        {"10", 10}, {" 2.01 ", 2.01}, {"2,5", 2.5}, {"0.5", 1}, {"5000", 3600}, {".5", 1}, {"12.", 12},
        {"3599.999", 3599.999}, {manyNines, 3600},
    };
    for (const auto& c : good)
        EXPECT_EQ(ParseTotalTime(c.text), c.seconds) << c.text;
    for (const char* text : {"abc", "", "-5", "+5", "1e3", "inf", "nan", "1.2.3", "1,2.3", ".", "2 s", "0x10"}) {
        try {
            ParseTotalTime(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), "Total time: '" + std::string(text) + "' is not a number of seconds from 1 to 3600");
        }
    }
    EXPECT_EQ(ParseStepTime("250"), 100);
    EXPECT_EQ(ParseStepTime("3"), 5);
    EXPECT_THROW(ParseStepTime("7.5"), EConvertError);
    const struct { double seconds; const char* shown; } shown[] = {
        {10, "10"}, {2.4000000000000004, "2.4"}, {0, "0"}, {3599.9996, "3600"}, {1.25, "1.25"}, {0.0005, "0.001"},
    };
    for (const auto& c : shown)
        EXPECT_EQ(TotalTimeText(c.seconds), c.shown) << c.seconds;
    EXPECT_EQ(ExactTotalTimeText(2.0005), "2.0005");
    EXPECT_EQ(ParseTotalTime(ExactTotalTimeText(1234.5678)), 1234.5678);
}

// A stored run of `points` points at 10 ms whose last point is `last` in all six channels, opened.
struct TOpened {
    TMainDisplay Display;
    TOpened(int points, double last)
    {
        InitGlobals();
        Display.StartUp();
        RunSettings.AcqTimeStep = 0.01;
        Display.Acc.Signal().SetWidth(50);
        Display.Speed.Signal().SetWidth(50);
        Display.Acc.Signal().SetNbPts(points);
        for (auto& channel : AcqData) {
            channel.SetLength(points);
            for (int i = 0; i < points; ++i)
                channel[i] = i + 1 < points ? 0.5 : last;
        }
        FollowMeasurementRead(Display.Acc, Display.Speed, true);
        Display.RebuildAfterOpen();
    }
};

TEST(RebuildAfterOpen, TheRunOnDisplayIsItsSamplesThenTheSlot)
{
    const struct { int points; double last; int samples; double total, width; } cases[] = {
        {201, 0.0, 200, 1.99, 1.99},   // saved after a run
        {200, 0.25, 200, 1.99, 1.99},  // saved in the middle of a run: gains the slot
        {200, -0.0, 200, 1.99, 1.99},  // a sample of -0.0 is no slot
        {2, 0.0, 1, 0, 50},            // one sample: no window of its own
        {1, 0.7, 1, 0, 50},
        {0, 0.0, 0, 0, 50},
    };
    for (const auto& c : cases) {
        TOpened opened(c.points, c.last);
        const TSignal& acc = opened.Display.Acc.Signal();
        const int n = c.samples + (c.points > 0 ? 1 : 0);
        SCOPED_TRACE(c.points);
        EXPECT_EQ(RunSamples(acc.NbPts()), c.samples);
        ASSERT_EQ(acc.NbPts(), n);
        EXPECT_EQ(opened.Display.Speed.Signal().NbPts(), n);
        for (const auto& channel : AcqData)
            ASSERT_EQ(channel.Length(), std::max(n, c.points));
        EXPECT_EQ(AcqSettings.AcqTotalTime, c.total);
        EXPECT_EQ(acc.Width(), c.width);
        EXPECT_EQ(opened.Display.Speed.Signal().Width(), c.width);
        if (n == 0)
            continue;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(acc.XData[k][static_cast<size_t>(n - 1)], 0.0);
            if (c.samples >= 2) {
                EXPECT_EQ(acc.XData[k][static_cast<size_t>(n - 2)], c.total);  // the last sample ends the window
            }
        }
        EXPECT_TRUE(EndsInSlot(n));
    }
}

TEST(MarkerReading, ReadsAsTheWindowsReadOutsWithUnits)
{
    InitGlobals();
    TMainDisplay display;
    display.StartUp();
    EXPECT_EQ(MarkerReading(display.Acc, "X1", true, 4.0), "X1=4.00s");
    EXPECT_EQ(MarkerReading(display.Acc, "DY", false, -2.0), "DY=-2.00g");
    EXPECT_EQ(MarkerReading(display.Speed, "Y2", false, -1013.333), "Y2=-1013.33dps");
    EXPECT_EQ(display.Acc.PrintedCursorText("X2", true, 8.0), "X2=8.00s");
}

TEST(Rules, SecondaryTicksOfExactValuesLandOnTheirRows)
{
    InitGlobals();
    TMainDisplay display;
    display.Acc.SetBounds(0, 0, 683, 226);
    display.StartUp();
    display.Acc.Paint2D();
    const TBitmap& picture = display.Acc.MyAuxBitmap;
    const int x = display.Acc.Appearance().WorkOrigin.X - 3;  // inside the secondary ticks, left of the axis
    std::vector<int> rows;
    for (int y = 0; y < picture.Height(); ++y)
        if (picture.Pixel(x, y) == clBlue)
            rows.push_back(y);
    // -0.8 g and -0.4 g on the default acceleration axis.
    EXPECT_NE(std::find(rows.begin(), rows.end(), 130), rows.end()) << testing::PrintToString(rows);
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
    EXPECT_DOUBLE_EQ(*r.Std, std::sqrt(2.0 / 3));
    EXPECT_EQ(*r.Integral, 2.0);      // (1 + 2) / 2 × 0.5 + (2 + 3) / 2 × 0.5
    EXPECT_EQ(*r.IntegralRel, 1.0);   // 2 - 1 × 1
    const TChannelMeasure& s = m.Channels[1];
    EXPECT_EQ(s.Delta, -2);
    EXPECT_EQ(*s.Mean, 0);
    EXPECT_EQ(*s.Integral, 0);
    EXPECT_EQ(*s.IntegralRel, -1);
    const TChannelMeasure& c = m.Channels[2];
    EXPECT_EQ(*c.Slope, 0);
    EXPECT_EQ(*c.Std, 0);
    EXPECT_EQ(*c.Integral, 5);
    EXPECT_EQ(*c.IntegralRel, 0);
    const TChannelMeasure& h = m.Channels[3];
    EXPECT_EQ(h.AtT1, 1);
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
    EXPECT_EQ(NearestSample(0.015, 0.005, 720001), 3);
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
    const std::string text = MeasureText("a.vkr", m);
    EXPECT_EQ(text.substr(0, text.find("channel")), "file\ta.vkr\nt1\t0.5\tindex\t1\nt2\t1.5\tindex\t3\ndt\t1\nsamples\t3\n");
    EXPECT_NE(text.find("\nacc_x\tg\t1\t3\t2\t2\t1\t3\t2\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\ngyro_x\tdps\t1\t1\t0\t0\t\t\t\t\t\t\n"), std::string::npos) << text;
}

TEST(Measure, ALongRangeGivesEachChannelTheSameNumbersOnEitherThread)
{
    std::vector<double> wave(150'000);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = std::sin(static_cast<double>(i) * 0.001) + 1e-3 * std::sin(static_cast<double>(i) * 0.7);
    const std::array<const double*, 6> channels{wave.data(), wave.data(), wave.data(), wave.data(), wave.data(), wave.data()};
    const TMeasure m = Measure(channels, static_cast<int>(wave.size()), 0.005, 1, 700);
    EXPECT_EQ(m.Samples, 139'801);
    for (std::size_t k = 1; k < 6; ++k) {
        const TChannelMeasure &a = m.Channels[0], &b = m.Channels[k];
        EXPECT_EQ(*a.Mean, *b.Mean);
        EXPECT_EQ(*a.Std, *b.Std);
        EXPECT_EQ(*a.Integral, *b.Integral);
        EXPECT_EQ(*a.IntegralRel, *b.IntegralRel);
        EXPECT_EQ(*a.Min, *b.Min);
    }
}
