/*
 * Keeps the lists of registered colliders and rigid bodies, answers ray queries against the first
 * and steps the second. The lists hold handles rather than plain pointers, so an entry whose
 * object is gone reads as null and is skipped until a later removal or step erases it.
 */
#include "Platform/Physics/PhysicsWorld.h"

#include <cmath>

#include "Platform/Physics/Rigidbody.h"

namespace Platform {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const auto& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(&item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& r) { return !r || r.get() == &item; });
}
}  // namespace

void PhysicsWorld::Register(Collider& c) {
    AddOnce(_colliders, c);
}
void PhysicsWorld::Unregister(Collider& c) {
    RemoveItem(_colliders, c);
}
void PhysicsWorld::Register(Rigidbody& body) {
    AddOnce(_bodies, body);
}
void PhysicsWorld::Unregister(Rigidbody& body) {
    RemoveItem(_bodies, body);
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    for (const auto& r : _colliders) {
        if (Collider* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) const {
    const float len = glm::length(ray.direction);
    // The negated comparisons also reject NaN, while an infinite maxDistance passes.
    if (!(len > 0.f) || !std::isfinite(len) || !(maxDistance >= 0.f)) return std::nullopt;
    // Unit length makes hit distances world units: direction (0, 0, 5) becomes (0, 0, 1).
    const Ray unit{ray.origin, ray.direction / len};
    std::optional<RaycastHit> best;
    for (const auto& r : _colliders) {
        const Collider* c = r.get();
        if (!c || !c->isActiveAndEnabled() || ((mask >> c->layer()) & 1u) == 0) continue;
        auto hit = c->IntersectRay(unit, maxDistance);
        // Ties keep the earlier registered collider.
        if (hit && (!best || hit->distance < best->distance)) best = std::move(hit);
    }
    return best;
}

void PhysicsWorld::Tick() {
    const float dt = Time::fixedDeltaTime();
    const auto bodies = _bodies;  // a body may switch others off while it moves
    for (const auto& r : bodies) {
        // Checked at each body's turn, so one switched off earlier in this step stays put; one
        // registered during the step waits for the next, as the copy lacks it.
        if (Rigidbody* b = r.get(); b && b->isActiveAndEnabled()) b->Simulate(dt, _gravity, _groundHeight);
    }
    std::erase_if(_bodies, [](const Ref<Rigidbody>& r) { return !r; });
}

}  // namespace Platform
