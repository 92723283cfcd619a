#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"

namespace TestSupport {

// A fresh persistent data folder for one test, named after it, removed afterwards. Engines of the
// test use it through their settings; the save library follows the current engine.
class TempDataFolder {
public:
    TempDataFolder() {
        const char* env = std::getenv("SHOPLANES_TEST_TMP");
        const std::filesystem::path base =
            env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("data-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        _path = base / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        _session.emplace();
    }
    ~TempDataFolder() {
        _session.reset();  // its last writes land before the folder goes
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    std::optional<Platform::SaveSession> _session;
};

}  // namespace TestSupport
