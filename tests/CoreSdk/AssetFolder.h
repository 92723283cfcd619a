#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Assets/Assets.h"

namespace AssetsTesting {

// Points the data assets at a fresh folder for one test.
class AssetFolder {
public:
    AssetFolder() {
        const char* env = std::getenv("SHOPLANES_TEST_TMP");
        const std::filesystem::path base =
            env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("coreassets-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        _dir = base / name;
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Platform::Assets::root(_dir);
    }
    // The root in use before comes back (the save session would at its own end).
    ~AssetFolder() {
        Platform::Assets::root(_before);
        std::filesystem::remove_all(_dir);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& path() const { return _dir; }

    void Write(const std::string& resource, const std::string& text) const {
        const std::filesystem::path file = _dir / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _before = Platform::Assets::root();
    std::filesystem::path _dir;
};

}  // namespace AssetsTesting
