#pragma once

#include <cstdint>

namespace Platform {

// A counter raised by every change that can alter what a walk over the scenes finds: objects
// created, placed, re-ordered or destroyed, switched on or off, components added, removed,
// enabled or disabled, and the settings such walks sort and filter by (canvas sort orders and
// modes, canvas groups' raycast blocking, the main camera). A cache of a walk keeps the value it
// was built at and rebuilds when it differs; moving transforms does not raise it.
//
// The structure counter is raised by the changes among those that alter which objects and
// components lie below which (objects created, placed, re-ordered, renamed or destroyed,
// components added or removed), not by switching on or off: a cache of a walk that includes
// switched-off objects keeps its list while it holds and filters by `activeInHierarchy`.
//
// The layout counter is raised when a rectangle's size or pivot may have changed (size deltas,
// anchors, pivots, root sizes): caches of sizes refresh on it without walking the hierarchy again.
class HierarchyVersion {
public:
    static std::uint64_t current() { return s_value; }
    static void Bump() { ++s_value; }
    static std::uint64_t structure() { return s_structure; }
    static void BumpStructure() {
        ++s_value;
        ++s_structure;
    }
    static std::uint64_t layout() { return s_layout; }
    static void BumpLayout() { ++s_layout; }

private:
    static inline std::uint64_t s_value = 1;
    static inline std::uint64_t s_structure = 1;
    static inline std::uint64_t s_layout = 1;
};

}  // namespace Platform
