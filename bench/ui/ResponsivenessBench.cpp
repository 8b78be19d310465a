// How fast the real window answers during a run: from a posted click (the grid button), a repaint
// request of the chart (what an uncovered chart asks for) and a resize to the end of the
// acceleration chart's paint that answers it. (1) An hour's run at 5 ms with the simulated sensor
// answering at once, from sample 600,000 on: the window busiest; (2) a run at 100 ms in real time.
// Medians and worst cases; a resize rebuilds both charts over every visible sample, so the two
// rebuilds are also given apart. Release, offscreen.
#include "BenchWindow.h"

#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "chart/Chart2D.h"
#include "ui/ChartWidget.h"

namespace {

enum TKind { Click, Repaint, Resize, KindCount };
const char* const KindNames[] = {"click", "repaint", "resize"};

// Times the two chart rebuilds of a resize: ChangeMainDisplay resizes the acceleration chart, rebuilds
// it, moves the angular speed chart and rebuilds that one; the charts' own resize events mark the
// steps.
class TResizeClock final : public QObject {
public:
    TResizeClock(QWidget* window, QWidget* first, QWidget* second) : Window(window), FirstChart(first), SecondChart(second)
    {
        for (QWidget* widget : {window, first, second})
            widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        if (watched == FirstChart)
            FirstAt = TClock::now();
        else if (watched == SecondChart)
            SecondAt = TClock::now();
        if (watched != Window || Inside)
            return false;
        Inside = true;
        FirstAt = SecondAt = {};
        static_cast<QObject*>(Window)->event(event);
        const auto end = TClock::now();
        Inside = false;
        if (FirstAt != TClock::time_point{} && SecondAt > FirstAt) {
            First.push_back(Seconds(FirstAt, SecondAt));
            Second.push_back(Seconds(SecondAt, end));
        }
        return true;
    }
    QWidget* Window;
    QWidget* FirstChart;
    QWidget* SecondChart;
    bool Inside = false;
    TClock::time_point FirstAt, SecondAt;
    std::vector<double> First, Second;
};

struct TProbe {
    TKind Kind = Click;
    TClock::time_point Asked;
    long PaintsBefore = 0;
    bool Waiting = false;
};

void Report(const char* what, std::vector<double> (&times)[KindCount])
{
    for (int k = 0; k < KindCount; ++k) {
        auto& v = times[k];
        if (v.empty())
            continue;
        std::printf("%s, %-7s: %3zu answers, median %6.1f ms, worst %6.1f ms\n", what, KindNames[k], v.size(),
                    Median(v) * 1e3, *std::max_element(v.begin(), v.end()) * 1e3);
    }
}

// Runs until the run ends, probing every `every` once `from` samples are in.
void Probe(TBenchWindow& window, int from, std::chrono::milliseconds every, std::vector<double> (&times)[KindCount])
{
    TfrmMain& main = *window.Main;
    TPaintClock clock(main.MainGraph);
    TResizeClock resizes(&main, main.MainGraph, main.MainGraphSpeed);
    TProbe probe;
    int turn = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &main, [&] {
        if (probe.Waiting || main.Acc().Signal().NbPts() < from)
            return;
        probe = {static_cast<TKind>(turn++ % KindCount), TClock::now(), clock.Paints, true};
        switch (probe.Kind) {
        case Click: {
            const QPointF at(10, 10);
            QCoreApplication::postEvent(main.btnGrille, new QMouseEvent(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, {}));
            QCoreApplication::postEvent(main.btnGrille, new QMouseEvent(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, {}, {}));
            break;
        }
        case Repaint:
            main.MainGraph->update();
            break;
        case Resize:
            main.resize(main.width() + (turn % 2 ? 8 : -8), main.height());
            break;
        default:
            break;
        }
    });
    timer.start(static_cast<int>(every.count()));
    main.btnTpsReel->click();
    while (main.RunActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (probe.Waiting && clock.Paints > probe.PaintsBefore && clock.Painted > probe.Asked) {
            times[probe.Kind].push_back(Seconds(probe.Asked, clock.Painted));
            probe.Waiting = false;
        }
    }
    window.Device->WaitIdle(std::chrono::seconds(10));
    if (resizes.First.empty())
        return;
    std::printf("    %zu resizes: acceleration chart rebuilt in median %.1f ms (worst %.1f), angular speed chart in %.1f ms (worst %.1f)\n",
                resizes.First.size(), Median(resizes.First) * 1e3, *std::max_element(resizes.First.begin(), resizes.First.end()) * 1e3,
                Median(resizes.Second) * 1e3, *std::max_element(resizes.Second.begin(), resizes.Second.end()) * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;

    window.TypeRun("5", "3600");
    std::vector<double> hour[KindCount];
    const auto t0 = TClock::now();
    Probe(window, 600'000, std::chrono::milliseconds(150), hour);
    const double run = Seconds(t0, TClock::now());
    std::printf("(1) 3600 s at 5 ms, sensor answering at once: %d samples in %.1f s (%.1f x real time)\n",
                main.Acc().Signal().NbPts() - 1, run, 3600 / run);
    Report("    from sample 600,000", hour);

    setenv("VELKORA_SIM_SPEED", "1", 1);
    // A first argument that is a number: the slow run's seconds.
    const char* seconds = NumberArgument(argc, argv, "20");
    window.TypeRun("100", seconds);
    std::vector<double> slow[KindCount];
    Probe(window, 0, std::chrono::milliseconds(170), slow);
    std::printf("(2) %s s at 100 ms in real time: %d samples\n", seconds, main.Acc().Signal().NbPts() - 1);
    Report("    whole run", slow);
    return 0;
}
