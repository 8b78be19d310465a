#include "ui/QtPrinter.h"

#include "platform/Errors.h"
#include "platform/Translate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>

#include <algorithm>
#include <cmath>

TQtPrinter::TQtPrinter() : Device(QPrinter::HighResolution) {}

QRect TQtPrinter::PageRect() const
{
    QPageLayout layout = Device.pageLayout();
    layout.setOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return layout.paintRectPixels(Resolution);
}

int TQtPrinter::PageWidth() const
{
    return PageRect().width();
}

int TQtPrinter::PageHeight() const
{
    return PageRect().height();
}

bool TQtPrinter::Setup()
{
    Device.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&Device, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Orientation = Device.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    return true;
}

void TQtPrinter::SendPage(const TBitmap& page)
{
    Device.setDocName(QString::fromStdString(Title));
    Device.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&Device))
        throw EInOutError(Tr("Print", "The page could not be sent to the printer."));
    // The page was drawn on the printable area at our resolution: map it onto the device's. Its
    // pixels (0x00BBGGRR, bytes R G B 0) go over a band of rows at a time, so that a 600-dpi page is
    // never held twice. Each band is copied as plain RGB: read in place as RGBX, its zero fourth
    // bytes become a transparency mask in a PDF, and the page prints blank.
    const QSize target = Device.pageLayout().paintRectPixels(Device.resolution()).size();
    const double scaleY = page.Height() > 0 ? static_cast<double>(target.height()) / page.Height() : 1;
    constexpr int Band = 512;
    QImage band(page.Width(), std::min(Band, page.Height()), QImage::Format_RGB888);
    for (int top = 0; top < page.Height(); top += Band) {
        const int rows = std::min(Band, page.Height() - top);
        for (int y = 0; y < rows; ++y) {
            const auto* from = reinterpret_cast<const uchar*>(page.Row(top + y));
            uchar* to = band.scanLine(y);
            for (int x = 0; x < page.Width(); ++x, from += 4, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
        if (rows < band.height())
            band = band.copy(0, 0, band.width(), rows);
        const int y0 = static_cast<int>(std::lround(top * scaleY));
        const int y1 = static_cast<int>(std::lround((top + rows) * scaleY));
        painter.drawImage(QRect(0, y0, target.width(), y1 - y0), band);
    }
    if (!painter.end() || Device.printerState() == QPrinter::Error)
        throw EInOutError(Tr("Print", "The page could not be printed."));
}
