#include "Platform/Assets/Assets.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#ifndef SHOPLANES_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define SHOPLANES_ASSETS_DIR "assets"
#endif

namespace Platform::Assets {

namespace {
struct State {
    std::filesystem::path root = SHOPLANES_ASSETS_DIR;
    // The pointer has lost its type, so the type is part of the key and tells what it may be cast
    // back to. One file loaded as two types has two entries.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> cache;
};

State& S() {
    // Built at first use, so it is ready even for a call made while other statics are being
    // initialised.
    static State state;
    return state;
}

constexpr std::string_view kExtension = ".json";

// Splits the JSON pointer and the bare text out of a json exception's message, which reads
// "[json.exception.type_error.302] (/a/0/b) type must be number, but is string".
std::pair<std::string, std::string> SplitMessage(const std::string& what) {
    std::string rest = what;
    // The sample above yields the pointer "/a/0/b" and the text "type must be number, but is
    // string". A message without these parts comes back whole, with an empty pointer.
    if (rest.rfind("[json.exception.", 0) == 0) {
        const auto close = rest.find("] ");
        if (close != std::string::npos) rest = rest.substr(close + 2);
    }
    std::string pointer;
    if (!rest.empty() && rest.front() == '(') {
        const auto close = rest.find(") ");
        if (close != std::string::npos) {
            pointer = rest.substr(1, close - 1);
            rest = rest.substr(close + 2);
        }
    }
    return {pointer, rest};
}

}  // namespace

const std::filesystem::path& root() {
    return S().root;
}

void root(const std::filesystem::path& folder) {
    std::lock_guard lock(detail::Mutex());
    S().root = folder;
    // Keys are relative to the root, so old entries would answer for files of the new folder.
    S().cache.clear();
}

void Clear() {
    std::lock_guard lock(detail::Mutex());
    // Assets already handed out live on through their own shared pointers; only the next lookup
    // misses.
    S().cache.clear();
}

std::filesystem::path FilePath(std::string_view resourcePath) {
    return root() / (detail::Key(resourcePath) + std::string(kExtension));
}

std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath) {
    return Load<nlohmann::json>(resourcePath);
}

namespace detail {

// Brings different spellings to one key, so they share a cache entry: "./waves//day.json" and
// "waves/day" both give "waves/day".
std::string Key(std::string_view resourcePath) {
    const auto refuse = [&](const std::string& why) -> std::string {
        // Throws every time, so the code after a refuse call runs only for an accepted path.
        throw AssetError(std::string(resourcePath), "", "resource path refused: " + why);
    };
    // System calls end a file name at the NUL, so the file opened would not be the one the key
    // names.
    if (resourcePath.find('\0') != std::string_view::npos) refuse("it contains a NUL character");
    const std::filesystem::path p{std::string(resourcePath)};
    if (p.has_root_path()) refuse("it is absolute");
    std::string key;
    for (const auto& part : p) {
        const std::string s = part.string();
        if (s.empty() || s == ".") continue;
        // Refused even where it would cancel out, as in "a/../b".
        if (s == "..") refuse("it leaves the assets folder");
        if (!key.empty()) key += '/';
        key += s;
    }
    const auto lastSlash = key.rfind('/');
    // For "waves/day.json" the last part is 14 - 5 - 1 = 8 characters, longer than the extension,
    // so it is cut. A file called just ".json" keeps its name, which would otherwise be empty.
    const std::size_t lastLength = lastSlash == std::string::npos ? key.size() : key.size() - lastSlash - 1;
    if (lastLength > kExtension.size() && key.ends_with(kExtension))
        key.resize(key.size() - kExtension.size());
    if (key.empty()) refuse("it is empty");
    return key;
}

std::string FileName(const std::string& key) {
    return (root() / (key + std::string(kExtension))).string();
}

std::recursive_mutex& Mutex() {
    // Recursive, so a thread that already holds it can still call Clear or the root setter.
    static std::recursive_mutex m;
    return m;
}

std::shared_ptr<const void> Find(const std::string& key, std::type_index type) {
    const auto& cache = S().cache;
    const auto it = cache.find({key, type});
    return it == cache.end() ? nullptr : it->second;
}

void Store(const std::string& key, std::type_index type, std::shared_ptr<const void> asset) {
    // Replaces an existing entry; holders of the old asset keep theirs.
    S().cache.insert_or_assign({key, type}, std::move(asset));
}

std::optional<std::string> ReadText(const std::string& key) {
    const std::filesystem::path file = root() / (key + std::string(kExtension));
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, which may be set for a missing file too. Absence is an ordinary result
    // here, while the failures below throw.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec) throw AssetError(file.string(), "", "cannot be read: " + ec.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw AssetError(file.string(), "", "is not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw AssetError(file.string(), "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no read error: it gives an empty string, which ParseText rejects as a
    // syntax error.
    if (in.bad()) throw AssetError(file.string(), "", "cannot be read");
    return std::move(text).str();
}

nlohmann::json ParseText(std::string_view text, const std::string& name) {
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            if (opens && depth > kMaxDepth) {
                tooDeep = true;
                return false;  // the parser skips the subtree instead of building it
            }
            return true;
        };
    nlohmann::json doc;
    try {
        // Comments are allowed: the files are written by hand.
        doc = nlohmann::json::parse(text.begin(), text.end(), limitDepth, true, true);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(name, "", SplitMessage(e.what()).second);
    }
    // Skipping a subtree does not stop the parser, so without this check a document with parts
    // missing would be returned as if complete.
    if (tooDeep) throw AssetError(name, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return doc;
}

Json::Problem FieldProblem(const nlohmann::json::exception& e) {
    return {Json::ErrorPointer(e), SplitMessage(e.what()).second};
}

void ThrowFieldError(const std::string& name, const nlohmann::json::exception& e) {
    Json::Problem p = FieldProblem(e);
    throw AssetError(name, p.pointer, p.text);
}

void ThrowProblems(const std::string& name, const Json::ReadProblems& problems) {
    std::vector<AssetError::Problem> out;
    for (Json::Problem& p : problems.Problems()) out.push_back({std::move(p.pointer), std::move(p.text)});
    throw AssetError(name, std::move(out));
}

}  // namespace detail
}  // namespace Platform::Assets
