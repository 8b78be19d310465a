#pragma once
// The two-dimensional chart control: owns its settings objects, signal store, cursors, bitmaps and
// pixel columns, and turns the settings into a pixel scale. It knows no window system: the widget
// that shows it sets its size and visibility and implements TChartHost.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "chart/Appearance.h"
#include "chart/ChartHost.h"
#include "chart/Columns.h"
#include "chart/Cursor.h"
#include "chart/Grid.h"
#include "chart/Rules.h"
#include "chart/Signal.h"
#include "chart/Zoom.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"

enum CHART2D_TDrawMode : std::uint8_t { CHART2D_NORMAL, CHART2D_SPECTRAL, CHART2D_VISUAL };
enum CHART2D_TAxisMode : std::uint8_t { LINEAR, LOGARITMIC };

enum CHART2D_TMouseButton : std::uint8_t { mbLeftButton, mbRightButton, mbMiddleButton };
using CHART2D_TShiftState = std::uint32_t;  // modifier keys; the chart does not consult them

struct CHART2D_TPoints {
    double X = 0;  // data units
    double Y = 0;
};

// Screen geometry saved while printing.
struct CHART2D_TSave {
    int nOriginX = 0, nOriginY = 0, nWorkWidth = 0, nWorkHeight = 0;
    int nRulesSecondHeight = 0, nRulesSecondWidth = 0;
    int nRulesPrincipalHeight = 0, nRulesPrincipalWidth = 0;
    std::vector<TUCursor::TPlace> CurPlace;  // each cursor as it stood on the screen, to the bit
    int PointArea = 0;
};

class TChart2D {
public:
    TChart2D();
    ~TChart2D();
    TChart2D(const TChart2D&) = delete;
    TChart2D& operator=(const TChart2D&) = delete;

    // The control, as the widget sets it; (0, 0) is its top-left pixel.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    TChartHost* Host = nullptr;  // not owned; none: the picture is composed but shown nowhere
    void SetBounds(int left, int top, int width, int height);

    TAppearance& Appearance() { return *MyAppearance; }
    TZoom& Zoom() { return *MyZoom; }
    TGrid& Grid() { return *MyGrid; }
    TRules& Rules() { return *MyRules; }
    TSignal& Signal() { return *MySignal; }
    const TAppearance& Appearance() const { return *MyAppearance; }
    const TZoom& Zoom() const { return *MyZoom; }
    const TSignal& Signal() const { return *MySignal; }

    int CursorNumber() const { return MyCursorNumber; }
    void SetCursorNumber(int n);  // at least 4; every cursor is made anew
    CHART2D_TDrawMode DrawingMode() const { return MyDrawingMode; }
    void SetDrawingMode(CHART2D_TDrawMode v);  // coloured modes need a spectrum; ends with Paint2D
    CHART2D_TAxisMode AxisXMode() const { return MyAxisXMode; }
    void SetAxisXMode(CHART2D_TAxisMode m);
    CHART2D_TAxisMode AxisYMode() const { return MyAxisYMode; }
    void SetAxisYMode(CHART2D_TAxisMode m);
    bool TriAxisEnabled() const { return MyTriAxisEnabled; }
    void SetTriAxisEnabled(bool v) { MyTriAxisEnabled = v; }
    const std::string& Spectre() const { return MySpectrumPath; }
    void SetSpectre(const std::string& path);  // "None" or a BMP picture

    std::function<void(TChart2D& sender)> OnCursorMove;
    // The printed line of an active cursor ("X1", vertical, its value); unset: "X1: " and the value
    // in the rule's format at precision 2.
    std::function<std::string(const std::string& name, bool vertical, double value)> PrintedCursorText;
    // A line printed above the chart, in the page's top margin (10 pt); none when empty.
    std::string PrintHeading;

    // A curve drawn over the data, dashed (a fitted model): its points in data units, its colour and
    // a legend written at the work area's top right. Part of the picture, the export and the print.
    struct TOverlay {
        std::vector<double> X, Y;
        TColor Color = clBlack;
        std::string Legend;
    };
    std::optional<TOverlay> Overlay;

    // After changing the signal window, the margins or the control size; moves no cursor.
    void RestoreCursPos();
    void AddMarker(double X, double Y);
    void ClearMarker();
    TColor GetLambdaColor(const double& dLambda);
    void Paint2D();  // renders MyBitmap, then Paint
    void DrawOverlay();
    bool DrawDenseOverlay(const TColumnScale& scale, double dash, double gap);
    void DrawOverlayLegend();
    void Paint();    // composes MyAuxBitmap and hands it to the host
    // Saves the picture as last shown (cursors included) as a BMP file; throws EInOutError.
    void ExportToBMP(const std::string& szFileName);
    void fClear(TColor Color);  // fills the drawing surface; the brush style stays
    // Draws the chart, its cursors and their readings on the printer's current page (the caller
    // runs the job), then leaves the chart as it was on screen.
    void Print();

    // What the chart shows of its data, to be put back later: its zoom window (data units), each
    // cursor's place and the chart's size.
    struct TView {
        double OffsetX = 0, Width = 0, OffsetY = 0, Height = 0, OffsetY2 = 0, Height2 = 0;
        std::vector<TUCursor::TPlace> Places;
        int ChartWidth = 0, ChartHeight = 0;
    };
    TView SaveView() const;
    // The window, then the cursors: at their pixels when the chart still has the view's size and
    // byValue is false, else at their values at the present scale; the picture is made again and
    // OnCursorMove told.
    void PutView(const TView& view, bool byValue);
    // Every cursor's place, and back: to the bit, or each at its value at the present scale.
    std::vector<TUCursor::TPlace> CursorPlaces() const;
    void PutCursorPlaces(const std::vector<TUCursor::TPlace>& places, bool byValue);

    // Read access for the drawing, the exports and the tests.
    const std::vector<std::vector<CHART2D_TColumn>>& Columns() const { return aPixels; }
    const std::vector<std::vector<TColor>>& ColumnColors() const { return aColors; }
    bool InSpectralLineMode() const { return SpectralLineMode; }
    const std::vector<CHART2D_TPoints>& Markers() const { return MarkedPoints; }

    // Mouse, in control pixels: cursor drags and the zoom rectangle.
    void OnMouseDownEvent(CHART2D_TMouseButton Button, CHART2D_TShiftState Shift, int X, int Y);
    void OnMouseMoveEvent(CHART2D_TShiftState Shift, int X, int Y);
    void OnMouseUpEvent(CHART2D_TMouseButton Button, CHART2D_TShiftState Shift, int X, int Y);
    // Cursor index dragged to the pixel column (vertical) or row (horizontal) `position`, as a mouse
    // drag moves it: the position limited to the work area, OnCursorMove, the picture shown again.
    // Nothing for an inactive cursor.
    void DragCursorTo(int index, int position);
    void UnZoom();  // back to the full window
    int GetNearestCursor() const { return NearestCursor; }
    bool IsLeftButtonPushed() const { return LeftButtonPushed; }
    double GetCoefX() const { return CoefX; }  // printer pixels per screen pixel, as the last print set them
    double GetCoefY() const { return CoefY; }

    // Every column build, resumed or by runs, is compared with one made sample by sample (aborts
    // on a difference): on in the test build.
#ifdef NDEBUG
    static inline bool CheckColumnResumes = false;
#else
    static inline bool CheckColumnResumes = true;
#endif

    std::vector<std::unique_ptr<TUCursor>> aCursor;
    TBitmap MyBitmap;     // the rendered chart
    TBitmap MyAuxBitmap;  // the picture as last shown: chart, cursors, zoom rectangle
    TCanvas* MyCanvas = nullptr;  // MyBitmap's canvas, or the printer page's while printing
    TPrinter* Printer = nullptr;  // not owned; none: no printer installed

private:
    bool Printing() const { return MyCanvas != &MyBitmap.Canvas(); }
    void ComputeWorkArea();
    void UpdateScale();
    void RefreshColumns();
    void BuildColumns(int c);  // with the curve's visible range
    void CheckResumedColumns(int c, const TColumnScale& scale, int points) const;
    void BuildColumnColors(int c);
    void RefreshCursorValues();
    void ApplyAxisXMode();
    void ApplyAxisYMode();
    void ResetWindowToFull();
    int FindNearestCursor(int X, int Y) const;
    TPrinter& CurrentPrinter() const;
    void SaveScreenGeometry();
    void ScaleGeometryToPrinter();
    void PrintCursorTexts(double textTop);
    void RestoreScreenGeometry();
    bool AnyCursorActive() const;

    // Frame (ChartFrame.cpp), curves (ChartCurves.cpp) and rules (ChartRules.cpp).
    std::vector<int> ActiveCurves() const;  // the list up to its -1
    bool Drawable(int c) const;             // a curve number with columns
    void DrawBackground();
    void FillMargins();
    void DrawGrid();
    void DrawCursors(TCanvas& canvas);
    void DrawZoomRect();
    int CmToPixelX(double cm) const;  // printer pixels; 0 without a printer
    int CmToPixelY(double cm) const;
    void DrawCurves();
    void DrawCurve(int c);
    void DrawSpectralCurve(int c);
    void DrawVisualCurve(int c);
    void DrawRuleX();
    void DrawRuleY();
    void DrawRuleY2();

    std::unique_ptr<TAppearance> MyAppearance;
    std::unique_ptr<TZoom> MyZoom;
    std::unique_ptr<TGrid> MyGrid;
    std::unique_ptr<TRules> MyRules;
    std::unique_ptr<TSignal> MySignal;
    CHART2D_TDrawMode MyDrawingMode = CHART2D_NORMAL;
    CHART2D_TAxisMode MyAxisXMode = LINEAR;
    CHART2D_TAxisMode MyAxisYMode = LINEAR;
    bool MyTriAxisEnabled = false;
    int MyCursorNumber = 0;
    std::string MySpectrumPath = "None";
    std::vector<std::vector<CHART2D_TColumn>> aPixels;  // per curve
    std::vector<std::vector<TColor>> aColors;           // per curve, one per column
    std::vector<TColumnBuild> aBuilt;                   // per curve, what its columns were built from
    CHART2D_TSave AuxData;
    std::vector<CHART2D_TPoints> MarkedPoints;
    bool LeftButtonPushed = false;
    bool SpectralLineMode = false;  // the curve built last has a column for every pixel
    int MinCrv = 0, MaxCrv = 0;
    bool FirstShow = true;
    double CoefX = 0, CoefY = 0;  // printer pixels per screen pixel, while printing
    int NearestCursor = -1;
    // Full windows from before a switch away from a linear axis, given back on return.
    struct { bool Saved = false; double OffsetX = 0, Width = 0; } LinearX;
    struct { bool Saved = false; double OffsetY = 0, Height = 0, OffsetY2 = 0, Height2 = 0; } LinearY;
};
