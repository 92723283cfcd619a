#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"
#include "Platform/TestFolder.h"

namespace SavesTesting {

// A fresh, empty data folder per test; the registry and every file copy are forgotten around it.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTestFolder("saveprops");
        Marvek::Core::Saves::SavesStorage::ClearCash();
        session.emplace();
        Platform::SaveFiles::dataPath(dir);
    }

    void TearDown() override {
        Marvek::Core::Saves::SavesStorage::ClearCash();
        session.reset();
        std::filesystem::remove_all(dir);
    }

    // What is on disk once every pending write has reached it.
    bool OnDisk(const std::string& file) const {
        Platform::SaveFiles::Flush();
        return std::filesystem::exists(dir / file);
    }
    // Does not flush first, so a write still pending stays pending and may bring the file back.
    void RemoveFromDisk(const std::string& file) const { std::filesystem::remove(dir / file); }
    template <class T>
    T Disk(const std::string& key, const std::string& file, const T& missing) const {
        // Pass a missing value that differs from the expected one, or an absent key looks like a
        // stored one.
        Platform::SaveFiles::Flush();
        return Platform::SaveFiles::LoadDirect<T>(key, missing, file);
    }
    bool DiskHas(const std::string& key, const std::string& file) const {
        Platform::SaveFiles::Flush();
        return Platform::SaveFiles::HasKeyDirect(key, file);
    }

    std::filesystem::path dir;
    std::optional<Platform::SaveSession> session;
};

}  // namespace SavesTesting
