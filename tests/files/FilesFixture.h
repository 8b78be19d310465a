#pragma once
// A run on the two charts, as the main window holds it, and a scratch folder for files.
#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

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
    TChart2D Acc, Speed;
    std::filesystem::path Folder;

    void SetUp() override
    {
        InitGlobals();
        DecimalSeparator = ".";
        Folder = std::filesystem::temp_directory_path() /
                 ("velkora-files-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Folder);
        for (TChart2D* chart : {&Acc, &Speed}) {
            ConfigureMainChart(*chart);
            chart->SetBounds(0, 0, 683, 226);
        }
        InitMainGraphCharts(Acc, Speed);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(Folder, error);
    }

    std::string Path(const std::string& name) const { return (Folder / name).string(); }

    // n points: channel k holds k + i / 64 at point i; X values i × step on both charts.
    void Run(int n, double step = 0.01)
    {
        AcqSettings.AcqTimeStep = step;
        RunSettings = AcqSettings;
        for (TChart2D* chart : {&Acc, &Speed})
            chart->Signal().SetNbPts(n);
        for (int k = 0; k < 6; ++k) {
            AcqData[k].SetLength(n);
            for (int i = 0; i < n; ++i)
                AcqData[k][i] = k + i / 64.0;
        }
        ChangeXValues(Acc, Speed, step);
        CopyBuffersToCharts(Acc, Speed, {true, true, true}, {true, true, true});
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
