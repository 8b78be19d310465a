// The device object against the simulated sensor going silent: the call it gives up on is released
// by the dongle close from a second thread, and the calls queued behind it run afterwards.
#include "app/DeviceLibrary.h"
#include "app/TaskQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace std::chrono_literals;

TEST(SilentSensor, GivingUpReleasesTheCallAndLaterCallsRunAfterIt)
{
    ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
    ::setenv("VELKORA_SIM_SPEED", "0", 1);
    ::setenv("VELKORA_SIM_STALL_AFTER", "2", 1);
    ASSERT_EQ(LoadDeviceLibrary("/nowhere/"), "");
    {
        TTaskQueue loop;
        TDevice device(loop.Poster());
        device.SetTimeStep(10 * 625);
        device.SetPointCount(100);
        device.StartStream();
        std::vector<TRawSample> samples;
        auto stream = device.StartSampling(100, 1, [] {});
        ASSERT_TRUE(loop.RunUntil([&] { stream->Take(samples); return samples.size() == 3; }, 5s));
        EXPECT_FALSE(device.WaitIdle(50ms));  // sample 3 never comes
        EXPECT_FALSE(device.Pending());       // slow, not given up on yet

        bool answered = false;
        device.Open([&](int32_t) { answered = true; });  // queued behind the silent call
        stream->Stop();
        device.GiveUp();
        ASSERT_TRUE(device.WaitIdle(5s));
        EXPECT_FALSE(device.Pending());
        loop.RunPending();
        EXPECT_TRUE(answered);
        stream->Take(samples);
        EXPECT_EQ(samples.size(), 3u);  // the released call's sample is dropped

        ::unsetenv("VELKORA_SIM_STALL_AFTER");
        device.StartStream();
        samples.clear();
        stream = device.StartSampling(100, 1, [] {});
        ASSERT_TRUE(device.WaitIdle(5s));
        stream->Take(samples);
        EXPECT_EQ(samples.size(), 100u);
    }
    UnloadDeviceLibrary();
    ::unsetenv("VELKORA_DEVICE_LIBRARY");
    ::unsetenv("VELKORA_SIM_SPEED");
}
