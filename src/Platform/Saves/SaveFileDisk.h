#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading and writing whole save files. Failures of the file system raise SaveFileError.
namespace Platform::SaveFileDisk {

enum class ReadStatus {
    Missing,      // no file at the path
    Read,         // parsed
    Quarantined,  // damaged: moved aside and reported, reads as empty
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    nlohmann::json values = nlohmann::json::object();
};

// Reads the values of a save file. A file that is not a valid save file is renamed with a
// ".corrupt" suffix (never deleted, never overwritten) and reported once on stderr.
ReadResult Read(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` so that it is at any moment either the old or the
// new file: writes a temporary file beside it, flushes it to the device, renames it over the old
// one. Creates missing folders.
void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// The temporary file WriteAtomic uses for `path`.
std::filesystem::path TempPath(const std::filesystem::path& path);

}  // namespace Platform::SaveFileDisk
