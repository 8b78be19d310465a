#pragma once
// The printer through Qt: the chart draws each page on a raster page at 600 dpi, which is then
// printed on the chosen printer or PDF file.
#include "platform/Printer.h"

#include <QPrinter>

class TQtPrinter final : public TPrinter {
public:
    static constexpr int Resolution = 600;  // dots per inch of the page the chart draws on

    TQtPrinter();
    bool Installed() const override { return true; }  // a PDF file can always be printed
    int PixelsPerInchX() const override { return Resolution; }
    int PixelsPerInchY() const override { return Resolution; }
    int PageWidth() const override;
    int PageHeight() const override;
    // The printer setup dialog; false when cancelled.
    bool Setup();

    QPrinter Device;

protected:
    void SendPage(const TBitmap& page) override;

private:
    QRect PageRect() const;
};
