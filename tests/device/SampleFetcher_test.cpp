// The bounded wait for a sample, against the simulated sensor going silent.
#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/SampleFetcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

TEST(SampleFetcher, GivesUpOnASilentSensorAndRunsLaterCallsAfterIt)
{
    InitGlobals();
    ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
    ::setenv("VELKORA_SIM_SPEED", "0", 1);
    ::setenv("VELKORA_SIM_STALL_AFTER", "2", 1);
    ASSERT_EQ(LoadDeviceLibrary("/nowhere/"), "");
    {
        TSampleFetcher fetcher;
        AcqNbPoints = 100;
        DeviceSetTimeStep(10 * 625);
        DeviceSetPointCount(100);
        DeviceStartStream();
        for (int32_t i = 0; i <= 2; ++i) {
            ASSERT_TRUE(fetcher.Fetch(i, 1, 2s)) << i;
            EXPECT_NE(RawSample, (std::array<int16_t, 6>{})) << i;
        }
        RawSample = {};
        EXPECT_FALSE(fetcher.Fetch(3, 1, 50ms));  // stalls until the dongle is closed
        EXPECT_TRUE(fetcher.Pending());
        EXPECT_FALSE(fetcher.Fetch(4, 1, 10ms));  // no second call while the first hangs

        bool stopped = false;
        fetcher.Run([&] { stopped = true; });  // deferred behind the pending call
        EXPECT_FALSE(stopped);
        int32_t status = 0;
        DeviceLibrary.CloseBoard(&status);  // releases the stalled call
        for (int k = 0; k < 200 && fetcher.Pending(); ++k)
            std::this_thread::sleep_for(5ms);
        EXPECT_FALSE(fetcher.Pending());
        EXPECT_TRUE(stopped);

        ::unsetenv("VELKORA_SIM_STALL_AFTER");
        DeviceStartStream();
        EXPECT_TRUE(fetcher.Fetch(0, 1, 2s));
        bool direct = false;
        fetcher.Run([&] { direct = true; });  // nothing pending: runs at once
        EXPECT_TRUE(direct);
    }
    UnloadDeviceLibrary();
    ::unsetenv("VELKORA_DEVICE_LIBRARY");
    ::unsetenv("VELKORA_SIM_SPEED");
}
