#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace Platform {

class Scene;
class SceneObject;

// Code that builds an object's components and children: the engine's replacement for authored
// templates. An object built by one can be copied again (see Engine::Instantiate).
using BuildFunction = std::function<void(SceneObject& root)>;

struct Builder {
    std::string name;
    BuildFunction build;
};

// A node of the scene graph. It owns its components and children; a scene owns its roots.
class SceneObject final : public Object {
    PLATFORM_OBJECT(SceneObject, Object)

    // A new root object in `scene` (the active scene when null), switched on. `rect` gives it a
    // RectTransform instead of a Transform.
    static SceneObject& Create(std::string name, Scene* scene = nullptr, bool rect = false);
    // A new child of `parent`, switched on. BuildChild runs `builder` on it before placing it
    // (so no lifecycle call sees a half-built child) and keeps the builder, so that the child
    // can be copied later.
    static SceneObject& CreateChild(SceneObject& parent, std::string name, bool rect = false);
    static SceneObject& BuildChild(SceneObject& parent, std::string name, BuildFunction builder,
                                   bool rect = false);

    ~SceneObject() override;

    const std::string& name() const { return _name; }
    // A new name raises the hierarchy version: walks that look objects up by name are cached.
    void name(std::string value);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    Scene* scene() const { return _scene; }
    SceneObject* parent() const { return _parent; }
    // Re-parents; with `worldPositionStays` the world placement is kept, else the local one.
    // A null parent makes it a root of its current scene.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const { return *_children.at(index); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Children in order, as a snapshot of handles (safe against changes while walking).
    std::vector<Ref<SceneObject>> children() const;
    // The root of this object's hierarchy.
    SceneObject& root();
    bool IsChildOf(const SceneObject& ancestor) const;

    Transform& transform() const { return *_transform; }
    RectTransform* rectTransform() const;

    // Moves the object (a root) to the scene that survives scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoads() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // Components in component order (the transform first), as raw pointers valid for one call.
    std::vector<Component*> components() const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into a list the caller keeps (emptied first), so that a repeated query reuses it.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
    }
    // Calls `visit(T&)` for each component GetComponentsInChildren would list, in its order,
    // without a list; `visit` must leave the hierarchy and its components as they are.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // The first direct child's component of type T (the children only, not this object).
    template <class T>
    T* GetComponentInDirectChildren(bool includeInactive = true) const;
    // First descendant (depth first, this object excluded) with this name.
    SceneObject* FindChild(const std::string& name) const;
    // Room for this many children, so that parenting up to them costs no allocation.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }

    // Deferred to the end of the frame; until then the object still reads as alive.
    void Destroy();
    bool destroyPending() const { return _destroyQueued; }

    // The builder that made this object, if any (used to copy it).
    const std::shared_ptr<const Builder>& builder() const { return _builder; }
    void builder(std::shared_ptr<const Builder> b) { _builder = std::move(b); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    SceneObject(std::string name, bool rect);
    Component& AttachComponent(std::unique_ptr<Component> component);
    void RefreshActivation();
    void FlipActivation(bool now, std::vector<Ref<SceneObject>>& changed);
    void SetSceneRecursive(Scene* scene);
    // Makes the object a root of `scene` (from wherever it is).
    void PlaceInScene(Scene& scene);
    std::unique_ptr<SceneObject> DetachSelf();

    // What every frame call reads (whether it is on, its transform, its parent) first, in one
    // cache line as a rule; the name after.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _dying = false;
    Transform* _transform = nullptr;  // the first entry of _components
    SceneObject* _parent = nullptr;   // owner of this object when set
    Scene* _scene = nullptr;          // owner of roots; scenes outlive their objects
    std::string _name;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::shared_ptr<const Builder> _builder;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // The dynamic type is T itself: its number is looked up once per type, not per component.
    static const std::uint32_t slot = ComponentCast::SlotOf(typeid(T));
    owned->_typeSlot = slot;
    T& ref = *owned;
    AttachComponent(std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = ComponentCast::To<T>(c.get(), c->typeSlot())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = ComponentCast::To<T>(c.get(), c->typeSlot())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // The first in the order GetComponentsInChildren lists them, without a list: a lookup in play
    // allocates nothing.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = ComponentCast::To<T>(c.get(), c->typeSlot())) return t;
    }
    for (const auto& child : _children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T, class Visit>
void SceneObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if constexpr (std::is_same_v<T, Component>) {
            visit(*c);
        } else if (auto* t = ComponentCast::To<T>(c.get(), c->typeSlot())) {
            visit(*t);
        }
    }
    for (const auto& child : _children) child->ForEachComponentInChildren<T>(visit, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInDirectChildren(bool includeInactive) const {
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeInHierarchy) continue;
        if (T* t = child->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace Platform
