/*
 * Keeps a chart's curve store: it sizes the per-curve X and Y data and attributes, keeps the
 * ordered list of switched-on curves ended by -1, writes single points with range checks, draws
 * point markers and loads a wavelength colour table from a picture. The window setters write the
 * signal's full window and the owner's zoom window together, so a new full window also resets the
 * current view. Changing NbCrv or NbPts reallocates through TSignalData::Resize, which keeps
 * shared values and sets a new copy baseline. Point writes resolve curve -1 to the first active
 * curve before any range check.
 */
#include "chart/Signal.h"

#include <algorithm>
#include <filesystem>

#include "chart/Chart2D.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/Translate.h"

namespace {
constexpr int kSpectrumRows = 3238;  // 300 nm to about 900.8 nm
}

// Data and attributes are sized before the list, so both match the default counts; with two curves
// the list starts as {0, -1, -1}.
TSignal::TSignal(TChart2D& owner) : FOwner(owner)
{
    AllocateData();
    // The list exists from the start, as if NbCrv had been assigned: curve 0 alone.
    aCrvActive.assign(static_cast<std::size_t>(FNbCrv) + 1, -1);
    aCrvActive[0] = 0;
}

TSignal::~TSignal() = default;

void TSignal::SetOffsetX(double v)
{
    // The current zoom window gets the same offset, so a zoomed view loses its X offset.
    FixedOffsetX = v;
    FOwner.Zoom().OffsetX = v;
}

void TSignal::SetOffsetY(double v)
{
    FixedOffsetY = v;
    FOwner.Zoom().OffsetY = v;
}

void TSignal::SetOffsetY2(double v)
{
    FixedOffsetY2 = v;
    FOwner.Zoom().OffsetY2 = v;
}

void TSignal::SetWidth(double v)
{
    // Only exactly 0 is refused; a negative or NaN width is stored in all three places.
    if (v == 0)
        return;
    FixedWidth = v;
    OriginalWidth = v;
    FOwner.Zoom().Width = v;
}

void TSignal::SetHeight(double v)
{
    if (v == 0)
        return;
    FixedHeight = v;
    OriginalHeight = v;
    FOwner.Zoom().Height = v;
}

void TSignal::SetHeight2(double v)
{
    FixedHeight2 = v;
    OriginalHeight2 = v;
    FOwner.Zoom().Height2 = v;
}

void TSignal::SetNbCrv(int n)
{
    FNbCrv = std::max(n, 0);  // a negative count would size nothing sensible
    aCrvActive.assign(static_cast<std::size_t>(FNbCrv) + 1, -1);
    // With n = 0 the list is {-1}: no curve is on, and a point write to curve -1 then throws.
    if (FNbCrv > 0)
        aCrvActive[0] = 0;
    AllocateData();
}

void TSignal::SetNbPts(int n)
{
    // The active list is kept; each curve is cut or padded with 0.0 to n points.
    FNbPts = std::max(n, 0);
    AllocateData();
}

void TSignal::AllocateData()
{
    const auto curves = static_cast<std::size_t>(FNbCrv), points = static_cast<std::size_t>(FNbPts);
    XData.Resize(curves, points);  // each also takes its copy, lazily
    YData.Resize(curves, points);
    Color.resize(curves, 0);
    Thickness.resize(curves, 0);
    // New curves get colour 0 and AUCUN, which PutPixel draws as nothing.
    PointForm.resize(curves, AUCUN);
    // Every thickness, old or new, is raised to at least 1, so a 0 set earlier on a kept curve
    // also becomes 1.
    for (int& t : Thickness)
        t = std::max(t, 1);
}

int TSignal::ActiveEnd() const
{
    // Without any -1 this returns the list's size.
    const auto end = std::find(aCrvActive.begin(), aCrvActive.end(), -1);
    return static_cast<int>(end - aCrvActive.begin());
}

int TSignal::CheckedCurve(int nCurve, int nIndice) const
{
    // The list {2, 0, -1} resolves -1 to curve 2; an empty list keeps -1, which the check below
    // rejects.
    if (nCurve == -1)
        nCurve = ActiveEnd() > 0 ? aCrvActive[0] : -1;
    if (nCurve < 0 || nCurve >= FNbCrv || nIndice < 0 || nIndice >= FNbPts)
        throw ERangeError(Tr("Chart", "TChart2D error"));
    return nCurve;
}

void TSignal::SetXData(int nCurve, int nIndice, double dValue)
{
    XData.Set(static_cast<std::size_t>(CheckedCurve(nCurve, nIndice)), static_cast<std::size_t>(nIndice), dValue);
}

void TSignal::SetYData(int nCurve, int nIndice, double dValue)
{
    YData.Set(static_cast<std::size_t>(CheckedCurve(nCurve, nIndice)), static_cast<std::size_t>(nIndice), dValue);
}

void TSignal::SetCurveState(int nSelectCurve, bool bState)
{
    // A curve the store does not have is never listed: the list has room for NbCrv curves only.
    if (nSelectCurve < 0 || nSelectCurve >= FNbCrv)
        return;
    // After this the end found below always sits on a -1 that a removal can move.
    if (ActiveEnd() == static_cast<int>(aCrvActive.size()))
        aCrvActive.push_back(-1);  // a list written without its end gets one
    const auto begin = aCrvActive.begin();
    const auto end = begin + ActiveEnd();
    const auto at = std::find(begin, end, nSelectCurve);
    if (bState) {
        if (at != end)
            return;
        // The curve takes the first -1 and a new -1 follows it, growing the list if needed: with
        // two curves, {0, -1, -1} plus curve 1 gives {0, 1, -1}.
        const auto slot = static_cast<std::size_t>(end - begin);
        if (slot + 2 > aCrvActive.size())
            aCrvActive.resize(slot + 2, -1);
        aCrvActive[slot] = nSelectCurve;
        aCrvActive[slot + 1] = -1;
    } else if (at != end) {
        // Removing curve 0 from {0, 1, -1} gives {1, -1, -1}; the rest keep their order.
        std::copy(at + 1, end + 1, at);  // the terminating -1 moves along
    }
}

bool TSignal::GetCurveState(int nSelectCurve) const
{
    // Only entries before the first -1 count, so a value left after it never reads as on.
    const auto end = aCrvActive.begin() + ActiveEnd();
    return std::find(aCrvActive.begin(), end, nSelectCurve) != end;
}

int TSignal::GetActiveCurvesNumber() const { return ActiveEnd(); }

void TSignal::PutPixel(TPoint Pts, TCanvas& aCanvas, int nCurve) const
{
    // Curves with no PointForm entry draw nothing.
    if (nCurve < 0 || nCurve >= static_cast<int>(PointForm.size()))
        return;
    // Every form fits a square of side 2 * PointArea: with PointArea 4 at (10, 10) it spans 6..14
    // on both axes.
    const int x = Pts.X, y = Pts.Y, a = PointArea;
    switch (PointForm[static_cast<std::size_t>(nCurve)]) {
    case AUCUN:
        break;
    case CERCLE:
        aCanvas.Ellipse(x - a, y + a, x + a, y - a);
        break;
    case CARRE:
        aCanvas.Rectangle(x - a, y + a, x + a, y - a);
        break;
    case TRIANGLE: {
        const TPoint corners[] = {{x - a, y + a}, {x, y - a}, {x + a, y + a}};
        aCanvas.Polygon(corners);
        break;
    }
    case CROIX: {
        // One polyline draws a plus sign: the vertical stroke, back to the centre, then the
        // horizontal stroke.
        const TPoint strokes[] = {{x, y - a}, {x, y + a}, {x, y}, {x - a, y}, {x + a, y}};
        aCanvas.Polyline(strokes);
        break;
    }
    }
}

void TSignal::LoadColorSpectrum(const std::string& szPath)
{
    // The path is kept even when no file is found, so SpectrumFile still reports it.
    SpectrumPath = szPath;
    std::error_code error;
    // The error_code overload turns a filesystem failure into an early return rather than an
    // exception.
    if (!std::filesystem::is_regular_file(szPath, error))
        return;
    auto picture = std::make_unique<TBitmap>();
    picture->LoadFromFile(szPath);  // a bad picture throws and leaves the table as it was
    // The table is built locally and swapped in with the picture only once every row is done.
    std::vector<TColorLambda> table(kSpectrumRows);
    for (int i = 0; i < kSpectrumRows; ++i) {
        // A picture narrower than the table reads white beyond its right edge.
        const TColor c = i < picture->Width() && picture->Height() > 0 ? picture->Pixel(i, 0) : clWhite;
        // Wavelengths rise linearly from 300 nm: column 1619 gives 1619 * 601 / 3238 + 300 = 600.5
        // nm.
        table[static_cast<std::size_t>(i)] = {c, static_cast<double>(static_cast<long double>(i) * 601 / kSpectrumRows + 300)};
    }
    ColorSpectrum.swap(table);
    BitmapSpectrum = std::move(picture);
}
