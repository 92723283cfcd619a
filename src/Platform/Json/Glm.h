#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Json/Fields.h"

// JSON forms of glm values in data assets.
//   vec2/vec3/vec4: an array [x, y, (z, (w))] or an object {"x": .., "y": .., ...}.
//   vec4 doubles as a colour: also [r, g, b] and {"r", "g", "b", "a"}; a missing alpha is 1.
//   quat: an object {"x", "y", "z", "w"} (an array would leave the component order in doubt).
// Written as arrays (quaternions as objects).
namespace Platform::Json::detail {

template <int N>
glm::vec<N, float, glm::defaultp> ReadVector(const json& j) {
    static constexpr const char* xyzw[] = {"x", "y", "z", "w"};
    static constexpr const char* rgba[] = {"r", "g", "b", "a"};
    glm::vec<N, float, glm::defaultp> v(0.f);
    if (j.is_array()) {
        const bool colour = N == 4 && j.size() == 3;
        if (j.size() != static_cast<std::size_t>(N) && !colour)
            Fail(j, "expected an array of " + std::to_string(N) + " numbers, but it has " +
                        std::to_string(j.size()));
        for (std::size_t i = 0; i < j.size(); ++i) v[static_cast<int>(i)] = Get<float>(j[i]);
        if (colour) v[3] = 1.f;
    } else if (j.is_object()) {
        const char* const* names = (N == 4 && j.contains("r")) ? rgba : xyzw;
        for (int i = 0; i < N; ++i) {
            if (names == rgba && i == 3) {
                v[3] = 1.f;
                ReadOptional(j, "a", v[3]);
            } else {
                Read(j, names[i], v[i]);
            }
        }
    } else {
        Fail(j, std::string("expected an array or an object of numbers, but is ") + j.type_name());
    }
    return v;
}

template <int N>
json WriteVector(const glm::vec<N, float, glm::defaultp>& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
}

}  // namespace Platform::Json::detail

namespace nlohmann {

template <int N>
requires(N >= 2 && N <= 4) struct adl_serializer<glm::vec<N, float, glm::defaultp>> {
    static void from_json(const json& j, glm::vec<N, float, glm::defaultp>& v) {
        v = Platform::Json::detail::ReadVector<N>(j);
    }
    static void to_json(json& j, const glm::vec<N, float, glm::defaultp>& v) {
        j = Platform::Json::detail::WriteVector<N>(v);
    }
};

template <>
struct adl_serializer<glm::quat> {
    static void from_json(const json& j, glm::quat& q) {
        using Platform::Json::Read;
        Read(j, "x", q.x);
        Read(j, "y", q.y);
        Read(j, "z", q.z);
        Read(j, "w", q.w);
    }
    static void to_json(json& j, const glm::quat& q) {
        j = json::object();
        j["x"] = q.x;
        j["y"] = q.y;
        j["z"] = q.z;
        j["w"] = q.w;
    }
};

}  // namespace nlohmann
