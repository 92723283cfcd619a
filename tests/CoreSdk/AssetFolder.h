#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Assets/Assets.h"
#include "Platform/TestFolder.h"

namespace AssetsTesting {

// Points the data assets at a fresh folder for one test.
class AssetFolder {
public:
    AssetFolder() {
        _dir = TestSupport::FreshTestFolder("coreassets");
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

    // The resource comes without its extension and may contain folders: "a/b" is written to
    // a/b.json.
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
