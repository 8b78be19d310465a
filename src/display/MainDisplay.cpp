/*
 * Drives the acceleration and angular-speed charts without a window: their design and start-up
 * settings, the copy of a run's six channels and two magnitudes into them, and the markers. Marker
 * positions live in MarkerValues, in data units. ShowMarkers draws them and records each cursor's
 * pixel in ShownAt, and TakeMarkers reads back only the cursors whose pixel changed. Refresh
 * pushes curve states and colours, then copies only samples not yet in the charts; XValid counts
 * the X values already holding sample times, and ShowRun resets it. Whenever a run changes the
 * full time window, the old windows are captured first so vertical markers keep their fraction of
 * the span and can then be snapped onto samples.
 */
#include "display/MainDisplay.h"

#include "display/ChartLook.h"
#include "display/Measure.h"

#include "app/Global.h"
#include "app/KeptRuns.h"
#include "chart/Chart2D.h"
#include "files/JournalFile.h"
#include "files/OpenSaveExport.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/Translate.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include <cfenv>
#include <cmath>
#include <limits>

// Design values only: InitMainGraphCharts later replaces the curve counts, windows, unit texts,
// text sizes, cursor places and digits.
void ConfigureMainChart(TChart2D& chart)
{
    // PlaceCursors indexes cursors 0 to 3 without a bound check, so both main charts need at least
    // these four.
    chart.SetCursorNumber(4);
    TRules& rules = chart.Rules();
    rules.SetHUnitText("Unités X");
    rules.SetHDUnitText("X");
    rules.SetVUnitText("Unités Y");
    rules.SetVbUnitText("Unités Yb");
    rules.SetVisible(true);
    rules.SetAxisColor(clBlack);
    rules.SetPrincipalColor(clRed);
    rules.SetSecondColor(clBlue);
    rules.SetDigitsX(1);
    rules.SetDigitsY(1);
    rules.SetFloatFormatX(ffGeneral);
    rules.SetFloatFormatY(ffGeneral);
    rules.SetXPLine(4);
    rules.SetYPLine(4);
    TAppearance& look = chart.Appearance();
    look.SetRightLane(15);
    look.SetBottomLane(50);
    look.SetWorkXOrigin(40);
    look.SetWorkYOrigin(25);
    look.SetBackgroundColor(clBtnFace);
    look.SetBackgroundStyle(bsSolid);
    look.SetGraphBackgroundColor(clWhite);
    look.SetGraphBackgroundStyle(bsSolid);
    TZoom& zoom = chart.Zoom();
    zoom.SetBrushColor(0xEEEEEE);
    zoom.SetBrushStyle(bsDiagCross);
    zoom.SetZYMax(0.001);
    zoom.SetZY2Max(0.001);
    zoom.SetZXMax(0.001);
    chart.Grid().SetLineXNumber(5);
    chart.Grid().SetLineYNumber(5);
    chart.Grid().SetLineY2Number(5);
    TSignal& signal = chart.Signal();
    signal.SetNbPts(2048);
    signal.SetNbCrv(2);
    signal.SetWidth(2047.0);
    signal.SetHeight(512.0);
    signal.SetHeight2(100.0);
    signal.SetLink(LINKED);
    chart.SetDrawingMode(CHART2D_NORMAL);
    chart.SetAxisXMode(LINEAR);
    chart.SetAxisYMode(LINEAR);
    chart.SetTriAxisEnabled(false);
    chart.SetSpectre("None");
}

// Symmetric windows: a range of 2 gives offset -2 and height 4, so the chart spans -2 to +2.
void ApplyRangeWindows(TChart2D& acc, TChart2D& speed, const TAcqSettings& settings)
{
    acc.Signal().SetOffsetY(-double{settings.AccRange});
    acc.Signal().SetHeight(2 * double{settings.AccRange});
    speed.Signal().SetOffsetY(-double{settings.GyroRange});
    speed.Signal().SetHeight(2 * double{settings.GyroRange});
}

namespace {

// Markers 0 and 1 become the vertical pair at times 4 and 8, and markers 2 and 3 become the
// horizontal pair at high and low.
void PlaceCursors(TChart2D& chart, double high, double low)
{
    // The window of step 2 is already written: bring the scale in line before placing anything.
    chart.RestoreCursPos();
    auto& c = chart.aCursor;
    c[0]->SetOrientation(VERTICAL);
    c[0]->SetValue(4.0);
    c[1]->SetOrientation(VERTICAL);
    c[1]->SetValue(8.0);
    c[1]->SetColor(255);
    c[2]->SetOrientation(HORIZONTAL);
    c[2]->SetValue(high);
    c[3]->SetOrientation(HORIZONTAL);
    c[3]->SetValue(low);
    chart.RestoreCursPos();
}

} // namespace

void InitMainGraphCharts(TChart2D& acc, TChart2D& speed, const TAcqSettings& settings)
{
    acc.Signal().SetNbCrv(4);  // the three channels and their magnitude
    acc.Signal().SetOffsetX(0);
    speed.Signal().SetNbCrv(4);
    speed.Signal().SetOffsetX(0);
    ApplyRangeWindows(acc, speed, settings);
    // Both charts share the time unit text; only their vertical units differ.
    acc.Rules().SetHUnitText(LoadStr(65145));
    acc.Rules().SetVUnitText(LoadStr(65146));
    speed.Rules().SetHUnitText(LoadStr(65145));
    speed.Rules().SetVUnitText(LoadStr(65147));
    // Size 7 is the default look's label size; InitMainGraph applies the projector look again
    // afterwards when it is on.
    for (TChart2D* chart : {&acc, &speed}) {
        chart->Rules().Text.HSize = 7;
        chart->Rules().Text.VSize = 7;
    }
    // These levels match the ones InitMainGraph stores in MarkerValues: ±1 on the acceleration
    // chart, ±1000 on the other.
    PlaceCursors(acc, 1.0, -1.0);
    PlaceCursors(speed, 1000.0, -1000.0);
    for (TChart2D* chart : {&acc, &speed}) {
        chart->Rules().SetDigitsX(2);
        chart->Rules().SetDigitsY(2);
    }
}

// Each chart's first four curves get X = i × step for i below both the point count and the curve's
// stored length; step 0.01 gives 0, 0.01, 0.02 and so on.
void ChangeXValues(TChart2D& acc, TChart2D& speed, double step)
{
    const int n = acc.Signal().NbPts();
    for (TChart2D* chart : {&acc, &speed})
        for (size_t c = 0; c < std::min<size_t>(4, chart->Signal().XData.size()); ++c) {
            TSignalData& x = chart->Signal().XData;
            // A negative point count counts as zero, and no curve is written past its own length.
            const size_t count = std::min(static_cast<size_t>(std::max(n, 0)), std::as_const(x)[c].size());
            x.Fill(c, 0, count, [step](size_t i) { return static_cast<int>(i) * step; });
        }
}

// Example: 10 s at 0.004 s gives a quotient of 2500 and a count of 2501. A quotient of 2.5 rounds
// to 2, giving 3.
std::int32_t PointCount(double totalTime, double timeStep)
{
    const long double quotient = static_cast<long double>(totalTime) / static_cast<long double>(timeStep);
    const long double rounded = std::nearbyint(quotient);  // default rounding: halves to even
    constexpr long double largest = std::numeric_limits<std::int32_t>::max();
    // The bound keeps rounded + 1 below the 32-bit maximum, so the cast and the addition cannot
    // overflow.
    if (!(rounded < largest - 1))  // also NaN
        return std::numeric_limits<std::int32_t>::max();
    // Large negative quotients, from a negative time or step, are clamped to INT32_MIN + 1.
    if (rounded < -largest)
        return std::numeric_limits<std::int32_t>::min() + 1;
    return static_cast<std::int32_t>(rounded) + 1;
}

// Cursors 0 and 1 are the vertical pair that PlaceCursors sets up.
void ShowVerticalMarkers(TChart2D& acc, TChart2D& speed, bool down)
{
    for (TChart2D* chart : {&acc, &speed}) {
        chart->aCursor[0]->SetActive(down);
        chart->aCursor[1]->SetActive(down);
        chart->Paint2D();
    }
}

void ShowHorizontalMarkers(TChart2D& acc, TChart2D& speed, bool down)
{
    for (TChart2D* chart : {&acc, &speed}) {
        chart->aCursor[2]->SetActive(down);
        chart->aCursor[3]->SetActive(down);
    }
    acc.Paint2D();
    speed.Paint2D();
}

void ShowGrid(TChart2D& acc, TChart2D& speed, bool down)
{
    acc.Grid().SetActive(down);
    speed.Grid().SetActive(down);
    acc.Paint2D();
    speed.Paint2D();
}

// Each chart's printed marker text goes through MarkerReading on that same chart, so it uses that
// chart's digits and unit texts.
TMainDisplay::TMainDisplay()
{
    for (TChart2D* chart : {&Acc, &Speed}) {
        ConfigureMainChart(*chart);
        chart->PrintedCursorText = [chart](const std::string& name, bool vertical, double value) {
            return MarkerReading(*chart, name, vertical, value);
        };
    }
}

// A vertical marker uses the X digits and the horizontal unit; a horizontal one uses the Y digits
// and the vertical unit. Format joins the two parts with nothing between.
std::string MarkerReading(TChart2D& chart, const std::string& name, bool vertical, double value)
{
    const TRules& rules = chart.Rules();
    return Format("%s%s", {name + "=" + FormatFixed(value, vertical ? rules.DigitsX() : rules.DigitsY()),
                           vertical ? rules.HUnitText() : rules.VUnitText()});
}

void TMainDisplay::StartUp()
{
    Acc.Signal().SetWidth(AcqSettings.AcqTotalTime);
    Speed.Signal().SetWidth(AcqSettings.AcqTotalTime);
    InitMainGraph();
}

// The charts are set up before the markers are stored, because ShowMarkers needs the cursors'
// final orientation and scale to record their pixels.
void TMainDisplay::InitMainGraph()
{
    InitMainGraphCharts(Acc, Speed, AcqSettings);
    // These are the same values PlaceCursors gave the cursors, kept as data so zooms and resizes
    // don't change what the markers stand for.
    MarkerValues = {{{4.0, 8.0, 1.0, -1.0}, {4.0, 8.0, 1000.0, -1000.0}}};
    // This records each cursor's pixel in ShownAt, which TakeMarkers needs in order to tell which
    // marker the user moved.
    ShowMarkers(Acc);
    ShowMarkers(Speed);
    if (ProjectorOn)
        SetProjector(true);  // the labels' size was set again
    Refresh();  // still with the menus' marks as they were
    Shown = {true, true, true, true, true, true, false, false};  // the magnitudes stay off until asked for
    AccActive = true;
}

void TMainDisplay::SetProjector(bool on)
{
    ProjectorOn = on;
    for (TChart2D* chart : {&Acc, &Speed})
        ApplyLook(*chart, on ? ProjectorLook : DefaultLook);
}

void TMainDisplay::PutViews(const std::array<TChart2D::TView, 2>& views, bool byValue)
{
    Acc.PutView(views[0], byValue);
    Speed.PutView(views[1], byValue);
}

// A cursor still at the pixel ShowMarkers recorded keeps its stored value. A marker outside the
// window, drawn at its edge, therefore keeps its true value.
void TMainDisplay::TakeMarkers(const TChart2D& chart, bool byKey)
{
    auto& values = MarkerValues[Index(chart)];
    const auto& shownAt = ShownAt[Index(chart)];
    const double step = FRun.Settings.AcqTimeStep;
    // With no run shown, the sample count is 0 and no marker snaps.
    const int samples = RunShown() ? FRun.Samples() : 0;
    for (std::size_t k = 0; k < values.size() && k < chart.aCursor.size(); ++k) {
        const TUCursor& cursor = *chart.aCursor[k];
        if (cursor.Position() == shownAt[k])
            continue;  // not this one
        double value = cursor.Value();
        // Only vertical markers snap, and only with at least one sample; horizontal ones take the
        // cursor's value as it is.
        if (cursor.Orientation() == VERTICAL && samples >= 1) {
            int i = NearestSample(value, step, samples);
            // A key's step narrower than a sample still moves the marker along.
            if (byKey && i == NearestSample(values[k], step, samples))
                i = std::clamp(i + (cursor.Position() > shownAt[k] ? 1 : -1), 0, samples - 1);
            // The marker lands on a sample time: index 37 at step 0.01 gives 0.37.
            value = i * step;
        }
        values[k] = value;
    }
}

void TMainDisplay::ShowMarkers(TChart2D& chart)
{
    const auto& values = MarkerValues[Index(chart)];
    auto& shownAt = ShownAt[Index(chart)];
    for (std::size_t k = 0; k < values.size() && k < chart.aCursor.size(); ++k) {
        TUCursor& cursor = *chart.aCursor[k];
        cursor.SetValue(values[k]);  // limited to the window for the drawing; the value stays here
        // This pixel is what TakeMarkers compares against. It must be taken after every SetValue
        // on these cursors, or an unmoved marker would look moved.
        shownAt[k] = cursor.Position();
    }
}

void TMainDisplay::Refresh(int first)
{
    const auto& colors = (ProjectorOn ? ProjectorLook : DefaultLook).Colors;
    // The eight menu items map onto both charts. An item whose curve index is beyond its chart's
    // curve count is skipped.
    for (int k = 0; k < 8; ++k) {
        TSignal& signal = ChartOfItem(k) == 0 ? Acc.Signal() : Speed.Signal();
        const int c = CurveOfItem(k);
        if (c >= signal.NbCrv())
            continue;
        signal.SetCurveState(c, Shown[static_cast<size_t>(k)]);
        // Colours come from the current look on every refresh, so they follow the projector
        // setting.
        signal.Color[static_cast<size_t>(c)] = colors[static_cast<size_t>(c)];
    }
    // Without a run, the charts keep their design points.
    if (RunShown())
        CopyRunToCharts(first);
    // With Painting off, the values are still copied; only the repaint is skipped.
    if (!Painting)
        return;
    Acc.Paint2D();
    Speed.Paint2D();
}

void TMainDisplay::CopyRunToCharts(int first)
{
    // Each chart's point count is changed only when it differs from the run's sample count.
    const int n = FRun.Samples();
    for (TChart2D* chart : {&Acc, &Speed})
        if (chart->Signal().NbPts() != n)
            chart->Signal().SetNbPts(n);
    // Through the store's own writes: its lazy copies and the charts' column marks follow.
    const double step = FRun.Settings.AcqTimeStep;
    // X values before XValid already hold sample times, so only the rest are written, while Y
    // starts at first. For example, XValid 1000, first 1000 and n 1200 write 200 X and 200 Y
    // values per curve.
    const auto xFrom = static_cast<size_t>(std::clamp(XValid, 0, n));
    const auto from = static_cast<size_t>(std::clamp(first, 0, n));
    // Items 0 to 2 are the acceleration channels, on Acc curves 0 to 2; items 3 to 5 are the
    // angular speeds, on Speed curves 0 to 2.
    for (int k = 0; k < 6; ++k) {
        TSignal& signal = k < 3 ? Acc.Signal() : Speed.Signal();
        const auto c = static_cast<size_t>(k % 3);
        // A chart with fewer curves than this channel needs skips it.
        if (c >= signal.XData.size())
            continue;
        signal.XData.Fill(c, xFrom, static_cast<size_t>(n) - xFrom, [step](size_t i) { return static_cast<int>(i) * step; });
        const double* values = FRun.AcqData[k].Data();
        signal.YData.Fill(c, from, static_cast<size_t>(n) - from, [values](size_t i) { return values[i]; });
    }
    // Each chart's fourth curve: the magnitude of its three channels, sample by sample.
    for (int g = 0; g < 2; ++g) {
        TSignal& signal = g == 0 ? Acc.Signal() : Speed.Signal();
        if (signal.XData.size() < 4)
            continue;
        signal.XData.Fill(3, xFrom, static_cast<size_t>(n) - xFrom, [step](size_t i) { return static_cast<int>(i) * step; });
        signal.YData.Fill(3, from, static_cast<size_t>(n) - from,
                          [this, g](size_t i) { return FRun.Value(6 + g, static_cast<int32_t>(i)); });
    }
    // The next refresh then rewrites no X value unless the point count grew or ShowRun reset this.
    XValid = n;
}

void TMainDisplay::ShowRun(TRun run)
{
    FRun = std::move(run);
    // A new run may have another step, so every X value is rewritten on the next copy.
    XValid = 0;
}

TRun& TMainDisplay::TakeRun(TRun run)
{
    // The windows are captured before they change, so FollowTimeWindows can move the vertical
    // markers proportionally.
    const auto before = TimeWindows();
    ShowRun(std::move(run));
    AcqSettings.AcqTotalTime = FRun.Settings.AcqTotalTime;
    // Both charts' full windows: the run's time and ranges, whatever the last zoom showed.
    for (TChart2D* chart : {&Acc, &Speed}) {
        chart->Signal().SetWidth(FRun.Settings.AcqTotalTime);
        chart->Signal().SetOffsetX(0);
    }
    ApplyRangeWindows(Acc, Speed, FRun.Settings);
    FollowTimeWindows(before);
    return FRun;
}

// Each pair is (offset, width) of a chart's full X window, acceleration first.
std::array<std::pair<double, double>, 2> TMainDisplay::TimeWindows() const
{
    return {{{Acc.Signal().OffsetX(), Acc.Signal().Width()}, {Speed.Signal().OffsetX(), Speed.Signal().Width()}}};
}

void TMainDisplay::FollowTimeWindows(const std::array<std::pair<double, double>, 2>& before)
{
    const auto after = TimeWindows();
    for (std::size_t c = 0; c < 2; ++c) {
        const auto [offset, width] = before[c];
        // A chart whose old width was not positive (or was NaN) has no span to scale from; one
        // whose window is unchanged needs nothing.
        if (!(width > 0) || before[c] == after[c])
            continue;
        const TChart2D& chart = c == 0 ? Acc : Speed;
        // A vertical marker keeps its fraction of the span: at 4 in an old window of 0 to 10, it
        // moves to 8 in a new window of 0 to 20. Horizontal markers are untouched.
        for (std::size_t k = 0; k < 4 && k < chart.aCursor.size(); ++k)
            if (chart.aCursor[k]->Orientation() == VERTICAL)
                MarkerValues[c][k] = after[c].first + (MarkerValues[c][k] - offset) / width * after[c].second;
    }
}

void TMainDisplay::SnapMarkers()
{
    const int samples = RunShown() ? FRun.Samples() : 0;
    // Without a run or samples there is nothing to snap to, and the values stay as they are.
    if (samples < 1)
        return;
    const double step = FRun.Settings.AcqTimeStep;
    for (std::size_t c = 0; c < 2; ++c) {
        const TChart2D& chart = c == 0 ? Acc : Speed;
        for (std::size_t k = 0; k < 4 && k < chart.aCursor.size(); ++k)
            if (chart.aCursor[k]->Orientation() == VERTICAL)
                MarkerValues[c][k] = NearestSample(MarkerValues[c][k], step, samples) * step;
    }
}

void TMainDisplay::RunShortened()
{
    const auto before = TimeWindows();
    AcqSettings.AcqTotalTime = FRun.Settings.AcqTotalTime;
    for (TChart2D* chart : {&Acc, &Speed}) {
        chart->Signal().SetWidth(FRun.Settings.AcqTotalTime);
        chart->Signal().SetOffsetX(0);
    }
    // The proportional move comes first; snapping then puts each vertical marker on a sample time
    // of the shortened run.
    FollowTimeWindows(before);
    SnapMarkers();
}

void TMainDisplay::RunSavedAs(const std::string& fileName)
{
    FRun.FileName = fileName;
    FRun.Saved = true;
}

void TMainDisplay::ChangeXValues()
{
    ::ChangeXValues(Acc, Speed, FRun.Settings.AcqTimeStep);
}

void TMainDisplay::ToggleCurve(int item)
{
    TSignal& signal = ChartOfItem(item) == 0 ? Acc.Signal() : Speed.Signal();
    const int c = CurveOfItem(item);
    // The new state is flipped from the signal's own state, not from Shown, and Shown is set after
    // it, so the two agree afterwards.
    const bool shown = !signal.GetCurveState(c);
    signal.SetCurveState(c, shown);
    Shown[static_cast<size_t>(item)] = shown;
}

TReadOutcome TMainDisplay::ReadMeasurement(const std::string& fileName, int32_t* storedPoints)
{
    ReadWarning.clear();
    TRun run;
    const TReadOutcome outcome = ReadWriteMeasurementFile(fileName, run, false, &ReadWarning, storedPoints);
    // Only a loaded file changes the settings and the display; any other outcome leaves both as
    // they were.
    if (outcome == TReadOutcome::Loaded) {
        AcqSettings = run.Settings;
        ShowRun(std::move(run));
        ApplyRangeWindows(Acc, Speed, AcqSettings);  // a ±8 g file is not clipped to ±2 g
    }
    return outcome;
}

void TMainDisplay::ReadJournal(const std::string& fileName)
{
    ReadWarning.clear();
    TRun run;
    // Same steps as a loaded measurement, but with no outcome to test.
    ReadJournalFile(fileName, run);  // a kept run opens as the file saved after it
    AcqSettings = run.Settings;
    ShowRun(std::move(run));
    ApplyRangeWindows(Acc, Speed, AcqSettings);
}

std::string WindowTitle(bool runShown, const std::string& fileName, const TRunIdentity& identity, bool changed)
{
    if (!runShown)
        return "Velkora";
    // The "*" only follows a file name; an unsaved run shows no mark.
    std::string title = "Velkora \u2014 " +
                        (fileName.empty() ? Tr("Display", "Unsaved run")
                                          : std::filesystem::path(fileName).filename().string() + (changed ? "*" : ""));
    // A StartMs of 0 means the start is unknown and is left out.
    if (identity.StartMs)
        title += " \u2014 " + IdentityStartText(identity, true);
    if (!identity.Note.empty())
        title += " \u2014 " + identity.Note;
    return title;
}

namespace {

// Gives "" when the file's time can't be read, so the heading drops that part. The time is
// converted to milliseconds since the system clock's epoch for LocalDateAndTime.
std::string SavedAt(const std::string& fileName)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(fileName, error);
    if (error)
        return "";
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::file_clock::to_sys(modified).time_since_epoch())
                        .count();
    return Arg(Tr("Display", "%1 (saved)"), {LocalDateAndTime(ms)});
}

} // namespace

std::string PrintHeading(const std::string& fileName, const TRunIdentity& identity)
{
    std::string heading = fileName.empty() ? Tr("Display", "Unsaved run") : std::filesystem::path(fileName).filename().string();
    // The run's start wins. Without it, a named file's modification time is used; with neither,
    // nothing is added.
    const std::string when = identity.StartMs ? IdentityStartText(identity, false) : fileName.empty() ? "" : SavedAt(fileName);
    if (!when.empty())
        heading += " \u2014 " + when;
    if (!identity.Note.empty())
        heading += " \u2014 " + identity.Note;
    return heading;
}

void TMainDisplay::RebuildAfterOpen()
{
    if (!RunShown())
        return;  // the charts keep their design points
    const auto before = TimeWindows();
    // Every chart gets the run's sample count, and ChangeXValues rewrites every X value from the
    // run's step.
    const int samples = FRun.Samples();
    for (TChart2D* chart : {&Acc, &Speed})
        chart->Signal().SetNbPts(samples);
    ChangeXValues();
    // All X values now hold sample times, so the next copy writes no X value.
    XValid = samples;
    // For example, 2501 samples at 0.004 s give a total time of 10 s.
    AcqSettings.AcqTotalTime = samples >= 2 ? (samples - 1) * FRun.Settings.AcqTimeStep : 0;
    Acc.Signal().SetWidth(AcqSettings.AcqTotalTime);  // a zero width leaves the window as it was
    Speed.Signal().SetWidth(AcqSettings.AcqTotalTime);
    FollowTimeWindows(before);
    // The markers are first moved proportionally to the new window, then snapped onto samples.
    SnapMarkers();
}

void TMainDisplay::ShowModel(const TFit* fit, int channel, double t1, double t2)
{
    // Channels 0 to 2 and 6 belong to the acceleration chart; 3 to 5 and 7 to the speed chart.
    TChart2D& on = channel < 3 || channel == 6 ? Acc : Speed;
    TChart2D& off = &on == &Acc ? Speed : Acc;
    // These flags record which charts had an overlay before, so only charts whose picture changes
    // are repainted.
    const bool onHad = on.Overlay.has_value(), offHad = off.Overlay.has_value();
    off.Overlay.reset();
    // A missing or failed fit, or an interval that is empty, reversed or NaN, hides the model.
    if (!fit || !fit->Ok() || !(t2 > t1)) {
        on.Overlay.reset();
    } else {
        // Enough points for the swings of an hour to stay smooth, few enough to draw at every refresh.
        const int points = 20000;
        TChart2D::TOverlay overlay;
        overlay.Color = ModelColor;
        overlay.Legend = std::string("Model: ") + ModelEquation(fit->Model);
        overlay.X.resize(points);
        overlay.Y.resize(points);
        for (int k = 0; k < points; ++k) {
            // X runs from t1 to t2 in 19999 equal steps, and the fit is evaluated at the time
            // since t1. With t1 = 2 and t2 = 4, the first point is at X = 2 with At(0) and the
            // last at X = 4 with At(2).
            const double t = (t2 - t1) * k / (points - 1);
            overlay.X[static_cast<std::size_t>(k)] = t1 + t;
            overlay.Y[static_cast<std::size_t>(k)] = fit->At(t);
        }
        on.Overlay = std::move(overlay);
    }
    // Only the charts whose picture changed are drawn again.
    if (Painting && offHad)
        off.Paint2D();
    // This chart is repainted if it had an overlay or now has one.
    if (Painting && (onHad || on.Overlay))
        on.Paint2D();
}
