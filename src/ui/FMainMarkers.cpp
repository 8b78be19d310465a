// Marker read-outs, the curve menu on a right click, and the chart tool buttons.
#include "ui/FMain.h"

#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "platform/NumberFormat.h"
#include "ui/ChartWidget.h"
#include "ui/FMeasurements.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// A read-out longer than its box (a file with a huge range) ends in "…" and shows whole in its tooltip.
void SetLabel(QLabel* label, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    const QFontMetrics metrics(label->font());
    const bool fits = metrics.horizontalAdvance(value) <= label->width();
    label->setText(fits ? value : metrics.elidedText(value, Qt::ElideRight, label->width()));
    label->setToolTip(fits ? QString() : value);
    label->setAccessibleName(value);
}

} // namespace

void TfrmMain::CursorMoved(TChartWidget& widget, TMarkerGroup& group)
{
    TChart2D& chart = widget.Chart;
    if (widget.Moving != TChartWidget::TMove::None) {
        Display.TakeMarkers(chart, widget.Moving == TChartWidget::TMove::Key);
        RestorePending = false;  // the user's markers from now on
    }
    Display.ShowMarkers(chart);
    if (Measurements && Measurements->Chart() == &chart)
        Measurements->Follow();
    const auto value = [&](int k) { return Display.MarkerValue(chart, k); };
    if (chart.aCursor[0]->Active()) {
        SetLabel(group.CursX1, MarkerReading(chart, "X1", true, value(0)));
        SetLabel(group.CursX2, MarkerReading(chart, "X2", true, value(1)));
        SetLabel(group.DeltaX, MarkerReading(chart, "DX", true, value(1) - value(0)));
    }
    if (chart.aCursor[2]->Active()) {
        SetLabel(group.CursY1, MarkerReading(chart, "Y1", false, value(2)));
        SetLabel(group.CursY2, MarkerReading(chart, "Y2", false, value(3)));
        SetLabel(group.DeltaY, MarkerReading(chart, "DY", false, value(3) - value(2)));
    }
}

void TfrmMain::ChartMouseUp(TChartWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (button == Qt::RightButton) {
        const int chart = widget == MainGraph ? 0 : 1;
        for (size_t k = 0; k < menL.size(); ++k)
            menL[k]->setVisible(TMainDisplay::ChartOfItem(static_cast<int>(k)) == chart);
        popDisplayCurves->exec(mapToGlobal(QPoint(x + widget->x(), y + widget->y())));
        for (QAction* item : menL)
            item->setVisible(false);
        return;
    }
    if (button == Qt::LeftButton) {
        RestorePending = false;  // a marker dragged or a box zoomed: the user placed things
        if (Measurements->isVisible() && !widget->Chart.Zoom().Active())
            Measurements->SetChart(&widget->Chart);  // a marker moved there: that chart is read
    }
    widget->Chart.OnMouseUpEvent(ToChartButton(button), ToShiftState(modifiers), x, y);
}

void TfrmMain::CursVClicked()
{
    // Both charts' read-outs go; the markers shown again write theirs.
    for (TMarkerGroup* group : {&gbxCurseursAcc, &gbxCurseursSpeed})
        for (QLabel* label : {group->CursX1, group->CursX2, group->DeltaX})
            SetLabel(label, "-");
    Display.ShowVerticalMarkers(btnCursV->isChecked());
}

void TfrmMain::CursHClicked()
{
    for (TMarkerGroup* group : {&gbxCurseursAcc, &gbxCurseursSpeed})
        for (QLabel* label : {group->CursY1, group->CursY2, group->DeltaY})
            SetLabel(label, "-");
    Display.ShowHorizontalMarkers(btnCursH->isChecked());
}

void TfrmMain::GrilleClicked()
{
    Display.ShowGrid(btnGrille->isChecked());
}

void TfrmMain::ZoomClicked()
{
    Acc().Zoom().SetActive(AccIsActive());
    Speed().Zoom().SetActive(SpeedIsActive());
}

void TfrmMain::UnZoomClicked()
{
    RestorePending = false;  // the user's window from now on
    if (AccIsActive())
        Acc().UnZoom();
    if (SpeedIsActive())
        Speed().UnZoom();
}
