#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace AppTesting {

// A whole file as it is on disk; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One run of the built game: its exit status (-1 when it did not exit normally) and output.
struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built game with `arguments` (quoted as a shell reads them) from `cwd` (the test's own
// folder when empty), its output kept in `scratch`.
inline BinaryRun RunGame(const std::string& arguments, const std::filesystem::path& scratch,
                         const std::filesystem::path& cwd = {}) {
    const std::filesystem::path out = scratch / "stdout.txt";
    const std::filesystem::path err = scratch / "stderr.txt";
    std::string command = std::string("'") + SHOPLANES_BINARY + "' " + arguments + " >'" + out.string() +
                          "' 2>'" + err.string() + "'";
    if (!cwd.empty()) command = "cd '" + cwd.string() + "' && " + command;
    const int rc = std::system(command.c_str());
    return BinaryRun{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadText(out), ReadText(err)};
}

}  // namespace AppTesting
