#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::SaveValue {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

template <class T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t>;

// The type tag kept beside each value in a file. Every type that is not one of the simple
// ones is a record, converted through nlohmann-json's to_json / from_json.
template <class T>
constexpr std::string_view TypeName() {
    static_assert(!std::is_pointer_v<T> && !std::is_array_v<T>, "save text as std::string");
    static_assert(!kIsCharacter<T>, "save a character as std::string or as an int");
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<T>) {
        return "int";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "float";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, Strings>) {
        return "strings";
    } else {
        return "record";
    }
}

// The entry kept for a value: {"type": <tag>, "value": <value>}. The simple types are encoded
// out of line, so that callers do not instantiate the JSON conversions for each of them.
Json MakeEntry(std::string_view type, Json value);
Json EncodeBool(bool value);
Json EncodeInt(std::int64_t value);
Json EncodeUnsigned(std::uint64_t value);
Json EncodeFloat(double value);
Json EncodeString(const std::string& value);
Json EncodeStrings(const Strings& value);

template <class T>
Json Encode(const T& value) {
    constexpr std::string_view type = TypeName<T>();  // refuses pointers, arrays and characters
    if constexpr (std::is_same_v<T, bool>) {
        return EncodeBool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return EncodeInt(value);
    } else if constexpr (std::is_integral_v<T>) {
        return EncodeUnsigned(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return EncodeFloat(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return EncodeString(value);
    } else if constexpr (std::is_same_v<T, Strings>) {
        return EncodeStrings(value);
    } else {
        return MakeEntry(type, Json(value));
    }
}

// The stored value of an entry when its tag is `type`, else null.
const Json* ValueOf(const Json& entry, std::string_view type);

// Flags and numbers: kept as plain JSON scalars, replaceable in place.
template <class T>
inline constexpr bool kIsScalar = std::is_arithmetic_v<T> && !kIsCharacter<T>;

// Writes a flag or a number into a stored value as its entry keeps it. Answers false (nothing
// changed) for a non-finite number, which the caller checks in full.
template <class T>
bool AssignScalar(Json& stored, const T& value) {
    static_assert(kIsScalar<T>);
    if constexpr (std::is_same_v<T, bool>) {
        stored = value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        stored = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        stored = static_cast<std::uint64_t>(value);
    } else {
        if (!std::isfinite(value)) return false;
        stored = static_cast<double>(value);
    }
    return true;
}

// Replaces the value of an entry that already holds one of T's tag, without building a new
// entry. Answers false (nothing changed) for an entry of another shape or a non-finite number,
// which the caller encodes and checks in full.
template <class T>
bool AssignInPlace(Json& entry, const T& value) {
    static_assert(kIsScalar<T>);
    if (!entry.is_object()) return false;
    const auto tag = entry.find("type");
    if (tag == entry.end() || !tag->is_string() ||
        tag->template get_ref<const std::string&>() != TypeName<T>())
        return false;
    const auto stored = entry.find("value");
    if (stored == entry.end()) return false;
    return AssignScalar(*stored, value);
}

// The value of an entry as T; none when the entry holds another type or a value T cannot take
// (an int out of T's range, a record its from_json refuses), so that a damaged or changed file
// reads as missing rather than failing.
template <class T>
std::optional<T> Decode(const Json& entry) {
    const Json* v = ValueOf(entry, TypeName<T>());
    if (!v) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        if (v->is_boolean()) return v->get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (v->is_number_unsigned()) {
            const auto n = v->get<std::uint64_t>();
            if (std::in_range<T>(n)) return static_cast<T>(n);
        } else if (v->is_number_integer()) {
            const auto n = v->get<std::int64_t>();
            if (std::in_range<T>(n)) return static_cast<T>(n);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v->is_number()) {
            const double d = v->get<double>();
            if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())) {
                return static_cast<T>(d);
            }
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v->is_string()) return v->get<std::string>();
    } else if constexpr (std::is_same_v<T, Strings>) {
        if (!v->is_array()) return std::nullopt;
        Strings out;
        out.reserve(v->size());
        for (const Json& s : *v) {
            if (!s.is_string()) return std::nullopt;
            out.push_back(s.get<std::string>());
        }
        return out;
    } else {
        try {
            return v->get<T>();
        } catch (const std::bad_alloc&) {
            throw;  // out of memory is no error to carry on from
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace Platform::SaveValue
