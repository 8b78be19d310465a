// The projector view: full screen, thick curves in colours told apart by everyone, labels and
// read-outs twice their size, a legend; leaving it gives the window back as it was. Pictures and
// printouts are always made in the default look.
#include "ui/FMain.h"

#include "chart/Chart2D.h"
#include "display/ChartLook.h"
#include "ui/ChartWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr double ProjectorScale = 2;  // read-outs, at most: the boxes must fit beside their chart

// Scales a widget's children's places and fonts from the ones they were designed with (factor 1:
// back to them).
void ScaleChildren(QWidget* parent, double factor)
{
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->property("designGeometry").isValid()) {
            child->setProperty("designGeometry", child->geometry());
            child->setProperty("designFont", child->font());
            child->setProperty("designFixedWidth", child->minimumWidth() == child->maximumWidth());
        }
        const QRect g = child->property("designGeometry").toRect();
        QFont font = child->property("designFont").value<QFont>();
        font.setPointSizeF(font.pointSizeF() * factor);
        child->setFont(font);
        const QRect scaled(qRound(g.x() * factor), qRound(g.y() * factor), qRound(g.width() * factor), qRound(g.height() * factor));
        if (child->property("designFixedWidth").toBool())
            child->setFixedWidth(scaled.width());  // the read-outs elide to their width
        child->setGeometry(scaled);
    }
}

void ScaleGroup(TMarkerGroup& group, double factor)
{
    QGroupBox* box = group.Box;
    if (box->property("scale").toDouble() == factor)
        return;
    box->setProperty("scale", factor);
    if (!box->property("designSize").isValid()) {
        box->setProperty("designSize", box->size());
        box->setProperty("designFont", box->font());
    }
    const QSize size = box->property("designSize").toSize();
    QFont font = box->property("designFont").value<QFont>();
    font.setPointSizeF(font.pointSizeF() * factor);
    box->setFont(font);
    box->resize((QSizeF(size) * factor).toSize());
    ScaleChildren(box, factor);
}

QString Hex(std::uint32_t colour)  // 0x00BBGGRR
{
    return QString::asprintf("#%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

// Each chart's size in the default view, from the window's outer size (its frame included).
QSize DefaultChartSize(QSize outer)
{
    return {outer.width() - 117, (outer.height() - 600) / 2 + 226};
}

} // namespace

void TfrmMain::ToggleProjector()
{
    SetProjectorView(!Display.Projector());
}

void TfrmMain::SetProjectorView(bool on)
{
    if (on == Display.Projector())
        return;
    if (on) {
        StateBeforeProjector = windowState();
        GeometryBeforeProjector = geometry();
        Display.BeforeProjector = Display.SaveViews();
        Display.MarkersBeforeProjector = Display.MarkerValues;
        RunBeforeProjector = RunGeneration;
        RestorePending = false;  // a leaving a moment ago is over
        Display.SetProjector(true);
        showFullScreen();
    } else {
        Display.SetProjector(false);
        // Back to the run it was entered on: its zoom and markers; another run keeps its own. Put
        // back at each layout until the default sizes are back, for a second at most (a screen
        // that changed meanwhile never gives them back).
        RestorePending = RunBeforeProjector == RunGeneration;
        if (RestorePending)
            Display.MarkerValues = Display.MarkersBeforeProjector;
        QTimer::singleShot(1000, this, [this, generation = ++LeaveGeneration] {
            if (generation == LeaveGeneration)
                RestorePending = false;
        });
        setWindowState(StateBeforeProjector & ~Qt::WindowFullScreen);
        if (!(StateBeforeProjector & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            setGeometry(GeometryBeforeProjector);
    }
    btnProjector->setChecked(on);
    QSettings().setValue("view/projector", on);
    // No paint before the layout: a paint at the new margins would read the markers' values anew.
    if (FirstShowDone)
        ChangeMainDisplay();
    ShowLegends();
}

void TfrmMain::LayOutCharts(int& w, int& h)
{
    if (!Display.Projector()) {
        for (TMarkerGroup* group : {&gbxCurseursAcc, &gbxCurseursSpeed})
            ScaleGroup(*group, 1);
        const QSize chart = DefaultChartSize(frameGeometry().size());
        w = chart.width();
        h = chart.height();
        MainGraph->move(103, 74);
        MainGraphSpeed->move(103, MainGraphSpeed->y());
        gbxCurseursAcc.Box->move(2, 98);
        gbxCurseursSpeed.Box->move(2, gbxCurseursSpeed.Box->y());
        return;
    }
    h = std::max((height() - 148) / 2, 100);  // the room the default layout keeps below the charts
    // Each box, 24 pixels below its chart's top, ends above the next chart.
    const double scale = std::clamp((h - 24) / 151.0, 1.0, ProjectorScale);
    for (TMarkerGroup* group : {&gbxCurseursAcc, &gbxCurseursSpeed})
        ScaleGroup(*group, scale);
    const int left = 2 + gbxCurseursAcc.Box->width() + 6;
    w = std::max(width() - left - 8, 100);
    MainGraph->move(left, 74);
    MainGraphSpeed->move(left, MainGraphSpeed->y());
    gbxCurseursAcc.Box->move(2, 74 + 24);
}

void TfrmMain::ShowLegends()
{
    // The curve menu's names: the same translations.
    const QString names[8] = {tr("X acceleration"),  tr("Y acceleration"),  tr("Z acceleration"), tr("X angular speed"),
                              tr("Y angular speed"), tr("Z angular speed"), "|a|",                 "|\u03c9|"};
    const std::pair<QLabel*, TChartWidget*> legends[2] = {{lblLegendAcc, MainGraph}, {lblLegendSpeed, MainGraphSpeed}};
    for (int g = 0; g < 2; ++g) {
        auto [label, chart] = legends[g];
        QString text;
        for (int c = 0; c < 4; ++c) {
            const int item = c < 3 ? 3 * g + c : 6 + g;
            if (!Display.Shown[static_cast<std::size_t>(item)])
                continue;
            text += QString("<span style=\"color:%1\">&#9473;&#9473;</span>&nbsp;%2&nbsp;&nbsp;&nbsp;")
                        .arg(Hex(ProjectorLook.Colors[static_cast<std::size_t>(c)]), names[item]);
        }
        label->setText(text);
        label->setVisible(Display.Projector() && !text.isEmpty());
        if (!label->isVisible())
            continue;
        // Clear of the unit's title on the left: a narrow screen takes a smaller legend.
        const int room = chart->width() - ProjectorLook.Left - ProjectorLook.Right;
        for (int size = 16; size >= 9; size -= 2) {
            label->setFont(QFont("Arial", size));
            label->adjustSize();
            if (label->width() <= room)
                break;
        }
        label->move(chart->x() + chart->width() - label->width() - ProjectorLook.Right, chart->y() + 4);
        label->raise();
    }
}

void TfrmMain::WithDefaultLook(const std::function<void()>& work)
{
    if (!Display.Projector()) {
        work();
        return;
    }
    // The charts as the default view draws them, at its sizes, on the same windows and marker values.
    const std::array<TChart2D::TView, 2> projector = Display.SaveViews();
    const auto resize = [this](const std::array<TChart2D::TView, 2>& sizes) {
        for (int k = 0; k < 2; ++k) {
            TChart2D& chart = k == 0 ? Acc() : Speed();
            chart.SetBounds(chart.Left, chart.Top, sizes[k].ChartWidth, sizes[k].ChartHeight);
        }
    };
    const auto restore = [&] {
        Display.SetProjector(true);
        resize(projector);
        Display.PutViews(projector, false);
    };
    Display.SetProjector(false);
    std::array<TChart2D::TView, 2> sizes = Display.BeforeProjector;
    if (StateBeforeProjector & Qt::WindowMaximized) {
        // Back from the view the window is maximised again: the charts' sizes are those of the
        // screen's room (a start in this view saved them before the window manager had maximised it).
        const QSize room = screen()->availableGeometry().size();
        for (auto& view : sizes) {
            view.ChartWidth = DefaultChartSize(room).width();
            view.ChartHeight = DefaultChartSize(room).height();
        }
    }
    resize(sizes);
    Display.PutViews(projector, true);  // the same windows and marker values, at other pixels
    try {
        work();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
