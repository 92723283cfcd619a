#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Platform/Assets/AssetError.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Saves/SaveSession.h"
#include "Platform/TestFolder.h"

namespace AssetsTesting {

// The data assets pointed at a fresh folder of the test's own, with a save session beside it.
class AssetFolderTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = TestSupport::FreshTestFolder("assets");
        _session.emplace();
        Platform::Assets::root(_dir);
    }
    void TearDown() override {
        _session.reset();  // the root in use before comes back
        std::filesystem::remove_all(_dir);
    }
    void Write(const std::string& resource, const std::string& text) {
        const std::filesystem::path file = _dir / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The error of loading resource as a T.
    template <class T>
    Platform::AssetError LoadError(const std::string& resource) {
        try {
            Platform::Assets::Load<T>(resource);
        } catch (const Platform::AssetError& e) {
            return e;
        }
        ADD_FAILURE() << resource << " loaded without an error";
        return Platform::AssetError("", "", "");
    }

    std::filesystem::path _dir;
    std::optional<Platform::SaveSession> _session;
};

}  // namespace AssetsTesting
