#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ScopedVariable {
    explicit ScopedVariable(const char* value) { ::setenv(DeviceLibraryVariable, value, 1); }
    ~ScopedVariable() { ::unsetenv(DeviceLibraryVariable); }
};

} // namespace

TEST(DeviceLibrary, PathComesFromTheVariableElseTheProgramFolder)
{
    ::unsetenv(DeviceLibraryVariable);
    EXPECT_EQ(DeviceLibraryPath("/opt/velkora/"), "/opt/velkora/libVelkoraUSB.so");
    ScopedVariable variable("/elsewhere/libOther.so");
    EXPECT_EQ(DeviceLibraryPath("/opt/velkora/"), "/elsewhere/libOther.so");
}

TEST(DeviceLibrary, AWrongPathIsReportedAndNothingElseIsLoaded)
{
    // The program folder holds no library here; the named file does not exist either.
    ScopedVariable variable("/nonexistent/libVelkoraUSB.so");
    const std::string message = LoadDeviceLibrary("/tmp/");
    EXPECT_NE(message.find("/nonexistent/libVelkoraUSB.so"), std::string::npos) << message;
    EXPECT_FALSE(DeviceLibrary.Complete());
    EXPECT_EQ(DeviceLibrary.InitBoard, nullptr);
}

TEST(DeviceLibrary, MissingEntryPointsAreNamedAndTheLibraryIsNotUsed)
{
    ScopedVariable variable(INCOMPLETE_LIBRARY);
    const std::string message = LoadDeviceLibrary("/tmp/");
    EXPECT_NE(message.find(INCOMPLETE_LIBRARY), std::string::npos) << message;
    EXPECT_NE(message.find("VELKORA_BTMakeAcquisition"), std::string::npos) << message;
    EXPECT_EQ(message.find("VELKORA_InitBoard,"), std::string::npos) << message;  // that one is there
    EXPECT_EQ(DeviceLibrary.InitBoard, nullptr);
    BoardStatus = 0;
    EXPECT_NE(DeviceOpen(), 0);
}
