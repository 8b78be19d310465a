#include "ui/QtPrinter.h"

#include "platform/Errors.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>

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
    QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
    for (int y = 0; y < page.Height(); ++y) {
        const TColor* source = page.Row(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < page.Width(); ++x)
            target[x] = qRgb(static_cast<int>(source[x] & 0xFF), static_cast<int>(source[x] >> 8 & 0xFF),
                             static_cast<int>(source[x] >> 16 & 0xFF));
    }
    Device.setDocName(QString::fromStdString(Title));
    Device.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&Device))
        throw EInOutError("The page could not be sent to the printer.");
    // The page was drawn on the printable area at our resolution: map it onto the device's.
    painter.drawImage(QRect(QPoint(0, 0), Device.pageLayout().paintRectPixels(Device.resolution()).size()), image);
    if (!painter.end() || Device.printerState() == QPrinter::Error)
        throw EInOutError("The page could not be printed.");
}
