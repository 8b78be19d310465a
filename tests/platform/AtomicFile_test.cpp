#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

TEST(AtomicFile, ReplacesKeepingPermissionsAndTouchesNoOtherFile)
{
    const fs::path folder = fs::temp_directory_path() / ("velkora-atomic-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string target = (folder / "x.bmp").string();
    // Names an earlier writer used for its temporary files: the user's own files now.
    for (const char* other : {"x.bmp.part", "x.bmp.tmp", "x.xlsx-part"})
        std::ofstream(folder / other) << "mine";

    WriteFileAtomically(target, "first");
    ::chmod(target.c_str(), 0640);
    WriteFileAtomically(target, "second");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(target), "second");
    for (const char* other : {"x.bmp.part", "x.bmp.tmp", "x.xlsx-part"})
        EXPECT_EQ(Read(folder / other), "mine") << other;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);  // no temporary left

    // Names as long as the file system allows: the temporary's name is cut, never the target's.
    for (std::size_t length : {250, 255}) {
        std::string name(length - 4, 'n');
        name += ".csv";
        name.replace(243, 2, "\xC3\xA9");  // a character across the cut (255 - ".XXXXXX.tmp")
        const std::string longest = (folder / name).string();
        WriteFileAtomically(longest, "long");
        EXPECT_EQ(Read(longest), "long") << length;
        fs::remove(longest);
    }

    EXPECT_THROW(WriteFileAtomically((folder / "missing" / "y.csv").string(), "z"), std::exception);
    const std::string scratch = PrivateTemporaryFile(".xlsx");
    EXPECT_TRUE(fs::exists(scratch));
    EXPECT_EQ(fs::path(scratch).extension(), ".xlsx");
    fs::remove(scratch);
    fs::remove_all(folder);
}
