#include "ui/QtPrinter.h"

#include "platform/Errors.h"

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
        throw EInOutError("The page could not be sent to the printer.");
    // The page was drawn on the printable area at our resolution: map it onto the device's. Its
    // pixels (0x00BBGGRR, bytes R G B X) are read in place, a band of rows at a time, so that a
    // 600-dpi page is never held twice.
    const QSize target = Device.pageLayout().paintRectPixels(Device.resolution()).size();
    const double scaleY = page.Height() > 0 ? static_cast<double>(target.height()) / page.Height() : 1;
    constexpr int Band = 512;
    for (int top = 0; top < page.Height(); top += Band) {
        const int rows = std::min(Band, page.Height() - top);
        const QImage band(reinterpret_cast<const uchar*>(page.Row(top)), page.Width(), rows,
                          static_cast<qsizetype>(page.Width()) * 4, QImage::Format_RGBX8888);
        const int y0 = static_cast<int>(std::lround(top * scaleY));
        const int y1 = static_cast<int>(std::lround((top + rows) * scaleY));
        painter.drawImage(QRect(0, y0, target.width(), y1 - y0), band);
    }
    if (!painter.end() || Device.printerState() == QPrinter::Error)
        throw EInOutError("The page could not be printed.");
}
