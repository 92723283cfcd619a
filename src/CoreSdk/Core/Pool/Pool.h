#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Pool/IPool.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Pool {

// A queue of idle copies of a template component's object. Copies are made by the engine's
// Instantiate, so the template must be an object made by a builder. Idle items wait switched off
// under the pool's parent; a pool grows when its queue is empty and never shrinks.
//
// Injection (`inject`): a copy is injected (Modules::Initialize) once, when it is made. Injection
// binds only objects that are active in the hierarchy, so a copy that would come up switched off
// (an inactive parent, or a template stored off) is made switched on outside the parent,
// injected there and only then moved under the parent. Injected copies therefore always get their
// members, also when the pool warms up while its level is still switched off.
template <class T>
class Pool : public Platform::Object, public IPool<T> {
    static_assert(std::is_base_of_v<Platform::Component, T>, "pools hold components");
    PLATFORM_OBJECT(Pool, Platform::Object, IPool<T>)

    using ItemCallback = std::function<void(T&)>;

    Pool(T* itemTemplate, Platform::Transform* parent, int startAmount = 5, bool inject = false)
        : _itemTemplate(itemTemplate), _parent(parent), _startAmount(startAmount), _inject(inject) {}

    // Makes the warm-up items once.
    Pool& Initialize() {
        if (_initialized) return *this;
        _initialized = true;  // before making anything: a made item may use the pool already
        for (int i = 0; i < _startAmount; ++i) {
            T* item = Make();
            if (!item) break;
            Return(item);
        }
        return *this;
    }

    // Switches every idle item on once and back off, so that its first activation (its Awake and
    // first OnEnable and what they build) happens now rather than in the frame that first takes
    // it. An item under a switched-off parent is switched on outside it and put back in its place
    // in the queue's order. Its Start still comes in the first frame it is taken in, and no item is
    // told OnGet or OnReturn. The lookups by type of the items' parts are answered now too
    // (ComponentCast::Learn): a pooled fighter's first blow comes in a frame.
    Pool& ActivateIdle() {
        bool learnt = false;
        for (std::size_t i = _head; i < _items.size(); ++i) {
            T* item = _items[i].get();
            if (!item) continue;
            Platform::SceneObject& object = item->sceneObject();
            if (!learnt) {
                Platform::ComponentCast::Learn(object);
                learnt = true;
            }
            Platform::SceneObject* parent = object.parent();
            const bool outside = parent && !parent->activeInHierarchy();
            if (outside) object.SetParent(nullptr, false);
            object.SetActive(true);
            if (!item->alive()) continue;
            object.SetActive(false);
            if (outside) object.SetParent(parent, false);
        }
        return *this;
    }

    // Called with every newly made item.
    Pool& OnSpawn(ItemCallback callback) {
        _onSpawn = std::move(callback);
        return *this;
    }

    // The oldest idle item, or a new one; switched on, then told OnGet. Null without a template.
    T* Get() override { return Get(nullptr); }
    // The same, with `onPreEnable` run on the item before it is switched on. (A copy made here
    // because the queue was empty comes up as its template is, so it may already be on.)
    T* Get(const ItemCallback& onPreEnable) {
        T* item = nullptr;
        while (!item && _head < _items.size()) {
            item = _items[_head++].get();  // idle items destroyed meanwhile are dropped
        }
        Compact();
        if (!item) item = Make();
        if (!item) return nullptr;
        if (onPreEnable) onPreEnable(*item);
        item->sceneObject().SetActive(true);
        if (auto* listener = dynamic_cast<IOnPoolGet*>(item)) listener->OnGet();
        return item;
    }

    // Switches the item off, puts it under the parent at the local origin, tells it OnReturn and
    // queues it (once). A missing or destroyed item is ignored.
    void Return(T* item) override {
        if (!item || !item->alive()) return;
        Platform::SceneObject& object = item->sceneObject();
        object.SetActive(false);
        if (!_parent.destroyed()) object.SetParent(_parent ? &_parent->sceneObject() : nullptr, false);
        Platform::Transform& t = object.transform();
        t.localPosition(glm::vec3(0.f));
        t.localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        t.localScale(glm::vec3(1.f));
        if (auto* listener = dynamic_cast<IOnPoolReturn*>(item)) listener->OnReturn();
        const Platform::ObjectId id = item->instanceId();
        const auto idle = _items.begin() + static_cast<std::ptrdiff_t>(_head);
        const bool queued = std::any_of(idle, _items.end(), [id](const auto& r) { return r.id() == id; });
        if (queued) return;
        // The taken front makes room first: the queue then grows only when the pool itself did.
        if (_items.size() == _items.capacity() && _head > 0) {
            _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        _items.emplace_back(item);
    }

    T* itemTemplate() const { return _itemTemplate.get(); }
    Platform::Transform* parent() const { return _parent.get(); }
    bool initialized() const { return _initialized; }
    int startAmount() const { return _startAmount; }
    bool inject() const { return _inject; }
    // Idle items waiting in the queue (destroyed ones included until they are reached).
    std::size_t idleCount() const { return _items.size() - _head; }

private:
    // Drops the taken front of the queue in place, once it is at least half of it: the vector
    // keeps its capacity, so a pool cycling its items allocates nothing once it has grown.
    void Compact() {
        if (_head == _items.size()) {
            _items.clear();
            _head = 0;
        } else if (_head * 2 >= _items.size()) {
            _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
    }

    // A copy at the world origin with no rotation under the parent; null without a template.
    T* Make() {
        T* source = _itemTemplate.get();
        if (!source) return nullptr;
        Platform::SceneObject& sourceObject = source->sceneObject();
        Platform::SceneObject* parent = _parent.get() ? &_parent->sceneObject() : nullptr;
        if (_parent.destroyed()) return nullptr;
        auto& engine = Platform::Engine::Current();
        const glm::vec3 origin(0.f);
        const glm::quat identity(1.f, 0.f, 0.f, 0.f);

        const bool parentOn = !parent || parent->activeInHierarchy();
        const bool injectOutside = _inject && (!parentOn || !sourceObject.activeSelf());
        Platform::SceneObject& copy =
            engine.Instantiate(sourceObject, origin, identity, injectOutside ? nullptr : parent);
        T* item = Counterpart(*source, copy);
        if (!item) {
            copy.Destroy();
            return nullptr;
        }
        if (_inject) {
            if (injectOutside) copy.SetActive(true);
            ::CoreSdk::Core::Modules::Initialize(copy);
            if (injectOutside && item->alive()) copy.SetParent(parent, true);
        }
        if (!item->alive()) return nullptr;
        if (_onSpawn) _onSpawn(*item);
        if (auto* pooled = dynamic_cast<IPoolItem<T>*>(item)) pooled->pool(Platform::Ref<IPool<T>>(this));
        return item;
    }

    // The copy's component that stands where the template's does.
    static T* Counterpart(T& source, Platform::SceneObject& copy) {
        const auto mine = source.sceneObject().template GetComponents<T>();
        const auto it = std::find(mine.begin(), mine.end(), &source);
        const auto theirs = copy.template GetComponents<T>();
        const auto index = static_cast<std::size_t>(it - mine.begin());
        return index < theirs.size() ? theirs[index] : nullptr;
    }

    Platform::Ref<T> _itemTemplate;
    Platform::Ref<Platform::Transform> _parent;
    int _startAmount;
    bool _inject;
    ItemCallback _onSpawn;
    // The idle queue: items before _head are taken already.
    std::vector<Platform::Ref<T>> _items;
    std::size_t _head = 0;
    bool _initialized = false;
};

}  // namespace CoreSdk::Core::Pool
