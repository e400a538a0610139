#pragma once
// A fresh, empty folder for the running test, named after the process and the test so tests
// running side by side never share one. The caller removes it when done.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace Tests {

inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + "-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace Tests
