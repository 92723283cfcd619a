/*
 * Answers repeated searches of a level by component type or object name from remembered walks.
 * Searches of switched-on objects share one walk per root, which sorts its finds into lists
 * indexed by the registered types and names. Searches that include switched-off objects keep one
 * result per root and name or type, dropped when the structure version moves. Results are held as
 * Refs and turned into raw pointers only when handed out, skipping those that have become null.
 */
#include "Headless/LevelLookups.h"

namespace Headless {

using Platform::Component;
using Platform::Ref;
using Platform::SceneObject;

namespace {
// Objects only, as GetComponentsInChildren(true) walks them (this one first, then depth first),
// with no component looked at.
void CollectNamed(SceneObject& o, const std::string& name, std::vector<Ref<SceneObject>>& out) {
    if (o.name() == name) out.emplace_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectNamed(o.GetChild(i), name, out);
}
}  // namespace

// Indexes are handed out in order of first request and are never reused, so they stay valid as
// positions in each walk's lists.
std::size_t LevelLookups::TypeIndex(const void* key, IsType is) {
    for (std::size_t i = 0; i < _types.size(); ++i) {
        if (_types[i].key == key) return i;
    }
    _types.push_back(TypeEntry{key, is});
    // A slot known to match no type may match the new one, so each slot has to be learned again.
    _slotState.assign(_slotState.size(), kSlotUnknown);
    return _types.size() - 1;
}

std::size_t LevelLookups::NameIndex(const std::string& name) {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) return i;
    }
    _names.push_back(name);
    return _names.size() - 1;
}

bool LevelLookups::LearnSlot(Component& c, std::uint32_t slot) {
    // Both tables grow together to cover the slot: slot 5 makes them six long, with the new
    // entries unknown.
    if (slot >= _slotState.size()) {
        _slotState.resize(slot + 1, kSlotUnknown);
        _slotTypes.resize(slot + 1);
    }
    std::vector<std::size_t>& types = _slotTypes[slot];
    types.clear();
    for (std::size_t i = 0; i < _types.size(); ++i) {
        if (_types[i].is(c, slot)) types.push_back(i);
    }
    _slotState[slot] = types.empty() ? kSlotOfNone : kSlotOfSome;
    return !types.empty();
}

LevelLookups::ActiveWalk& LevelLookups::ActiveWalkOf(const SceneObject& root) {
    const std::uint64_t now = Platform::HierarchyVersion::current();
    // Only a root not yet held can trigger the clearing, so refreshing a known root at the limit
    // keeps the other walks.
    if (_activeWalks.size() >= kMaxActiveWalks && !_activeWalks.count(root.instanceId()))
        _activeWalks.clear();
    ActiveWalk& walk = _activeWalks[root.instanceId()];
    // The version alone is not enough: a type or name registered since the walk has no list in it
    // yet, and the size comparison catches that.
    if (walk.version == now && walk.components.size() == _types.size() && walk.named.size() == _names.size())
        return walk;
    walk.version = now;
    walk.components.resize(_types.size());
    for (auto& found : walk.components) found.clear();
    walk.named.resize(_names.size());
    for (auto& found : walk.named) found.clear();
    const SceneObject* last = nullptr;
    root.ForEachComponentInChildren<Component>([&](Component& c) {
        // An object's components come one after the other: its name is looked at once.
        if (SceneObject& o = c.sceneObject(); &o != last && !_names.empty()) {
            last = &o;
            for (std::size_t i = 0; i < _names.size(); ++i) {
                if (o.name() == _names[i]) walk.named[i].emplace_back(&o);
            }
        }
        const std::uint32_t slot = c.typeSlot();
        const std::uint8_t state = slot < _slotState.size() ? _slotState[slot] : kSlotUnknown;
        // A slot's first component pays for the type tests; later ones of that slot are skipped or
        // filed straight from the tables.
        if (state == kSlotOfNone || (state == kSlotUnknown && !LearnSlot(c, slot))) return;
        for (const std::size_t type : _slotTypes[slot]) walk.components[type].emplace_back(&c);
    });
    return walk;
}

const std::vector<Ref<Component>>& LevelLookups::ActiveOfType(const SceneObject& root, std::size_t type) {
    return ActiveWalkOf(root).components[type];
}

// Must run before the remembered full walks are read, as it is what keeps them from outliving a
// structure change.
void LevelLookups::ForgetChangedStructure() {
    const std::uint64_t now = Platform::HierarchyVersion::structure();
    if (now == _structureVersion) return;
    _structureVersion = now;
    _allWalks.clear();
    _allNamed.clear();
}

const std::vector<Ref<SceneObject>>& LevelLookups::AllNamed(const SceneObject& root,
                                                            const std::string& name) {
    ForgetChangedStructure();
    NameKey key{root.instanceId(), name};
    auto it = _allNamed.find(key);
    // An empty result is stored too, so a name that is absent is not searched for again until the
    // structure changes.
    if (it == _allNamed.end()) {
        std::vector<Ref<SceneObject>> found;
        CollectNamed(root.transform().sceneObject(), name, found);
        it = _allNamed.emplace(std::move(key), std::move(found)).first;
    }
    return it->second;
}

std::vector<SceneObject*> LevelLookups::Named(const SceneObject& root, const std::string& name,
                                              bool includeInactive) {
    std::vector<SceneObject*> out;
    if (includeInactive) {
        for (const auto& o : AllNamed(root, name)) {
            if (o) out.push_back(o.get());
        }
        return out;
    }
    // The name is registered before the walk is fetched; a new name makes the held walk too short
    // and forces a fresh one, so the index is in range.
    const std::size_t index = NameIndex(name);
    for (const auto& o : ActiveWalkOf(root).named[index]) {
        if (o) out.push_back(o.get());
    }
    return out;
}

// Returns the first find still alive, or null when there is none.
SceneObject* LevelLookups::Child(const SceneObject& root, const std::string& name) {
    for (const auto& o : AllNamed(root, name)) {
        if (o) return o.get();
    }
    return nullptr;
}

}  // namespace Headless
