#pragma once
// The printer as the chart and the main window use it: orientation, job title, a job of pages
// drawn on a canvas at the printer's resolution. A host puts its printer in place (the Qt printer
// in the window, a raster page in tests); without one, no printer is installed.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"

enum TPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

class TPrinter {
public:
    virtual ~TPrinter() = default;
    TPrinterOrientation Orientation = poPortrait;
    std::string Title;

    virtual bool Installed() const = 0;
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    // Printable area of the page in printer pixels, for the current orientation.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // Starts a job: Canvas() is a white page of PageWidth() x PageHeight() until EndDoc.
    virtual void BeginDoc();
    // Ends the job; the host sends the page on (raises EInOutError when it cannot).
    virtual void EndDoc();
    TCanvas& Canvas() { return Page->Canvas(); }
    const TBitmap* PageBitmap() const { return Page.get(); }
    bool Printing() const { return static_cast<bool>(Page); }

protected:
    virtual void SendPage(const TBitmap& page) = 0;

private:
    std::unique_ptr<TBitmap> Page;
};

// A printer of the given resolution and A4 paper that keeps its last page (tests, previews).
class TRasterPrinter final : public TPrinter {
public:
    explicit TRasterPrinter(int dpi = 600) : Dpi(dpi) {}
    bool Installed() const override { return Dpi > 0; }
    int PixelsPerInchX() const override { return Dpi; }
    int PixelsPerInchY() const override { return Dpi; }
    int PageWidth() const override;
    int PageHeight() const override;
    std::unique_ptr<TBitmap> LastPage;
    int Jobs = 0;

protected:
    void SendPage(const TBitmap& page) override;

private:
    int Dpi;
};

// The printer in use; nullptr puts back "no printer installed".
void SetPrinter(TPrinter* printer);
TPrinter& Printer();
