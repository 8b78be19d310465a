// Renders the two charts of the main window with a sample run and saves them as BMP pictures,
// so that a person can look at the drawing: chart_demo acceleration.bmp [angular-speed.bmp]
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "chart/Chart2D.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"

namespace {

constexpr double kStep = 0.016;  // s between samples
constexpr int kPoints = 626;     // 10 s

// The main window's chart, as it sets it up: 683 x 226, three curves, four cursors, grid on.
void Configure(TChart2D& chart, double range, const char* unit, double cursorY)
{
    chart.SetBounds(0, 0, 683, 226);
    chart.Appearance().SetBackgroundColor(clBtnFace);
    TSignal& s = chart.Signal();
    s.SetNbPts(kPoints);
    s.SetNbCrv(3);
    s.SetCurveState(1, true);
    s.SetCurveState(2, true);
    s.Color = {0x0000DC, 0x00C800, 0xC80000};
    s.SetOffsetX(0);
    s.SetWidth((kPoints - 1) * kStep);
    s.SetOffsetY(-range);
    s.SetHeight(2 * range);
    TRules& r = chart.Rules();
    r.SetHUnitText("s");
    r.SetHDUnitText("X");
    r.SetVUnitText(unit);
    r.Text.HSize = 7;
    r.Text.VSize = 7;
    r.SetDigitsX(2);
    r.SetDigitsY(2);
    chart.Grid().SetActive(true);
    chart.Paint2D();  // first show
    const double values[] = {4.0, 8.0, cursorY, -cursorY};
    for (int i = 0; i < 4; ++i) {
        TUCursor& c = *chart.aCursor[static_cast<std::size_t>(i)];
        c.SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
        c.SetActive(true);
        c.SetValue(values[i]);
    }
    chart.aCursor[1]->SetColor(clRed);
    chart.RestoreCursPos();
}

// A pendulum-like swing on gravity, with a little noise, like the simulated sensor's.
void Fill(TChart2D& chart, double scale)
{
    TSignal& s = chart.Signal();
    for (int i = 0; i < kPoints; ++i) {
        const double t = i * kStep;
        const double noise = 0.02 * std::sin(i * 12.9898) * std::cos(i * 78.233);
        const double swing = std::exp(-t / 12) * std::sin(2 * M_PI * t / 2.2);
        const double ys[] = {0.6 * swing + noise, 0.35 * std::cos(2 * M_PI * t / 2.2) * std::exp(-t / 12) - 0.2,
                             -1.0 + 0.15 * swing * swing + noise};
        for (int c = 0; c < 3; ++c) {
            s.XData[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = t;
            s.SetYData(c, i, scale * ys[c]);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: chart_demo acceleration.bmp [angular-speed.bmp]\n");
        return 2;
    }
    try {
        InitNumberFormat();
        InitFonts();
        TChart2D acceleration;
        Configure(acceleration, 2, "g", 1);
        Fill(acceleration, 1);
        acceleration.Paint2D();
        acceleration.ExportToBMP(argv[1]);
        if (argc > 2) {
            TChart2D speed;
            Configure(speed, 2000, "dps", 1000);
            Fill(speed, 1500);
            speed.Paint2D();
            speed.ExportToBMP(argv[2]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chart_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
