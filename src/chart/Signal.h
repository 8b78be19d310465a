#pragma once
// A chart's curves: NbCrv curves of NbPts (x, y) points, their drawing attributes, the list of
// curves switched on, the full (unzoomed) window, the current scale's ratios and visible range,
// and a wavelength-to-colour table read from a picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/SignalData.h"
#include "platform/Graphics.h"

class TBitmap;
class TCanvas;
class TChart2D;

struct TColorLambda {
    TColor Color = 0;
    double Lambda = 0;  // nm
};

enum TPointForm : std::uint8_t { AUCUN, CERCLE, CARRE, TRIANGLE, CROIX };
enum TLinkMode : std::uint8_t { LINKED, NOT_LINKED };

class TSignal {
public:
    explicit TSignal(TChart2D& owner);
    ~TSignal();
    TChart2D& Owner() const { return FOwner; }

    // The full window; each setter also writes the chart's current (zoom) window.
    double OffsetX() const { return FixedOffsetX; }
    void SetOffsetX(double v);
    double OffsetY() const { return FixedOffsetY; }
    void SetOffsetY(double v);
    double OffsetY2() const { return FixedOffsetY2; }
    void SetOffsetY2(double v);
    double Width() const { return FixedWidth; }
    void SetWidth(double v);    // 0 is ignored
    double Height() const { return FixedHeight; }
    void SetHeight(double v);   // 0 is ignored
    double Height2() const { return FixedHeight2; }
    void SetHeight2(double v);  // 0 is accepted

    int NbCrv() const { return FNbCrv; }
    void SetNbCrv(int n);  // resets the active list to curve 0 alone
    int NbPts() const { return FNbPts; }
    void SetNbPts(int n);
    TLinkMode Link() const { return FLinkMode; }
    void SetLink(TLinkMode v) { FLinkMode = v; }
    int VisualCurve() const { return FVisualCurve; }  // position in the active list
    void SetVisualCurve(int v) { FVisualCurve = v; }
    const std::string& SpectrumFile() const { return SpectrumPath; }

    // Curve -1 stands for the first active curve. Throw ERangeError("TChart2D error").
    void SetXData(int nCurve, int nIndice, double dValue);
    void SetYData(int nCurve, int nIndice, double dValue);

    void SetCurveState(int nSelectCurve, bool bState);  // unknown curves are ignored
    bool GetCurveState(int nSelectCurve) const;
    int GetActiveCurvesNumber() const;

    // The point form of curve nCurve centred on Pts, with the canvas's pen and brush.
    void PutPixel(TPoint Pts, TCanvas& aCanvas, int nCurve) const;
    // Reads the top row of a BMP picture; a missing file leaves the table as it was.
    void LoadColorSpectrum(const std::string& szPath);

    std::vector<TColor> Color;             // per curve
    std::vector<int> Thickness;            // per curve, pixels, at least 1 after a resize
    std::vector<TColorLambda> ColorSpectrum;
    std::unique_ptr<TBitmap> BitmapSpectrum;
    std::vector<TPointForm> PointForm;     // per curve
    double RatioX = 0;                     // pixels per unit of the current scale
    double RatioY = 0;
    double RatioY2 = 0;
    TSignalData XData;  // [curve][point]; read through a const signal to keep the copies lazy
    TSignalData YData;
    // The data as the last resize left them; the axis modes start from them.
    const std::vector<std::vector<double>>& XCopy() const { return XData.Copy(); }
    const std::vector<std::vector<double>>& YCopy() const { return YData.Copy(); }
    int IndiceMin = 0;                     // visible sample range of the curve built last
    int IndiceMax = 0;
    std::vector<int> aCrvActive;           // active curves in the order switched on, then -1
    double OriginalWidth = 0;              // last full-window spans stored
    double OriginalHeight = 0;
    double OriginalHeight2 = 0;
    int PointArea = 4;                     // half size of a point form, pixels

private:
    void AllocateData();
    int CheckedCurve(int nCurve, int nIndice) const;
    int ActiveEnd() const;  // index of the first -1

    TChart2D& FOwner;
    double FixedOffsetX = 0;
    double FixedOffsetY = 0;
    double FixedOffsetY2 = 0;
    double FixedWidth = 2047.0;
    double FixedHeight = 100.0;
    double FixedHeight2 = 100.0;
    int FNbCrv = 2;
    int FNbPts = 2048;
    std::string SpectrumPath;
    TLinkMode FLinkMode = LINKED;
    int FVisualCurve = 0;
};
