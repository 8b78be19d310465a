// Marker read-outs, the curve menu on a right click, and the chart tool buttons.
#include "ui/FMain.h"

#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "platform/NumberFormat.h"
#include "ui/ChartWidget.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

void SetLabel(QLabel* label, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    label->setText(value);
    label->setAccessibleName(value);
}

std::string Reading(const char* name, double value, int digits, const std::string& unit)
{
    return Format("%s%s", {std::string(name) + "=" + FormatFixed(value, digits), unit});
}

} // namespace

void TfrmMain::CursorMoved(TChart2D& chart, TMarkerGroup& group, const std::string& unit)
{
    const auto& c = chart.aCursor;
    const TRules& rules = chart.Rules();
    if (c[0]->Active()) {
        SetLabel(group.CursX1, Reading("X1", c[0]->Value(), rules.DigitsX(), rules.HUnitText()));
        SetLabel(group.CursX2, Reading("X2", c[1]->Value(), rules.DigitsX(), rules.HUnitText()));
        SetLabel(group.DeltaX, Reading("DX", c[1]->Value() - c[0]->Value(), rules.DigitsX(), rules.HUnitText()));
    }
    if (c[2]->Active()) {
        SetLabel(group.CursY1, Reading("Y1", c[2]->Value(), rules.DigitsY(), "") + unit);
        SetLabel(group.CursY2, Reading("Y2", c[3]->Value(), rules.DigitsY(), "") + unit);
        SetLabel(group.DeltaY, Reading("DY", c[3]->Value() - c[2]->Value(), rules.DigitsY(), "") + unit);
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
    if (button == Qt::LeftButton)
        Display.MarkersAtTheirValues = false;  // a marker dragged or a box zoomed: the user placed things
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
    if (AccIsActive())
        Acc().UnZoom();
    if (SpeedIsActive())
        Speed().UnZoom();
}
