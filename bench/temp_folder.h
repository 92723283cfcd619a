// A temporary folder of a benchmark's own, removed with everything in it at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench_files {

namespace fs = std::filesystem;

class TempFolder {
public:
    explicit TempFolder(const char* prefix = "data") {
        std::string pattern =
            (fs::temp_directory_path() / ("bench-" + std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

}  // namespace bench_files
