#pragma once
// A folder of the running test's own: new and empty when made, removed with all it holds (read-only
// parts too) when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class TTestFolder {
public:
    // kind names what the test keeps there: "velkora-<kind>-<pid>-<test name>".
    explicit TTestFolder(const std::string& kind)
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        Path = std::filesystem::temp_directory_path() /
               ("velkora-" + kind + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "none"));
        Clear();
        std::filesystem::create_directories(Path);
    }
    ~TTestFolder() { Clear(); }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    const std::filesystem::path& operator()() const { return Path; }
    std::string File(const std::string& name) const { return (Path / name).string(); }

private:
    void Clear() const
    {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(Path, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(Path, error);
    }

    std::filesystem::path Path;
};
