#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "Platform/Assets/AssetError.h"
#include "Platform/Json/Fields.h"
#include "Platform/Json/ReadProblems.h"

// Data assets: JSON files under the assets folder, addressed by resource path without extension
// ("Levels/Level1" is <root>/Levels/Level1.json; a trailing ".json" is tolerated). A type T is
// read with its from_json (found by ADL), so an asset may hold a curve, a gradient, vectors or
// the paths of other assets (which the caller resolves).
//
// Loaded assets are cached: the same path and type always give the same object until Clear or a
// change of root, because callers compare configs by identity. A missing file answers nullptr
// (and is looked for again next time); a malformed one throws AssetError naming the file and,
// where there is one, the field (every problem of the file when its reader collects them through
// Json::ReadProblems); a path that is absolute or holds ".." throws AssetError. Nesting
// deeper than kMaxDepth is malformed too: no asset needs it, and copying such a document would
// exhaust the stack.
namespace Platform::Assets {

inline constexpr int kMaxDepth = 64;

// The assets folder; initially the build's assets folder. Setting it clears the cache.
const std::filesystem::path& root();
void root(const std::filesystem::path& folder);
// Forgets every loaded asset (later loads read the files again).
void Clear();

// The file behind a resource path; throws AssetError for a path that leaves the root.
std::filesystem::path FilePath(std::string_view resourcePath);

// Reads text as an asset of type T; name stands for the file in errors. The same reading Load
// uses, without the cache: every failure is an AssetError.
template <class T>
T Parse(std::string_view text, const std::string& name);

template <class T>
std::shared_ptr<const T> Load(std::string_view resourcePath);
// The document itself, cached like any other asset.
std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath);

namespace detail {
// The canonical form of a resource path ("a/b"), the cache key.
std::string Key(std::string_view resourcePath);
std::string FileName(const std::string& key);
std::recursive_mutex& Mutex();
std::shared_ptr<const void> Find(const std::string& key, std::type_index type);
void Store(const std::string& key, std::type_index type, std::shared_ptr<const void> asset);
// The file's text; nullopt when there is no such file.
std::optional<std::string> ReadText(const std::string& key);
nlohmann::json ParseText(std::string_view text, const std::string& name);
[[noreturn]] void ThrowFieldError(const std::string& name, const nlohmann::json::exception& e);
// A json error as a problem at the pointer it names.
Json::Problem FieldProblem(const nlohmann::json::exception& e);
[[noreturn]] void ThrowProblems(const std::string& name, const Json::ReadProblems& problems);
}  // namespace detail

template <class T>
T Parse(std::string_view text, const std::string& name) {
    nlohmann::json j = detail::ParseText(text, name);
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return j;
    } else {
        // A reader that collects its problems reports them all; the first error thrown ends it.
        Json::ReadProblems problems(j, name);
        std::optional<T> value;
        try {
            value.emplace(Json::Get<T>(j));
        } catch (const nlohmann::json::exception& e) {
            if (problems.empty()) detail::ThrowFieldError(name, e);
            const Json::Problem p = detail::FieldProblem(e);
            Json::ReadProblems::AddAt(p.pointer, p.text);
        } catch (const AssetError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            if (problems.empty()) throw AssetError(name, "", e.what());
            Json::ReadProblems::AddAt("", e.what());
        }
        if (!problems.empty()) detail::ThrowProblems(name, problems);
        return std::move(*value);
    }
}

template <class T>
std::shared_ptr<const T> Load(std::string_view resourcePath) {
    const std::string key = detail::Key(resourcePath);
    std::lock_guard lock(detail::Mutex());
    if (auto hit = detail::Find(key, typeid(T))) return std::static_pointer_cast<const T>(hit);
    const std::optional<std::string> text = detail::ReadText(key);
    if (!text) return nullptr;
    auto asset = std::make_shared<const T>(Parse<T>(*text, detail::FileName(key)));
    detail::Store(key, typeid(T), asset);
    return asset;
}

}  // namespace Platform::Assets
