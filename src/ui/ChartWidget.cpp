#include "ui/ChartWidget.h"

#include "platform/Bitmap.h"

#include <QMouseEvent>
#include <QPainter>

TChartWidget::TChartWidget(TChart2D& chart, const QString& name, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), Chart(chart)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Chart.Host = this;
}

TChartWidget::~TChartWidget()
{
    Chart.Host = nullptr;
}

void TChartWidget::Present(const TBitmap& picture, int x, int y)
{
    if (FFrame.size() != size()) {
        FFrame = QImage(size(), QImage::Format_RGB32);
        FFrame.fill(palette().color(QPalette::Window));
    }
    // 0x00BBGGRR to Qt's 0xAARRGGBB, clipped to the widget.
    const int firstRow = std::max(0, -y), lastRow = std::min(picture.Height(), FFrame.height() - y);
    const int firstCol = std::max(0, -x), lastCol = std::min(picture.Width(), FFrame.width() - x);
    for (int row = firstRow; row < lastRow; ++row) {
        const TColor* source = picture.Row(row);
        auto* target = reinterpret_cast<QRgb*>(FFrame.scanLine(y + row)) + x;
        for (int col = firstCol; col < lastCol; ++col) {
            const TColor c = source[col];
            target[col] = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
        }
    }
    update();
}

void TChartWidget::SetPointer(TMousePointer pointer)
{
    setCursor(pointer == TMousePointer::Move ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (FFrame.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(rect(), FFrame);  // logical size: a scaled screen scales the picture
}

void TChartWidget::resizeEvent(QResizeEvent*)
{
    SyncBounds();
}

void TChartWidget::moveEvent(QMoveEvent*)
{
    SyncBounds();
}

void TChartWidget::SyncBounds()
{
    Chart.SetBounds(x(), y(), width(), height());
}

CHART2D_TMouseButton ToChartButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? mbLeftButton : button == Qt::RightButton ? mbRightButton : mbMiddleButton;
}

CHART2D_TShiftState ToShiftState(Qt::KeyboardModifiers modifiers)
{
    return static_cast<CHART2D_TShiftState>(modifiers.toInt());
}

void TChartWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Chart.OnMouseDownEvent(ToChartButton(event->button()), ToShiftState(event->modifiers()), p.x(), p.y());
}

void TChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Chart.OnMouseMoveEvent(ToShiftState(event->modifiers()), p.x(), p.y());
}

void TChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit MouseReleased(event->button(), event->modifiers(), p.x(), p.y());
}
