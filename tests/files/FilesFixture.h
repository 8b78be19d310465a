#pragma once
// A run as a value, the chart or view an export is made from, and a folder of the test's own.
#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/Run.h"
#include "chart/Chart2D.h"
#include "files/OpenSaveExport.h"
#include "platform/NumberFormat.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/resource.h>

// Files cannot grow past the given size while it lives: a full disk, even for root.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        Handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, Handler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit Saved{};
    void (*Handler)(int) = nullptr;
};

class FilesTest : public testing::Test {
protected:
    TTestFolder Scratch{"files"};
    const std::filesystem::path& Folder = Scratch();
    TRun Run;

    void SetUp() override { DecimalSeparator = "."; }

    std::string Path(const std::string& name) const { return Scratch.File(name); }

    // A new run of n samples: channel k holds k + i / 64 at sample i.
    void Fill(int n, double step = 0.01)
    {
        Run = TRun{};
        Run.Settings.AcqTimeStep = step;
        Run.SetSamples(n);
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < n; ++i)
                Run.AcqData[k][i] = k + i / 64.0;
    }

    // Every sample of the run from channel firstChannel on, every curve shown, with the axis texts
    // the main window gives its charts.
    TExportView View(int firstChannel = 0) const
    {
        TExportView view;
        view.FirstChannel = firstChannel;
        view.Shown = {true, true, true};
        view.IndiceMin = 0;
        view.IndiceMax = Run.Samples() - 1;
        view.HUnitText = "s";
        view.VUnitText = firstChannel == 0 ? "g" : "dps";
        view.HDUnitText = "X";
        return view;
    }

    // chart shows the run from channel firstChannel on, every curve on, over the run's whole time,
    // painted at 683 × 226.
    void Show(TChart2D& chart, int firstChannel) const
    {
        chart.SetBounds(0, 0, 683, 226);
        TSignal& signal = chart.Signal();
        signal.SetNbCrv(3);
        const int n = Run.Samples();
        signal.SetNbPts(n);
        for (int c = 0; c < 3; ++c) {
            signal.SetCurveState(c, true);
            for (int i = 0; i < n; ++i) {
                signal.SetXData(c, i, Run.Time(i));
                signal.SetYData(c, i, Run.AcqData[firstChannel + c][i]);
            }
        }
        const double range = firstChannel == 0 ? Run.Settings.AccRange : Run.Settings.GyroRange;
        signal.SetOffsetY(-range);
        signal.SetHeight(2 * range);
        signal.SetOffsetX(0);
        signal.SetWidth((n - 1) * Run.Settings.AcqTimeStep);
        chart.Rules().SetHUnitText("s");
        chart.Rules().SetVUnitText(firstChannel == 0 ? "g" : "dps");
        chart.Rules().SetHDUnitText("X");
        chart.Paint2D();
    }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};
