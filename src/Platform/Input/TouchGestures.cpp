#include "Platform/Input/TouchGestures.h"

#include <algorithm>
#include <utility>

#include "Platform/Input/Input.h"
#include "Platform/UI/Screen.h"

namespace Platform {

TouchGestures& TouchGestures::current() {
    return Engine::Current().System<TouchGestures>();
}

TouchGestures::TouchGestures() {
    InputSystem::current().AddStage(kStageOrder, [this] { Process(); });
}

float TouchGestures::ScalingFactor() {
    return kReferenceDpi / Screen::dpi();
}

glm::vec2 Finger::scaledDelta() const {
    return screenDelta() * TouchGestures::ScalingFactor();
}

std::vector<Finger*> TouchGestures::fingers() const {
    std::vector<Finger*> out;
    for (const auto& f : _fingers) out.push_back(f.get());
    return out;
}

void TouchGestures::Process() {
    // Fingers lifted last frame are gone now; their handles read empty from here on.
    std::erase_if(_fingers, [](const auto& f) { return f->_up; });

    const float dt = Time::unscaledDeltaTime();
    // Taken out of the members while in use: a listener that runs Process again gets buffers of
    // its own instead of clearing these.
    std::vector<Finger*> downs = std::exchange(_downs, {});
    std::vector<std::unique_ptr<Finger>> next = std::exchange(_nextFingers, {});
    std::vector<Ref<Finger>> all = std::exchange(_all, {});
    downs.clear();
    next.clear();
    all.clear();
    for (const Touch& t : InputSystem::current().touches()) {
        auto it = std::find_if(_fingers.begin(), _fingers.end(),
                               [&](const auto& f) { return f->_index == t.fingerId; });
        std::unique_ptr<Finger> f;
        if (it != _fingers.end()) {
            f = std::move(*it);
            _fingers.erase(it);
            f->_down = false;
            f->_age += dt;
            f->_lastPosition = f->_position;
            f->_position = t.position;
        } else {
            f = std::make_unique<Finger>(t.fingerId);
            f->_down = true;
            f->_position = f->_lastPosition = f->_startPosition = t.position;
            downs.push_back(f.get());
        }
        f->_up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        next.push_back(std::move(f));
    }
    // A finger whose touch vanished without an end is lifted where it was.
    for (auto& f : _fingers) {
        f->_down = false;
        f->_up = true;
        f->_lastPosition = f->_position;
        next.push_back(std::move(f));
    }
    std::swap(_fingers, next);
    next.clear();  // the fingers all moved on: only empty slots are left

    for (const auto& f : _fingers) all.emplace_back(f.get());
    Engine& engine = Engine::Current();
    for (Finger* f : downs) engine.RunGuarded("finger down", [&] { onFingerDown.Invoke(*f); });
    for (const auto& r : all) {
        if (Finger* f = r.get()) engine.RunGuarded("finger update", [&] { onFingerUpdate.Invoke(*f); });
    }
    for (const auto& r : all) {
        if (Finger* f = r.get(); f && f->_up) engine.RunGuarded("finger up", [&] { onFingerUp.Invoke(*f); });
    }
    downs.clear();
    all.clear();
    _downs = std::move(downs);
    _nextFingers = std::move(next);
    _all = std::move(all);
}

}  // namespace Platform
