#pragma once
// Runs velkora-export as a script would, over small measurement files written here, and gives the
// writers' own output for the same run, as the window would have handed it to them.
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct TRunIdentity;

struct TRunFile {
    int Points = 5;  // written as they are, every one a sample
    double Step = 0.01;
    float AccRange = 2.0f, GyroRange = 2000.0f;
    int32_t Serial = 1234;
    int32_t Version = 1;
    bool ZeroPoint = false;  // the point a save writes after the samples follows them (all +0.0)
};

// What the program printed and returned.
struct TInvocation {
    int Status = -1;
    std::string Out, Err;
};

class ToolTest : public testing::Test {
protected:
    TTestFolder Scratch{"tool"};
    const std::filesystem::path& Folder = Scratch();

    std::string Path(const std::string& name) const { return Scratch.File(name); }
    // A measurement file: channel k holds (k + 1) × sin(0.3 i + k), × 500 for angular speeds.
    std::string WriteRun(const std::string& name, const TRunFile& run = {});
    // Appends the identity block a save writes after the channels.
    static void AppendIdentityBlock(const std::string& path, const TRunIdentity& identity);
    // Runs the program with these arguments (each passed as is), in English; shell is put before it
    // ("LANG=fr_FR.UTF-8;" for French).
    TInvocation Tool(const std::vector<std::string>& args, const std::string& shell = "");

    static std::string Bytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::string& bytes);
};

// The writers' output for path opened in the window, with the asked chart active, its curves and
// zoom, at 683 × 226: built with the files and display units, not with the tool.
struct TReferenceChoice {
    bool Speed = false;
    std::array<bool, 3> Curves{true, true, true};
    std::optional<std::pair<double, double>> Zoom{};
};
enum class TReferenceFormat { CSV, Regressi, Synchronie, Xlsx };
void WriteReference(const std::string& input, const std::string& output, TReferenceFormat format,
                    const TReferenceChoice& choice);
