#include "display/MainDisplay.h"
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
            if (c.samples >= 2)
                EXPECT_EQ(acc.XData[k][static_cast<size_t>(n - 2)], c.total);  // the last sample ends the window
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
