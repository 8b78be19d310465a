/*
 * Checks the application's shared defaults and helpers. These are the default acquisition settings
 * and their exact stored bytes, and the string table looked up by numeric id. TDataArray is a
 * resizable array of doubles, checked for zero-filled growth, a refused negative length,
 * independent copies and how rarely growth reallocates.
 */
#include "app/Acquisition.h"
#include "app/Global.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Global, DefaultSettings)
{
    const TAcqSettings settings = DefaultAcqSettings();
    // Exact equality is intended, since the byte comparison below depends on these very values.
    EXPECT_EQ(settings.AcqTimeStep, 0.01);
    EXPECT_EQ(settings.AcqTotalTime, 10.0);
    EXPECT_EQ(settings.AccRange, 2.0f);
    EXPECT_EQ(settings.GyroRange, 2000.0f);

    // The block as the measurement file carries it: every byte defined, reserved ones zero.
    unsigned char bytes[32];
    // Copying through memcpy brings the padding bytes into the comparison too.
    std::memcpy(bytes, &settings, sizeof bytes);
    const unsigned char expected[32] = {
        0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0x84, 0x3F,  // 0.01
        0, 0, 0, 0, 0, 0, 0x24, 0x40,                    // 10.0
        0, 0, 0, 0x40, 0, 0, 0, 0,                       // 2.0f, reserved, alignment
        0, 0, 0xFA, 0x44, 0, 0, 0, 0,                    // 2000.0f, reserved, alignment
    };
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
}

TEST(Global, StringTable)
{
    // Ids outside the table, such as 65127 and 0, give an empty string.
    const struct { int id; const char* text; } cases[] = {
        {65120, "Time"}, {65121, "Acceleration X (g)"}, {65122, "Acceleration Y (g)"},
        {65123, "Acceleration Z (g)"}, {65124, "Angular speed X (dps)"}, {65125, "Angular speed Y (dps)"},
        {65126, "Angular speed Z (dps)"}, {65145, "s"}, {65146, "g"}, {65147, "dps"},
        {65148, "VELKORA - ORNEL"}, {65149, "Old file format."}, {65150, "Abs Rank"}, {65151, "Zoom Rank"},
        {65127, ""}, {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadStr(c.id), c.text) << c.id;
}

TEST(DataArray, GrowsKeepingValuesAndZeroFillsNewSlots)
{
    TDataArray a;
    a.SetLength(3);
    a[0] = 1.5;
    a[2] = -2.0;
    a.SetLength(6);
    EXPECT_EQ(a.Length(), 6);
    EXPECT_EQ(a[0], 1.5);
    EXPECT_EQ(a[2], -2.0);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(a[i], 0.0);
    a[5] = 9;
    a.SetLength(4);   // shrink, then grow again: the dropped slot comes back as 0.0
    a.SetLength(6);
    EXPECT_EQ(a[5], 0.0);
    // A negative length throws and leaves the length unchanged at 6.
    EXPECT_THROW(a.SetLength(-1), std::exception);
    EXPECT_EQ(a.Length(), 6);

    TDataArray copy = a;  // copies are independent
    copy[0] = 7;
    EXPECT_EQ(a[0], 1.5);
    a = copy;
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(a.Length(), 6);
}

TEST(DataArray, GrowingOneByOneReallocatesRarely)
{
    TDataArray a;
    int reallocations = 0;
    int capacity = a.Capacity();
    // Growing one element at a time to 720001 needs about 20 doublings, so the bound of 25 leaves
    // slack yet still fails any fixed-step growth.
    for (int n = 1; n <= 720'001; ++n) {
        a.SetLength(n);
        if (a.Capacity() != capacity) {
            ++reallocations;
            capacity = a.Capacity();
        }
    }
    EXPECT_LE(reallocations, 25);  // geometric growth: about log2(720001)
}
