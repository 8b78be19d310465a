/*
 * Shows a TChart2D's pictures in a Qt widget and passes mouse and key input to it. The chart draws
 * its own bitmaps and hands them to Present, which copies them into FFrame. paintEvent stretches
 * FFrame over the widget and, only while the widget has focus, adds the two keyboard-selected
 * markers. Moving records whether a key or the mouse caused the move while the chart handles it.
 * Resize and move events pass the widget's bounds to the chart.
 */
#include "ui/ChartWidget.h"

#include "platform/Bitmap.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TChartWidget::TChartWidget(TChart2D& chart, const QString& name, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), Chart(chart)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);  // a click or Tab gives it the keys that move its markers
    // Host points back to this widget for its lifetime; the destructor clears it.
    Chart.Host = this;
}

TChartWidget::~TChartWidget()
{
    Chart.Host = nullptr;
}

void TChartWidget::Present(const TBitmap& picture, int x, int y)
{
    // The frame is remade only when the size changes. It is filled with the window colour, so
    // areas the picture does not cover are not left undefined.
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
    // Move shows the four-way arrow; every other pointer shows the plain arrow.
    setCursor(pointer == TMousePointer::Move ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On a high-density screen the picture is drawn at its logical size: each chart pixel becomes
    // a block of device pixels (2 × 2 at ratio 2), nearest neighbour, never smoothed into a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (FFrame.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(rect(), FFrame);
    if (!hasFocus())
        return;
    // The markers the keys move, one pixel wider, over the picture only: the chart's own bitmaps,
    // and so its exports and printouts, never see it.
    const TAppearance& a = Chart.Appearance();
    for (const int index : {SelectedVertical, SelectedHorizontal}) {
        // A marker index past the list, or an inactive marker, is not drawn.
        if (index >= static_cast<int>(Chart.aCursor.size()) || !Chart.aCursor[static_cast<std::size_t>(index)]->Active())
            continue;
        const TUCursor& cursor = *Chart.aCursor[static_cast<std::size_t>(index)];
        const TColor c = cursor.Color();
        // TColor keeps red in its low byte, as in Present.
        const QColor colour(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF));
        // Whole chart pixels, as the picture's own lines cover them at any pixel ratio.
        const int width = cursor.Thickness();
        if (cursor.Orientation() == VERTICAL)
            painter.fillRect(QRect(cursor.Position() + width, a.WorkOrigin.Y, 1, a.WorkHeight), colour);
        else
            painter.fillRect(QRect(a.WorkOrigin.X, cursor.Position() + width, a.WorkWidth, 1), colour);
    }
}

void TChartWidget::keyPressEvent(QKeyEvent* event)
{
    // Shift moves a marker 10 pixels instead of 1.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    const TAppearance& a = Chart.Appearance();
    const auto position = [this](int index) { return Chart.aCursor[static_cast<std::size_t>(index)]->Position(); };
    const auto drag = [this](int index, int to) {
        if (!Chart.aCursor[static_cast<std::size_t>(index)]->Active())
            return;
        // Moving is Key only during DragCursorTo. MarkerKeyMoved is emitted only for an active
        // marker.
        Moving = TMove::Key;
        Chart.DragCursorTo(index, to);
        Moving = TMove::None;
        emit MarkerKeyMoved();
    };
    // With fewer than four markers the keys go to the base class, since indices up to 5 may be
    // used.
    if (Chart.aCursor.size() < 4) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: drag(SelectedVertical, position(SelectedVertical) - step); break;
    case Qt::Key_Right: drag(SelectedVertical, position(SelectedVertical) + step); break;
    case Qt::Key_Up: drag(SelectedHorizontal, position(SelectedHorizontal) - step); break;
    case Qt::Key_Down: drag(SelectedHorizontal, position(SelectedHorizontal) + step); break;
    // Home and End move the vertical marker to the work area's first or last column. Example:
    // origin 40 and width 600 give 40 and 639.
    case Qt::Key_Home: drag(SelectedVertical, a.WorkOrigin.X); break;
    case Qt::Key_End: drag(SelectedVertical, a.WorkOrigin.X + a.WorkWidth - 1); break;
    case Qt::Key_Space:
        // 1 - x switches between 0 and 1, and 5 - x switches between 4 and 5.
        SelectedVertical = 1 - SelectedVertical;
        SelectedHorizontal = 5 - SelectedHorizontal;
        update();
        break;
    // Keys not handled here go to the base class and are not accepted.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TChartWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A repaint is needed because the marker overlay is drawn only while the widget has focus.
    update();
}

void TChartWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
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
    // The position is in the parent's coordinates, as x() and y() give it.
    Chart.SetBounds(x(), y(), width(), height());
}

CHART2D_TMouseButton ToChartButton(Qt::MouseButton button)
{
    // Any button other than left or right is passed on as the middle button.
    return button == Qt::LeftButton ? mbLeftButton : button == Qt::RightButton ? mbRightButton : mbMiddleButton;
}

CHART2D_TShiftState ToShiftState(Qt::KeyboardModifiers modifiers)
{
    // The modifier bits are passed on unchanged as the chart's shift state.
    return static_cast<CHART2D_TShiftState>(modifiers.toInt());
}

void TChartWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Moving = TMove::Mouse;
    Chart.OnMouseDownEvent(ToChartButton(event->button()), ToShiftState(event->modifiers()), p.x(), p.y());
    Moving = TMove::None;
}

void TChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Moving = TMove::Mouse;
    Chart.OnMouseMoveEvent(ToShiftState(event->modifiers()), p.x(), p.y());
    Moving = TMove::None;
}

void TChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The release is not handed to the chart here. It is emitted with widget coordinates for
    // whatever code is connected.
    emit MouseReleased(event->button(), event->modifiers(), p.x(), p.y());
}
