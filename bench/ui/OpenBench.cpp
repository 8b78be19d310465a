// Opening an hour-long file: from the open of a 720,001-point file (the name already chosen) to the
// end of the first paint of the acceleration chart on screen, beside a plain read of the same file
// plus one full frame of a chart (every column rebuilt, then drawn). Medians of a few opens, Release,
// offscreen.
#include "BenchWindow.h"

#include "chart/Chart2D.h"
#include "ui/ChartWidget.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

constexpr int kPoints = 720'001;

// A run of an hour at 5 ms as a save writes it: its samples, then the slot.
void WriteHour(const std::string& path)
{
    const int32_t version = 1, n = kPoints + 1, serial = 57;
    TAcqSettings settings{};
    settings.AcqTimeStep = 0.005;
    settings.AcqTotalTime = (kPoints - 1) * 0.005;
    settings.AccRange = 2;
    settings.GyroRange = 2000;
    std::string bytes;
    bytes.append(reinterpret_cast<const char*>(&version), 4);
    bytes.append(reinterpret_cast<const char*>(&n), 4);
    bytes.append(reinterpret_cast<const char*>(&settings), sizeof settings);
    bytes.append(reinterpret_cast<const char*>(&serial), 4);
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < n; ++i) {
            const double v = i < kPoints ? (k < 3 ? 1.5 : 900) * std::sin(i * 0.001 + k) + 0.05 * std::sin(i * 0.7) : 0.0;
            bytes.append(reinterpret_cast<const char*>(&v), 8);
        }
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;
    QTemporaryDir folder;
    const std::string path = folder.filePath("hour.vkr").toStdString();
    WriteHour(path);
    TPaintClock painted(main.MainGraph);
    const int repeats = std::max(1, std::atoi(NumberArgument(argc, argv, "5")));

    std::vector<double> opens, reads, frames;
    for (int r = 0; r < repeats; ++r) {
        main.OpenMeasurement("");  // another window first: every open is a new one
        QCoreApplication::processEvents();
        const long before = painted.Paints;
        const auto t0 = TClock::now();
        main.OpenMeasurement(path);
        while (painted.Paints == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        opens.push_back(Seconds(t0, TClock::now()));

        const auto t1 = TClock::now();
        std::ifstream in(path, std::ios::binary);
        std::string bytes(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        reads.push_back(Seconds(t1, TClock::now()));

        TChart2D& chart = main.Acc();
        chart.Zoom().OffsetX = -chart.Zoom().OffsetX;  // another scale that maps alike: every column anew
        const auto t2 = TClock::now();
        chart.Paint2D();
        frames.push_back(Seconds(t2, TClock::now()));
    }
    const double open = Median(opens), read = Median(reads), frame = Median(frames);
    std::printf("open of %d points to the first paint: median %.1f ms; plain read %.1f ms + one full frame %.1f ms = "
                "%.1f ms; ratio %.2f\n",
                kPoints, open * 1e3, read * 1e3, frame * 1e3, (read + frame) * 1e3, open / (read + frame));
    return 0;
}
