#pragma once
// Shows a TChart2D it does not own in a Qt window: keeps the chart's size in step with the widget, presents the
// picture the chart composes, and passes the mouse on to the chart.
#include "chart/Chart2D.h"

#include <QImage>
#include <QWidget>

CHART2D_TMouseButton ToChartButton(Qt::MouseButton button);
CHART2D_TShiftState ToShiftState(Qt::KeyboardModifiers modifiers);

class TChartWidget final : public QWidget, public TChartHost {
    Q_OBJECT
public:
    // chart outlives the widget.
    TChartWidget(TChart2D& chart, const QString& name, const QString& accessibleName, QWidget* parent);
    ~TChartWidget() override;

    TChart2D& Chart;

    void Present(const TBitmap& picture, int x, int y) override;
    void SetPointer(TMousePointer pointer) override;
    const QImage& Frame() const { return FFrame; }

    // The markers the keys move: one vertical (0 or 1, first X1), one horizontal (2 or 3, first Y1).
    int SelectedVertical = 0, SelectedHorizontal = 2;
    // What is moving the chart's markers while the chart handles it: the mouse, a key, or neither
    // (a paint, a resize, a zoom: the markers keep their values).
    enum class TMove { None, Mouse, Key };
    TMove Moving = TMove::None;

signals:
    // Every button release, in chart pixels; the window decides what it means.
    void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // A marker moved by a key.
    void MarkerKeyMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SyncBounds();
    QImage FFrame;
};
