/*
 * Tests loading a per-serial calibration file from the program folder into the global coefficient
 * list. Before each test, the fixture points AppPath at a fresh test folder and clears CalibCoefs.
 * Write builds the file for serial 0 from a 32-bit count, that many floats and any trailing bytes.
 * The tests check the file name at extreme serials, the six-zero default when the file is absent,
 * and which damaged files throw while still leaving that default.
 */
#include "app/Calibration.h"
#include "app/Global.h"
#include "platform/Errors.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

class CalibrationFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected names below are this string plus the bare file name, so the separating
        // slash belongs to the prefix.
        AppPath = Folder().string() + "/";
        CalibCoefs.clear();
    }
    void TearDown() override { AppPath.clear(); }

    // Writes 0.ETA: the count, then the given floats, then extra bytes.
    void Write(int32_t count, std::vector<float> values, std::string extra = "")
    {
        std::ofstream out(AppPath + "0.ETA", std::ios::binary);
        // The count goes out as its 4 raw bytes in host order, followed by the floats as raw
        // bytes.
        out.write(reinterpret_cast<const char*>(&count), 4);
        out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(4 * values.size()));
        out << extra;
    }
    TTestFolder Folder{"calib"};
};

const std::vector<float> DefaultCoefs(6, 0.0f);

} // namespace

TEST_F(CalibrationFile, NameFollowsTheSerialNumber)
{
    // The int32_t extremes check that the serial keeps its sign and does not wrap. The lowest is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const struct { int32_t serial; const char* file; } cases[] = {
        {0, "0.ETA"}, {57, "57.ETA"}, {-5, "-5.ETA"}, {2147483647, "2147483647.ETA"}, {-2147483647 - 1, "-2147483648.ETA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalibrationFileName(c.serial), AppPath + c.file);
}

TEST_F(CalibrationFile, MissingFileGivesSixZeros)
{
    // The list is preset to two values, so passing shows the default replaces old contents rather
    // than keeping them.
    CalibCoefs = {1, 2};
    LoadCalibration(0);
    EXPECT_EQ(CalibCoefs, DefaultCoefs);
}

TEST_F(CalibrationFile, ReadsItsCountOfValuesAndIgnoresTheRest)
{
    Write(3, {1.5f, -2.25f, 1e-3f}, "trailing bytes");
    LoadCalibration(0);
    EXPECT_EQ(CalibCoefs, (std::vector<float>{1.5f, -2.25f, 1e-3f}));
    // A serial with no file resets to the defaults, even right after a good load.
    LoadCalibration(57);  // another dongle's file, which is not there
    EXPECT_EQ(CalibCoefs, DefaultCoefs);

    // A zero count is valid and gives an empty list, not the six defaults.
    Write(0, {});
    LoadCalibration(0);
    EXPECT_TRUE(CalibCoefs.empty());
}

TEST_F(CalibrationFile, DamagedFileIsReportedAndLeavesTheDefaults)
{
    struct Case { const char* name; int32_t count; std::vector<float> values; bool range; };
    // Only the case marked range throws ERangeError; the others throw EInOutError. In every case
    // the preset {9} must end as the six zeros.
    const Case cases[] = {
        {"short", 4, {1, 2, 3}, false},
        {"negative count", -1, {1, 2}, true},
        {"huge count", 0x7FFFFFFF, {1}, false},  // must fail before allocating 8 GiB
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.count, c.values);
        CalibCoefs = {9};
        if (c.range)
            EXPECT_THROW(LoadCalibration(0), ERangeError);
        else
            EXPECT_THROW(LoadCalibration(0), EInOutError);
        EXPECT_EQ(CalibCoefs, DefaultCoefs);
    }

    // Two bytes cannot hold the 4-byte count, so reading the count itself fails.
    std::ofstream(AppPath + "0.ETA", std::ios::binary | std::ios::trunc) << "ab";  // not even a count
    EXPECT_THROW(LoadCalibration(0), EInOutError);
    EXPECT_EQ(CalibCoefs, DefaultCoefs);
}
