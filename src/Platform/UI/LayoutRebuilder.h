#pragma once

namespace Platform {

class RectTransform;

// Layout groups are not modelled (positions are what code sets), so a rebuild changes nothing; the
// calls are counted for tests.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    static int rebuildCount();

private:
    static int& Count();
};

inline int& LayoutRebuilder::Count() {
    static int count = 0;
    return count;
}
inline void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform&) {
    ++Count();
}
inline int LayoutRebuilder::rebuildCount() {
    return Count();
}

}  // namespace Platform
