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

void TfrmMain::CursorMoved(TChart2D& chart, TMarkerGroup& group)
{
    if (Measurements && Measurements->Chart() == &chart)
        Measurements->Follow();
    const auto& c = chart.aCursor;
    if (c[0]->Active()) {
        SetLabel(group.CursX1, MarkerReading(chart, "X1", true, c[0]->Value()));
        SetLabel(group.CursX2, MarkerReading(chart, "X2", true, c[1]->Value()));
        SetLabel(group.DeltaX, MarkerReading(chart, "DX", true, c[1]->Value() - c[0]->Value()));
    }
    if (c[2]->Active()) {
        SetLabel(group.CursY1, MarkerReading(chart, "Y1", false, c[2]->Value()));
        SetLabel(group.CursY2, MarkerReading(chart, "Y2", false, c[3]->Value()));
        SetLabel(group.DeltaY, MarkerReading(chart, "DY", false, c[3]->Value() - c[2]->Value()));
    }
}

void TfrmMain::ChartMouseUp(TChartWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (button == Qt::RightButton) {
        const size_t first = widget == MainGraph ? 0 : 3;
        for (size_t k = first; k < first + 3; ++k)
            menL[k]->setVisible(true);
        popDisplayCurves->exec(mapToGlobal(QPoint(x + widget->x(), y + widget->y())));
        for (size_t k = first; k < first + 3; ++k)
            menL[k]->setVisible(false);
        return;
    }
    if (button == Qt::LeftButton) {
        Display.MarkersAtTheirValues = false;  // a marker dragged or a box zoomed: the user placed things
        RestorePending = false;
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
    Display.MarkersAtTheirValues = false;
    RestorePending = false;  // the user's window from now on
    if (AccIsActive())
        Acc().UnZoom();
    if (SpeedIsActive())
        Speed().UnZoom();
}
