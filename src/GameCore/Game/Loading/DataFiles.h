#pragma once

#include <string>
#include <vector>

#include "Platform/Json/ObjectFields.h"

namespace GameCore::Game::Loading {

// One kind of data file the game reads: the structs it is read into (what docs/LEVELS.md and
// docs/DATA_ASSETS.md document) and, for the data assets beside the level files, which files the
// boot reads and how. The level files themselves are read by LevelData::ReadLevelFiles.
struct DataFileKind {
    const char* name;
    // Records the sections of the kind's structs and of every struct they read.
    void (*declare)(Platform::Json::Sections& sections);
    // The resource paths of the kind's files in the current assets folder, given the level
    // configs; null for the level files.
    std::vector<std::string> (*paths)(const std::vector<std::string>& levelConfigPaths) = nullptr;
    // Reads one file as the game does (Platform::AssetError when it is refused).
    void (*read)(const std::string& path) = nullptr;
};

// Every kind, the level files first.
const std::vector<DataFileKind>& DataFileKinds();

// The sections of every kind's structs.
Platform::Json::Sections DeclaredDataSections();

// Reads every data asset of the kinds with a reader, before anything is built from them. Throws
// Levels::LevelDataError listing every problem of every file, each as "<file>: <pointer> <text>"
// with the file relative to the assets folder. A file that is missing is left to its user.
void ReadDataAssets(const std::vector<std::string>& levelConfigPaths);

}  // namespace GameCore::Game::Loading
