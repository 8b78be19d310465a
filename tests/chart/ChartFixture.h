#pragma once
// A chart laid out as the main window lays out its charts: 683 x 226 pixels, margins 40, 25, 15, 50,
// which gives a work area of 628 x 151 pixels at (40, 25).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "chart/Chart2D.h"

class ChartTest : public testing::Test {
protected:
    TChart2D chart;

    void SetUp() override { chart.SetBounds(0, 0, 683, 226); }

    // Current window X offset..offset+width, Y offsetY..offsetY+height, then the scale.
    void Window(double offsetX, double width, double offsetY, double height)
    {
        TZoom& z = chart.Zoom();
        z.OffsetX = offsetX;
        z.Width = width;
        z.OffsetY = offsetY;
        z.Height = height;
        chart.RestoreCursPos();
    }

    // Every curve gets X = 0, 1, 2, ... and Y = 0.
    void Ramp(int points)
    {
        TSignal& s = chart.Signal();
        s.SetNbPts(points);
        for (auto& curve : s.XData)
            for (int i = 0; i < points; ++i)
                curve[static_cast<std::size_t>(i)] = i;
    }
};

// A file name in the temporary folder of this process and test alone.
inline std::string ScratchPath(const std::string& name)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            ("velkora-" + std::to_string(::getpid()) + "-" + test->name() + "-" + name)).string();
}
