#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/RegisterError.h"
#include "CoreSdk/TempDataFolder.h"
#include "Platform/Assets/Assets.h"

namespace AppTesting {

// One case of a table of edits the game must refuse: `file` changed by `change`, the message
// naming every fragment of `expected`.
struct RefusedEdit {
    const char* what;
    const char* file;
    std::function<void(nlohmann::json&)> change;
    std::vector<std::string> expected;  // fragments of the message
};

// The shipped assets copied into a folder of the test's own, changed per case; the assets folder
// points at the copy until the test ends.
class AssetsCopyTest : public ::testing::Test {
public:  // the cases of a table change the copy through the test
    void SetUp() override { Reset(); }
    void TearDown() override { Platform::Assets::root(SHOPLANES_ASSETS_DIR); }

    // A fresh copy, for a table that changes one thing per case.
    void Reset() {
        std::filesystem::remove_all(assets.path());
        std::filesystem::copy(SHOPLANES_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
        Platform::Assets::root(assets.path());
    }
    nlohmann::json Read(const std::string& file) const {
        std::ifstream in(assets.path() / (file + ".json"));
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& file, const nlohmann::json& j) const {
        const std::filesystem::path path = assets.path() / (file + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::trunc) << j.dump(2);
    }
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json j = Read(file);
        change(j);
        Write(file, j);
    }

    // A fresh copy with `file` changed: registering the levels fails naming every fragment.
    void ExpectRefused(const std::string& file, const std::function<void(nlohmann::json&)>& change,
                       const std::vector<std::string>& fragments) {
        Reset();
        Edit(file, change);
        const std::string error = RegisterError();
        ASSERT_FALSE(error.empty()) << "accepted";
        for (const std::string& fragment : fragments)
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    void ExpectEachRefused(const std::vector<RefusedEdit>& cases) {
        for (const RefusedEdit& c : cases) {
            SCOPED_TRACE(c.what);
            ExpectRefused(c.file, c.change, c.expected);
        }
    }

    TestSupport::TempDataFolder assets;
    TestSupport::TempDataFolder scratch;  // data folders and outputs of the runs
};

}  // namespace AppTesting
