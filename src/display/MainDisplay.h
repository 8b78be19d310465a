#pragma once
// What the main window does to its two charts and the shared run state, without any window: the
// charts' design settings, InitMainGraph's chart steps, the copy of the buffers into the charts,
// the time axis and the point count. The window and the command-line tool share it.
#include <array>
#include <cstdint>

class TChart2D;

constexpr std::array<std::uint32_t, 3> CurveColors = {0x0000DC, 0x00C800, 0xC80000};  // red, green, blue

// The settings both charts are created with (the window's design values).
void ConfigureMainChart(TChart2D& chart);

// The full Y windows follow the ranges: ±AccRange on the acceleration chart, ±GyroRange on the other.
void ApplyRangeWindows(TChart2D& acc, TChart2D& speed);

// InitMainGraph up to its refresh: curves, windows, units, text sizes, cursors and digits.
void InitMainGraphCharts(TChart2D& acc, TChart2D& speed);

// DisplayTime up to the paint: curve states from the menus, colours, and every stored point of the
// six channel buffers into the charts' Y values. Points before `first` are taken to hold already
// what the buffers hold (a run passes what it appended since its last refresh); 0 copies all.
void CopyBuffersToCharts(TChart2D& acc, TChart2D& speed, const std::array<bool, 3>& accShown,
                         const std::array<bool, 3>& speedShown, int first = 0);

// X value of point n of every curve := n × step.
void ChangeXValues(TChart2D& acc, TChart2D& speed, double step);

// What an open leaves on the charts, loaded or not: the time axis and the full X window from the
// displayed run's step and point count, the total time. A run of no points keeps the X window.
void RebuildAfterOpen(TChart2D& acc, TChart2D& speed);

// What the window does right after the reader: the angular-speed signal takes the acceleration
// signal's point count and, when a file was loaded, both full Y windows follow its ranges.
void FollowMeasurementRead(TChart2D& acc, TChart2D& speed, bool loaded);

// The vertical-marker, horizontal-marker and grid buttons: both charts follow the button, each is
// rendered again.
void ShowVerticalMarkers(TChart2D& acc, TChart2D& speed, bool down);
void ShowHorizontalMarkers(TChart2D& acc, TChart2D& speed, bool down);
void ShowGrid(TChart2D& acc, TChart2D& speed, bool down);

// round(totalTime / timeStep) + 1, the quotient in extended precision, halves to even; saturates at
// the largest 32-bit count.
std::int32_t PointCount(double totalTime, double timeStep);
