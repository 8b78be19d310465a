// What printing the active chart costs: time and peak memory of a print of an hour's run to a PDF
// file at the printer's 600 dpi, through the real window. Release, offscreen.
#include "BenchWindow.h"

#include "platform/Printer.h"
#include "ui/QtPrinter.h"

#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kB
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    window.TypeRun("5", NumberArgument(argc, argv, "3600"));
    window.RunToEnd();
    const double before = PeakMegabytes();

    QTemporaryDir folder;
    TQtPrinter printer;
    printer.Device.setOutputFormat(QPrinter::PdfFormat);
    printer.Device.setOutputFileName(folder.filePath("chart.pdf"));
    SetPrinter(&printer);
    const auto t0 = TClock::now();
    window.Main->PrintDisplayGraph();
    const double seconds = Seconds(t0, TClock::now());
    SetPrinter(nullptr);
    std::printf("print of %d points at %d dpi (%d x %d page): %.2f s; peak memory %.0f MB before, %.0f MB after "
                "(the print adds at most %.0f MB)\n",
                window.Main->Acc().Signal().NbPts(), TQtPrinter::Resolution, printer.PageWidth(), printer.PageHeight(),
                seconds, before, PeakMegabytes(), PeakMegabytes() - before);
    return 0;
}
