/*
 * Keeps one current printer behind Printer(): a placeholder that reports no installed printer
 * until SetPrinter puts a real one in place, and again after SetPrinter(nullptr). A job is
 * BeginDoc, drawing on Canvas(), then EndDoc, which hands the finished page bitmap to the
 * subclass's SendPage; TRasterPrinter keeps a copy of it and counts jobs.
 */
#include "platform/Printer.h"

#include "platform/Canvas.h"

#include <cmath>

namespace {

// A4 at the given resolution, with no unprintable border.
int Millimetres(double mm, int dpi)
{
    // At 25.4 mm to the inch, rounded to the nearest pixel, 210 mm at 600 dpi gives 4961.
    return static_cast<int>(std::lround(mm / 25.4 * dpi));
}

class TNoPrinter final : public TPrinter {
public:
    bool Installed() const override { return false; }
    int PixelsPerInchX() const override { return 0; }
    int PixelsPerInchY() const override { return 0; }
    int PageWidth() const override { return 0; }
    int PageHeight() const override { return 0; }

protected:
    void SendPage(const TBitmap&) override {}
};

TNoPrinter NoPrinter;
TPrinter* Current = &NoPrinter;

} // namespace

void TPrinter::BeginDoc()
{
    Page = std::make_unique<TBitmap>(PageWidth(), PageHeight());
    Page->Canvas().Font.PixelsPerInch = PixelsPerInchY();
}

void TPrinter::EndDoc()
{
    if (!Page)
        return;
    // Page is emptied before SendPage, so Printing() is false once the page is handed on, even
    // when SendPage throws.
    std::unique_ptr<TBitmap> page = std::move(Page);
    SendPage(*page);
}

int TRasterPrinter::PageWidth() const
{
    return Millimetres(Orientation == poLandscape ? 297 : 210, Dpi);
}

int TRasterPrinter::PageHeight() const
{
    return Millimetres(Orientation == poLandscape ? 210 : 297, Dpi);
}

void TRasterPrinter::SendPage(const TBitmap& page)
{
    LastPage = std::make_unique<TBitmap>(page.Width(), page.Height());
    LastPage->Canvas().Draw(0, 0, page);
    ++Jobs;
}

void SetPrinter(TPrinter* printer)
{
    Current = printer ? printer : &NoPrinter;
}

TPrinter& Printer()
{
    return *Current;
}
