#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh, empty folder for the running test: under SHOPLANES_TEST_TMP when it is set, else the
// system's temporary folder, named by `prefix`, the test and the process, so that tests run in
// parallel never share one.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const char* env = std::getenv("SHOPLANES_TEST_TMP");
    const std::filesystem::path base =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        prefix + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path dir = base / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace TestSupport
