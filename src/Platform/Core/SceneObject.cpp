/*
 * Maintains the object tree: a parent owns its children, a scene owns its roots, and an object
 * owns its components, the transform being attached first. A move takes the object from its owner
 * through DetachSelf, hands it to the new one, and sets parent and scene before RefreshActivation
 * derives the effective active state from them. That state is written through the whole subtree
 * before callbacks go out. Callbacks may destroy, move or switch objects, so delivery works on
 * weak handles and checks again before each call.
 */
#include "Platform/Core/SceneObject.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/Scene.h"

namespace Platform {

namespace {
constexpr std::size_t kComponentsReserved = 4;

// Scratch lists of an activation change, reused so that switching objects on and off allocates
// nothing once they have grown. A callback may switch objects while a change is delivered, so
// every nesting depth has its own.
struct ActivationScratch {
    // Handles rather than pointers, since a callback may destroy objects or components still
    // waiting in these lists.
    std::vector<Ref<SceneObject>> changed;
    std::vector<Ref<Component>> components;
};

// Borrows the scratch lists of the current nesting depth for one scope. The outermost change uses
// level 0; if one of its callbacks switches another object, that change uses level 1 and leaves
// the lists being iterated alone. Levels are held by pointer, so growing t_levels does not move
// the ones in use.
class ActivationLease {
public:
    ActivationLease() {
        if (t_depth == t_levels.size()) t_levels.push_back(std::make_unique<ActivationScratch>());
        _scratch = t_levels[t_depth++].get();
    }
    ~ActivationLease() {
        // Clearing releases the handles but keeps the capacity for the next change.
        _scratch->changed.clear();
        _scratch->components.clear();
        --t_depth;
    }
    ActivationLease(const ActivationLease&) = delete;
    ActivationLease& operator=(const ActivationLease&) = delete;
    ActivationScratch& operator*() const { return *_scratch; }

private:
    static thread_local std::vector<std::unique_ptr<ActivationScratch>> t_levels;
    static thread_local std::size_t t_depth;
    ActivationScratch* _scratch;
};

thread_local std::vector<std::unique_ptr<ActivationScratch>> ActivationLease::t_levels;
thread_local std::size_t ActivationLease::t_depth = 0;
}  // namespace

SceneObject::SceneObject(std::string name, bool rect) : _name(std::move(name)) {
    // The slots are looked up once, on the first construction, and then stamped on every transform
    // made here.
    static const std::uint32_t transformSlot = ComponentCast::SlotOf(typeid(Transform));
    static const std::uint32_t rectSlot = ComponentCast::SlotOf(typeid(RectTransform));
    std::unique_ptr<Component> t;
    if (rect) {
        t = std::make_unique<RectTransform>();
        t->_typeSlot = rectSlot;
    } else {
        t = std::make_unique<Transform>();
        t->_typeSlot = transformSlot;
    }
    _transform = static_cast<Transform*>(t.get());
    // Room for the few components most objects get, so that building one does not grow the list
    // at each of them (a level's start builds thousands).
    _components.reserve(kComponentsReserved);
    AttachComponent(std::move(t));
}

SceneObject::~SceneObject() {
    // Done before the members go, so handles to this object already read empty while its children
    // and components are torn down.
    MarkDead();
    // Children first, then components in reverse order, so that nothing outlives its owner.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

// Makes a root in `scene`, or in the active scene when null. The scene owns the result. In a live
// scene the object is active on return, so components attached afterwards are activated at once.
SceneObject& SceneObject::Create(std::string name, Scene* scene, bool rect) {
    Scene& target = scene ? *scene : Engine::Current().scenes().activeScene();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), rect));
    SceneObject& ref = *owned;
    target.AddRoot(std::move(owned));
    return ref;
}

SceneObject& SceneObject::CreateChild(SceneObject& parent, std::string name, bool rect) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), rect));
    SceneObject& ref = *owned;
    // Parent and scene are linked before the refresh, which takes the parent's effective state as
    // its starting point.
    ref._parent = &parent;
    parent._children.push_back(std::move(owned));
    HierarchyVersion::BumpStructure();
    ref.SetSceneRecursive(parent._scene);
    ref.RefreshActivation();
    return ref;
}

SceneObject& SceneObject::BuildChild(SceneObject& parent, std::string name, BuildFunction builder,
                                     bool rect) {
    return Engine::Current().Build(std::move(name), std::move(builder), &parent, rect);
}

// A rename counts as a structural change, like attaching or reordering; setting the same name does
// not.
void SceneObject::name(std::string value) {
    if (value == _name) return;
    _name = std::move(value);
    HierarchyVersion::BumpStructure();
}

// The transform's own flag tells which type the constructor made, so no dynamic cast is needed.
RectTransform* SceneObject::rectTransform() const {
    return _transform->_rect ? static_cast<RectTransform*>(_transform) : nullptr;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner is set and the component listed before activation is delivered, so its callback
    // can already reach the object. On an inactive object the call waits until RefreshActivation
    // switches it on.
    component->_object = this;
    Component& ref = *component;
    ref.typeSlot();  // learnt while the component is whole, never from a destructor
    _components.push_back(std::move(component));
    HierarchyVersion::BumpStructure();
    if (_activeInHierarchy) ref.DeliverActivate();
    return ref;
}

// Leaves out components marked destroyed that are still in the list. The pointers carry no
// ownership.
std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (const auto& c : _components) {
        if (!c->_destroyed) out.push_back(c.get());
    }
    return out;
}

// Changes only the object's own flag. Under an inactive parent the effective state stays false, so
// the refresh finds no difference and no callback runs.
void SceneObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActivation();
}

// Brings the effective state in line with the object's own flag, its parent (for a root, whether
// its scene is live) and its not being dead or dying. Without a parent or a scene it is inactive.
// Calling it again without a change does nothing, so callers may refresh freely.
void SceneObject::RefreshActivation() {
    const bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene && _scene->live());
    const bool now = _activeSelf && parentActive && alive() && !_dying;
    if (now == _activeInHierarchy) return;
    HierarchyVersion::Bump();

    // The whole hierarchy reads its new state before any callback runs, so a callback sees its
    // children as they are; then calls go out parent first, component by component.
    ActivationLease lease;
    std::vector<Ref<SceneObject>>& changed = (*lease).changed;
    std::vector<Ref<Component>>& comps = (*lease).components;
    FlipActivation(now, changed);
    for (auto& r : changed) {
        SceneObject* o = r.get();
        if (!o || o->_activeInHierarchy != now) continue;  // a callback changed it again and delivered
        comps.clear();
        // Copied because a callback may attach or remove components. One attached during this loop
        // is not in the copy; AttachComponent activates it itself.
        for (const auto& c : o->_components) comps.emplace_back(c.get());
        for (auto& c : comps) {
            // The handle is tested first: if the last callback destroyed the object, `o` must not
            // be read.
            if (!r || o->_activeInHierarchy != now) break;
            if (Component* comp = c.get()) {
                if (now) {
                    comp->DeliverActivate();
                } else {
                    comp->DeliverDeactivate();
                }
            }
        }
    }
}

// Writes the new state and lists the changed objects, each parent before its children. Switching
// on A, with child B on and child C off by its own flag, lists A and B. C keeps its state, so its
// subtree is skipped: nothing below it can change either.
void SceneObject::FlipActivation(bool now, std::vector<Ref<SceneObject>>& changed) {
    _activeInHierarchy = now;
    changed.emplace_back(this);
    if (now) {
        for (const auto& c : _components) {
            if (c->_listed != FrameCalls::None) Engine::Current().WakeFrameCalls(*c);
        }
    }
    for (auto& child : _children) {
        const bool childNow = now && child->_activeSelf && child->alive() && !child->_dying;
        if (childNow != child->_activeInHierarchy) child->FlipActivation(childNow, changed);
    }
}

// Only updates the scene pointers; callers refresh activation afterwards.
void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

// Unlinks the object and passes its ownership to the caller, who must place it again or it is
// destroyed. The subtree comes along, and `_scene` keeps its old value until the object is placed.
// An object with a parent is expected to be in that parent's list.
std::unique_ptr<SceneObject> SceneObject::DetachSelf() {
    _transform->Moved();  // wherever it goes, its world placement follows a new parent
    HierarchyVersion::BumpStructure();
    std::unique_ptr<SceneObject> owned;
    if (_parent) {
        auto& list = _parent->_children;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        owned = std::move(*it);
        list.erase(it);
        _parent = nullptr;
    } else if (_scene) {
        owned = _scene->RemoveRoot(*this);
    }
    return owned;
}

// Moves the object under `parent`, or makes it a root of its present scene when null. With
// `worldPositionStays` the local values are recomputed to keep the world placement.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Checked before anything is changed, so a throw leaves the tree as it was. A cycle would make
    // the upward walks in root() and IsChildOf endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        throw std::invalid_argument("cannot parent '" + _name + "' under itself or its descendant");
    }
    // Read while the old parent is still linked; after the move these would give values relative
    // to the new one.
    const glm::vec3 pos = _transform->position();
    const glm::quat rot = _transform->rotation();
    const glm::vec3 scale = _transform->lossyScale();
    Scene* scene = _scene;
    std::unique_ptr<SceneObject> owned = DetachSelf();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
        HierarchyVersion::BumpStructure();
        SetSceneRecursive(parent->_scene);
    } else {
        scene->AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        _transform->position(pos);
        _transform->rotation(rot);
        const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.f);
        // World scale 6 under a parent scaled 2 gives local scale 3. On an axis where the parent's
        // scale is 0 no quotient exists, so the world value is used as it is.
        _transform->localScale(glm::vec3(parentScale.x != 0.f ? scale.x / parentScale.x : scale.x,
                                         parentScale.y != 0.f ? scale.y / parentScale.y : scale.y,
                                         parentScale.z != 0.f ? scale.z / parentScale.z : scale.z));
    }
    // Under a new parent, callbacks run only now, with the placement settled. For a new root
    // AddRoot has already refreshed.
    RefreshActivation();
}

void SceneObject::PlaceInScene(Scene& scene) {
    // Only a root already in this scene is left alone; a child in the same scene is still detached
    // and becomes a root.
    if (!_parent && _scene == &scene) return;
    std::unique_ptr<SceneObject> owned = DetachSelf();
    scene.AddRoot(std::move(owned));
    RefreshActivation();
}

// Searches the owner's list from the front. An object found in no list also answers 0.
int SceneObject::GetSiblingIndex() const {
    if (_parent) {
        const auto& list = _parent->_children;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == this) return static_cast<int>(i);
        }
    } else if (_scene) {
        const auto& list = _scene->_roots;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == this) return static_cast<int>(i);
        }
    }
    return 0;
}

// The index counts positions after the object is taken out, so it is the final one: in A, B, C, D,
// moving A to 2 gives B, C, A, D. Negative values mean first, too large ones last.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    const std::size_t at =
        std::clamp<std::size_t>(index < 0 ? 0 : static_cast<std::size_t>(index), 0, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    HierarchyVersion::BumpStructure();
}

// Handles to the direct children at this moment; the caller may change the tree while going
// through them.
std::vector<Ref<SceneObject>> SceneObject::children() const {
    std::vector<Ref<SceneObject>> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.emplace_back(c.get());
    return out;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

// True at any depth below `ancestor`, but false for the object itself, which is why SetParent
// tests that case separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = _parent; p; p = p->_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a nested match
// under the first child wins over a direct second child of the same name. Inactive objects are
// found too.
SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (const auto& c : _children) {
        if (c->_name == name) return c.get();
        if (SceneObject* deeper = c->FindChild(name)) return deeper;
    }
    return nullptr;
}

void SceneObject::DontDestroyOnLoad() {
    if (_parent) return;  // only roots survive, as in the engine
    // The survivors' scene is not among the loaded ones, so a single load does not destroy its
    // objects.
    PlaceInScene(Engine::Current().scenes().survivors());
}

bool SceneObject::survivesSceneLoads() const {
    const SceneObject* r = this;
    while (r->_parent) r = r->_parent;
    return r->_scene == &Engine::Current().scenes().survivors();
}

void SceneObject::Destroy() {
    // Repeated calls queue the object only once, and one already dead is ignored.
    if (_destroyQueued || !alive()) return;
    _destroyQueued = true;
    Engine::Current().QueueDestroy(*this);
}

}  // namespace Platform
