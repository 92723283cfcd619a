/*
 * Launches projectiles and moves each along its arc in its own routine, one step per frame. Shot
 * detaches the projectile and starts Fly, which fixes the start point and duration, counts its own
 * elapsed time and finally signals Hit and Complete. Flights share the mover's pause flag and arc
 * settings but keep their progress in locals, so several can run at once.
 */
#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "CoreSdk/AutoBattlers/Projectiles/Projectile.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace CoreSdk::AutoBattlers::Projectiles {

ProjectileMover::ProjectileMover() {
    frameCalls(Platform::FrameCalls::None);
}

void ProjectileMover::Shot(Projectile& projectile, Platform::Transform& start, Platform::Transform& end) {
    projectile.transform().SetParent(nullptr, true);
    Platform::Engine::Current().System<Platform::RoutineScheduler>().Start(
        Fly(Platform::Ref<Projectile>(&projectile), Platform::Ref<Platform::Transform>(&start),
            Platform::Ref<Platform::Transform>(&end)),
        *this);
}

void ProjectileMover::Shot() {
    Projectile* projectile = _projectile.get();
    Platform::Transform* start = _startPoint.get();
    Platform::Transform* end = _endPoint.get();
    if (!projectile || !start || !end) return;
    projectile->transform().position(start->position());
    Shot(*projectile, *start, *end);
}

Platform::Routine ProjectileMover::Fly(Platform::Ref<Projectile> projectile,
                                       Platform::Ref<Platform::Transform> start,
                                       Platform::Ref<Platform::Transform> end) {
    Projectile* p = projectile.get();
    if (!p) co_return;
    const glm::vec3 from = start ? start->position() : p->transform().position();
    // The end is followed while it exists; a destroyed one leaves the flight on its last place.
    glm::vec3 to = end ? end->position() : from;
    // 20 units at a speed of 10 take 2 seconds. A duration of 0 skips the loop, and the hit is
    // reported where the projectile stands.
    const float duration = _speed > 0.f ? glm::distance(from, to) / _speed : 0.f;
    float elapsed = 0.f;
    glm::vec3 previous = from;
    while (elapsed < duration) {
        // Read again after each wait, because the projectile may be destroyed between frames.
        p = projectile.get();
        if (!p) co_return;
        if (!_paused) {
            elapsed += Platform::Time::deltaTime();
            const float t = std::clamp(elapsed / duration, 0.f, 1.f);
            if (Platform::Transform* e = end.get()) to = e->position();
            const float h = _yOffsetCurve.keys().empty() ? 0.f : _yOffsetCurve.Evaluate(t);
            // Built from `from` each time, not added to the last position. Flying from x 0 to x 10
            // with t 0.5, a curve value of 1 and `_yOffset` 2 gives x 5, raised by 2.
            const glm::vec3 position = from + (to - from) * t + glm::vec3(0.f, 1.f, 0.f) * h * _yOffset;
            p->transform().position(position);
            const glm::vec3 step = position - previous;
            // A step of almost no length has no direction to face, so the last rotation is kept.
            if (glm::length(step) > kMinLookStep) p->transform().rotation(Platform::Math::LookRotation(step));
            previous = position;
        }
        co_await Platform::NextFrame();
    }
    p = projectile.get();
    if (!p) co_return;
    p->Hit(p->transform().position());
    // A Hit subscriber may destroy the projectile, so the ref is read once more.
    if ((p = projectile.get())) p->Complete();
}

}  // namespace CoreSdk::AutoBattlers::Projectiles
