#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Reading data-asset fields so that every failure is a json exception that carries the
// offending field's JSON pointer (the build defines JSON_DIAGNOSTICS).
namespace Platform::Json {

using nlohmann::json;

// Raises a json type error located at `where`.
[[noreturn]] inline void Fail(const json& where, const std::string& message) {
    throw nlohmann::json::type_error::create(302, message, &where);
}

template <class T>
T Get(const json& v);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
T GetInteger(const json& v) {
    using L = std::numeric_limits<T>;
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        const auto n = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (n >= static_cast<std::int64_t>(L::min()) && n <= static_cast<std::int64_t>(L::max()))
                return static_cast<T>(n);
        } else {
            if (n >= 0 && static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(L::max()))
                return static_cast<T>(n);
        }
    } else if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(L::max())) return static_cast<T>(n);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::trunc(d) != d) Fail(v, "number " + v.dump() + " is not an integer");
        // Both bounds are powers of two (or zero), so they are exact as doubles.
        const double lo = static_cast<double>(L::min());
        const double hiExclusive = (static_cast<double>(L::max() / 2 + 1)) * 2.0;
        if (d >= lo && d < hiExclusive) return static_cast<T>(d);
    } else {
        Fail(v, std::string("type must be number, but is ") + v.type_name());
    }
    Fail(v, "number " + v.dump() + " is out of range");
}
}  // namespace detail

// One value. Integers are range-checked (nlohmann's own conversion would wrap or be undefined);
// vectors convert element by element with the same checks.
template <class T>
T Get(const json& v) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return detail::GetInteger<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        // nlohmann would quietly read true as 1.
        if (!v.is_number()) Fail(v, std::string("type must be number, but is ") + v.type_name());
        if (!v.is_number_float()) return v.get<T>();
        // A double past a float's range does not convert (undefined behaviour, not infinity).
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            Fail(v, "number " + v.dump() + " is out of range");
        return static_cast<T>(d);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!v.is_array()) Fail(v, std::string("type must be array, but is ") + v.type_name());
        T out;
        out.reserve(v.size());
        for (const json& e : v) out.push_back(Get<typename T::value_type>(e));
        return out;
    } else {
        return v.get<T>();
    }
}

// The member `key` of object j, required.
template <class T>
void Read(const json& j, const char* key, T& out) {
    out = Get<T>(j.at(key));
}

// The member `key` of j, or `fallback` when j is not an object or has no such member.
template <class T>
T Value(const json& j, const char* key, T fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    return it == j.end() ? fallback : Get<T>(*it);
}

// The member `key` of object j; a missing or null member leaves out as it is.
template <class T>
void ReadOptional(const json& j, const char* key, T& out) {
    if (!j.is_object()) Fail(j, std::string("type must be object, but is ") + j.type_name());
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = Get<T>(*it);
}

}  // namespace Platform::Json
