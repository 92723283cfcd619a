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
#include "Platform/TestFolder.h"

namespace TestSupport {

// A fresh persistent data folder for one test, named after it, removed afterwards. Engines of the
// test use it through their settings; the save library follows the current engine.
class TempDataFolder {
public:
    TempDataFolder() {
        _path = TestSupport::FreshTestFolder("data");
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
