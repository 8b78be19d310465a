#pragma once
// What the main window does to its two charts and the run on display, without any window: the
// charts' design settings, InitMainGraph's chart steps, the copy of the run into the charts, the
// time axis and the point count. The window and the command-line tool share it.
#include "app/Global.h"
#include "app/Run.h"
#include "app/RunIdentity.h"
#include "chart/Chart2D.h"
#include "model/Fit.h"

#include <array>
#include <cstdint>
#include <string>

enum class TReadOutcome : std::uint8_t;

constexpr std::array<std::uint32_t, 3> CurveColors = {0x0000DC, 0x00C800, 0xC80000};  // red, green, blue

// The settings both charts are created with (the window's design values).
void ConfigureMainChart(TChart2D& chart);

// The full Y windows follow the ranges: ±AccRange on the acceleration chart, ±GyroRange on the other.
void ApplyRangeWindows(TChart2D& acc, TChart2D& speed, const TAcqSettings& settings);

// InitMainGraph up to its refresh: curves, windows (from settings' ranges), units, text sizes,
// cursors and digits.
void InitMainGraphCharts(TChart2D& acc, TChart2D& speed, const TAcqSettings& settings);

// X value of point n of every curve := n × step.
void ChangeXValues(TChart2D& acc, TChart2D& speed, double step);

// The vertical-marker, horizontal-marker and grid buttons: both charts follow the button, each is
// rendered again.
void ShowVerticalMarkers(TChart2D& acc, TChart2D& speed, bool down);
void ShowHorizontalMarkers(TChart2D& acc, TChart2D& speed, bool down);
void ShowGrid(TChart2D& acc, TChart2D& speed, bool down);

// The printout's heading: the file's name, or "Unsaved run", then when the run began when that is
// known, else the file's modification time and "(saved)", then the run's note when it has one.
std::string PrintHeading(const std::string& fileName, const TRunIdentity& identity);

// The main window's title: "Velkora" while no run is on display, then "Velkora — <file name or
// Unsaved run> — <start, 12 Dec 2026 10:41, when known> — <note, when given>". A file whose run was
// changed since it was saved or opened (its note) gets "*" after its name.
std::string WindowTitle(bool runShown, const std::string& fileName, const TRunIdentity& identity, bool changed = false);

// A marker read-out as the window shows it and the printout prints it: the name, "=", the value to
// the rule's digits and the unit ("X1=4.00s", "DY=-2.00g").
std::string MarkerReading(TChart2D& chart, const std::string& name, bool vertical, double value);

// round(totalTime / timeStep) + 1, the quotient in extended precision, halves to even; saturates at
// the largest 32-bit count.
std::int32_t PointCount(double totalTime, double timeStep);

// The window's state that is not Qt's: the run on display, the settings of the next run, both
// charts, the curve menus' check marks and which chart is active, with the window's own steps on
// them. The display alone fills the charts with the run's samples (X, Y and the point count). The
// window shows these charts; the command-line tool drives the same steps without a window.
class TMainDisplay {
public:
    TMainDisplay();  // both charts configured, no size yet

    TChart2D Acc, Speed;
    // Acceleration X, Y, Z then angular speed X, Y, Z, as the curve menus are created.
    // Items 6 and 7: the magnitudes |a| and |ω|, each chart's fourth curve, off at first.
    std::array<bool, 8> Shown{true, false, false, false, false, false, false, false};
    // A curve menu item's chart (0 accelerations, 1 angular speeds) and curve (3: the magnitude).
    static int ChartOfItem(int item) { return item < 3 || item == 6 ? 0 : 1; }
    static int CurveOfItem(int item) { return item >= 6 ? 3 : item % 3; }
    // Off: refreshes copy the values and leave the pictures alone.
    bool Painting = true;

    // The run on display: until one is taken or opened, none (the charts keep their design points).
    const TRun& Run() const { return FRun; }
    bool RunShown() const { return FRun.Origin != TRunOrigin::None; }
    // The next run's settings and point count, as the window's boxes and dialogs set them.
    TAcqSettings AcqSettings = DefaultAcqSettings();
    int32_t AcqNbPoints = 1;

    // A run being taken takes the display: shown from now on over its whole total time, with no
    // sample yet. Returns where it is kept, for its samples to be appended to.
    TRun& TakeRun(TRun run);
    // The run taken ended before its last point: the X window follows its samples' total time.
    void RunShortened();
    // The run's note.
    void SetNote(const std::string& note) { FRun.Identity.Note = note; }
    // The run on display is now kept in that file (saved), or that journal ("" for none).
    void RunSavedAs(const std::string& fileName);
    void SetJournal(const std::string& path) { FRun.JournalPath = path; }
    // Its note changed since its file was written.
    void SetUnsaved() { FRun.Saved = false; }

    // The projector view's look on both charts (else the default look); the next paint shows it.
    void SetProjector(bool on);
    bool Projector() const { return ProjectorOn; }
    // Both charts' views (zoom windows, markers, sizes), acceleration first; and back.
    std::array<TChart2D::TView, 2> SaveViews() const { return {Acc.SaveView(), Speed.SaveView()}; }
    void PutViews(const std::array<TChart2D::TView, 2>& views, bool byValue);
    // The views and markers as the projector view found them: what leaving it puts back.
    std::array<TChart2D::TView, 2> BeforeProjector;
    std::array<std::array<double, 4>, 2> MarkersBeforeProjector{};

    bool AccIsActive() const { return AccActive; }
    void SetActive(bool acceleration) { AccActive = acceleration; }
    TChart2D& Active() { return AccActive ? Acc : Speed; }

    // First show, after the charts have their size: the full X window becomes 0 … the total time (so
    // the markers sit at the times they read), then InitMainGraph.
    void StartUp();

    // Each chart's markers in data units (the time of a vertical one, the level of a horizontal
    // one), acceleration chart first, in cursor order: what each stands for whatever the chart's
    // size, window or look. Only the user moves them.
    std::array<std::array<double, 4>, 2> MarkerValues{};
    double MarkerValue(const TChart2D& chart, int k) const { return MarkerValues[Index(chart)][static_cast<std::size_t>(k)]; }
    // The user moved a marker of chart (byKey: one step of a key): it takes the value of its place, a
    // vertical one the time of the nearest sample of the run (by a key, at least the next one along).
    void TakeMarkers(const TChart2D& chart, bool byKey);
    // Each marker of chart drawn at its value (at the edge of the window when it is outside it).
    void ShowMarkers(TChart2D& chart);
    // The run taken ended whole: its vertical markers stand on samples.
    void RunFinished() { SnapMarkers(); }
    // InitMainGraph without its window: the chart steps and a refresh, then every curve shown and the
    // acceleration chart active.
    void InitMainGraph();
    // DisplayTime: the run into the charts, painted. The samples before `first` are taken to be in the
    // charts already (a run passes what it appended since its last refresh); 0 copies all.
    void Refresh(int first = 0);
    // A model fitted to channel (0–5, 6 |a|, 7 |ω|) between times t1 and t2, drawn over its chart,
    // dashed, in a colour no curve uses, with its equation; none hides it. Kept through zooms,
    // resizes, pictures and printouts until the next call.
    void ShowModel(const TFit* fit, int channel, double t1, double t2);
    static constexpr TColor ModelColor = 0x00C000C0;

    // One click on a curve menu item (0–7): the curve and its check mark flip.
    void ToggleCurve(int item);
    // X value of every point := its sample's time.
    void ChangeXValues();

    // The readers of an open, and what the window does right after them: the run read is on display
    // and the next run's settings are its own. A failure raises and changes nothing.
    // A damaged identity block is left out and said in ReadWarning ("" when none). *storedPoints
    // takes the point count of a measurement file.
    TReadOutcome ReadMeasurement(const std::string& fileName, int32_t* storedPoints = nullptr);
    std::string ReadWarning;
    void ReadJournal(const std::string& fileName);
    // What every open then leaves on the charts, a cancelled one included: the run's samples at their
    // times, the total time and full X window (samples - 1) × step. With fewer than two samples the
    // total time is 0 and the X window stays.
    void RebuildAfterOpen();

    void ShowVerticalMarkers(bool down) { ::ShowVerticalMarkers(Acc, Speed, down); }
    void ShowHorizontalMarkers(bool down) { ::ShowHorizontalMarkers(Acc, Speed, down); }
    void ShowGrid(bool down) { ::ShowGrid(Acc, Speed, down); }

private:
    std::size_t Index(const TChart2D& chart) const { return &chart == &Acc ? 0 : 1; }
    // Both charts' full time windows, and what changing them does to the vertical markers: each
    // keeps its place in the run's span (another run, or a run cut short, is shown).
    std::array<std::pair<double, double>, 2> TimeWindows() const;
    void FollowTimeWindows(const std::array<std::pair<double, double>, 2>& before);
    void SnapMarkers();
    void ShowRun(TRun run);
    void CopyRunToCharts(int first);

    TRun FRun;
    std::array<std::array<int, 4>, 2> ShownAt{};  // the pixel each marker was last put at
    int XValid = 0;  // the charts' X values of the points before this one are their samples' times
    bool AccActive = true;
    bool ProjectorOn = false;
};
