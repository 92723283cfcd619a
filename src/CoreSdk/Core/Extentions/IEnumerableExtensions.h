#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Extentions/SceneObjectResolve.h"
#include "CoreSdk/Core/Extentions/VectorExtensions.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"

namespace Marvek::Core::Extentions {

class IEnumerableExtensions {
public:
    IEnumerableExtensions() = delete;

    template <class Range, class Predicate>
    static bool Has(const Range& sequence, Predicate&& predicate) {
        return std::any_of(std::begin(sequence), std::end(sequence), predicate);
    }
    // True with the first matching element in `item`, or false with `item` reset.
    template <class Range, class Predicate, class T>
    static bool Has(const Range& sequence, Predicate&& predicate, T& item) {
        for (const auto& e : sequence) {
            if (predicate(e)) {
                item = e;
                return true;
            }
        }
        item = T{};
        return false;
    }

    // A new list of the entries (components, scene objects or handles to them) by the squared
    // distance of their world positions to `point`, nearest first; equal distances keep their
    // order, and missing entries come last.
    template <class T>
    static std::vector<T> OrderByDistance(const std::vector<T>& list, const glm::vec3& point) {
        std::vector<float> keys;
        keys.reserve(list.size());
        for (const T& e : list) {
            const Platform::SceneObject* o = Detail::SceneObjectOf(e);
            keys.push_back(o ? VectorExtensions::SqrDistance(o->transform().position(), point)
                             : std::numeric_limits<float>::infinity());
        }
        std::vector<std::size_t> order(list.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<T> out;
        out.reserve(list.size());
        for (std::size_t i : order) out.push_back(list[i]);
        return out;
    }

    // A uniformly drawn element, or an empty T for an empty list.
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        if (list.size() == 1) return list.front();
        return list[static_cast<std::size_t>(
            Platform::Math::Random::Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace Marvek::Core::Extentions
