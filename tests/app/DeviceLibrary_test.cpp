/*
 * Checks how the program finds and loads the shared device library. ScopedVariable sets the
 * variable named by DeviceLibraryVariable for one scope. InstalledTree makes a temporary bin/ and
 * lib/velkora/ layout, and Put copies the test library into it. The tests check
 * DeviceLibraryPath's lookup order and what LoadDeviceLibrary returns and fills in. They also show
 * that a library lacking entry points leaves the table empty, so opening the device reports a
 * nonzero status.
 */
#include "app/Acquisition.h"
#include "app/Device.h"
#include "app/DeviceLibrary.h"
#include "app/TaskQueue.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct ScopedVariable {
    // The final 1 overwrites any value already set; the destructor unsets the variable whatever it
    // held before.
    explicit ScopedVariable(const char* value) { ::setenv(DeviceLibraryVariable, value, 1); }
    ~ScopedVariable() { ::unsetenv(DeviceLibraryVariable); }
};

// An installed tree: <root>/bin/ for the program, <root>/lib/velkora/ for the library.
struct InstalledTree {
    InstalledTree()
    {
        fs::create_directories(Root() / "bin");
        fs::create_directories(Root() / "lib/velkora");
    }
    std::string Bin() const { return (Root() / "bin").string() + "/"; }
    std::string Beside() const { return (Root() / "bin/libVelkoraUSB.so").string(); }
    std::string Installed() const { return (Root() / "lib/velkora/libVelkoraUSB.so").string(); }
    // overwrite_existing lets a later step copy over a file already there without throwing.
    static void Put(const std::string& path) { fs::copy_file(SIM_LIBRARY, path, fs::copy_options::overwrite_existing); }
    TTestFolder Root{"tree"};
};

} // namespace

TEST(DeviceLibrary, LookupOrderIsTheVariableThenTheProgramFolderThenTheInstalledFolder)
{
    const struct {
        const char* name;
        bool variable, beside, installed;
        int expected;  // 0 the variable, 1 beside the program, 2 the installed folder
    } cases[] = {
        {"variable wins over both files", true, true, true, 0},
        {"variable naming nothing is still the one", true, false, false, 0},
        {"program folder before the installed one", false, true, true, 1},
        {"installed folder when the program's has none", false, false, true, 2},
        {"installed folder when there is none at all", false, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh tree, so a file put by one case cannot decide the next.
        InstalledTree tree;
        if (c.beside)
            tree.Put(tree.Beside());
        if (c.installed)
            tree.Put(tree.Installed());
        ::unsetenv(DeviceLibraryVariable);
        if (c.variable)
            ::setenv(DeviceLibraryVariable, "/elsewhere/libOther.so", 1);
        // The array is indexed by expected as 0, 1 or 2. The second case shows the variable is
        // returned even when it names no file. The last case shows the installed path is the
        // fallback even when no file exists there.
        const std::string expected[] = {"/elsewhere/libOther.so", tree.Beside(), tree.Installed()};
        EXPECT_EQ(DeviceLibraryPath(tree.Bin()), expected[c.expected]);
        ::unsetenv(DeviceLibraryVariable);
    }
}

TEST(DeviceLibrary, AnInstalledProgramLoadsTheLibraryOfItsOwnTree)
{
    ::unsetenv(DeviceLibraryVariable);
    InstalledTree tree;
    tree.Put(tree.Installed());
    // An empty message means the load succeeded.
    EXPECT_EQ(LoadDeviceLibrary(tree.Bin()), "");
    EXPECT_TRUE(DeviceLibrary.Complete());
    UnloadDeviceLibrary();
}

TEST(DeviceLibrary, AWrongPathIsReportedAndNothingElseIsLoaded)
{
    // A good library lies beside the program; the named file does not exist and must not be replaced.
    InstalledTree tree;
    tree.Put(tree.Beside());
    // The variable wins even when it is wrong, so the good file beside the program must not be
    // loaded in its place.
    ScopedVariable variable("/nonexistent/libVelkoraUSB.so");
    const std::string message = LoadDeviceLibrary(tree.Bin());
    EXPECT_NE(message.find("/nonexistent/libVelkoraUSB.so"), std::string::npos) << message;
    EXPECT_FALSE(DeviceLibrary.Complete());
    // After the failure, no entry point is left set.
    EXPECT_EQ(DeviceLibrary.InitBoard, nullptr);
}

TEST(DeviceLibrary, MissingEntryPointsAreNamedAndTheLibraryIsNotUsed)
{
    ScopedVariable variable(INCOMPLETE_LIBRARY);
    // The folder passed does not matter here, because the variable decides the path.
    const std::string message = LoadDeviceLibrary("/tmp/");
    EXPECT_NE(message.find(INCOMPLETE_LIBRARY), std::string::npos) << message;
    EXPECT_NE(message.find("VELKORA_BTMakeAcquisition"), std::string::npos) << message;
    // Searched with a following comma, as a list entry, the one entry point the library does
    // export must not appear among those reported.
    EXPECT_EQ(message.find("VELKORA_InitBoard,"), std::string::npos) << message;  // that one is there
    // The entry point that did resolve is not kept either, so the table is filled all or nothing.
    EXPECT_EQ(DeviceLibrary.InitBoard, nullptr);
    TTaskQueue loop;
    TDevice device(loop.Poster());
    int32_t status = 0;
    // Open must still call back with a nonzero status, and RunUntil waits up to five seconds for
    // it.
    device.Open([&](int32_t s) { status = s; });
    EXPECT_TRUE(loop.RunUntil([&] { return status != 0; }, std::chrono::seconds(5)));
}
