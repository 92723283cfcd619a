#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Core/ListenerList.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace Platform {

// One finger tracked by the touch gestures, from the frame it goes down to the frame after it is
// lifted (keep it as a Ref<Finger>: it reads empty once the finger is gone).
class Finger final : public Object {
    PLATFORM_OBJECT(Finger, Object)

    explicit Finger(int index) : _index(index) {}

    // The touch's finger id.
    int index() const { return _index; }
    glm::vec2 screenPosition() const { return _position; }
    glm::vec2 lastScreenPosition() const { return _lastPosition; }
    glm::vec2 startScreenPosition() const { return _startPosition; }
    // Movement in pixels since the last frame.
    glm::vec2 screenDelta() const { return _position - _lastPosition; }
    // The same movement in resolution-independent units (TouchGestures::ScalingFactor).
    glm::vec2 scaledDelta() const;
    // Went down / was lifted (or cancelled) this frame.
    bool down() const { return _down; }
    bool up() const { return _up; }
    // Seconds (unscaled) since it went down.
    float age() const { return _age; }

private:
    friend class TouchGestures;
    int _index;
    glm::vec2 _position{0.f};
    glm::vec2 _lastPosition{0.f};
    glm::vec2 _startPosition{0.f};
    bool _down = false;
    bool _up = false;
    float _age = 0.f;
};

// The touch-gesture service: every frame, after the UI event system, it reports each finger that
// went down, then an update for every finger on the screen (the ones that just went down or were
// lifted included), then each finger that was lifted, in touch order.
class TouchGestures final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    static constexpr int kStageOrder = 10;
    // Scaled units are pixels of a screen with this density.
    static constexpr float kReferenceDpi = 200.f;

    static TouchGestures& current();

    TouchGestures();
    void Tick() override {}

    ListenerList<Finger&> onFingerDown{ListenerErrors::Propagate};
    ListenerList<Finger&> onFingerUpdate{ListenerErrors::Propagate};
    ListenerList<Finger&> onFingerUp{ListenerErrors::Propagate};

    // scaledDelta = screenDelta × ScalingFactor, with ScalingFactor = kReferenceDpi / Screen::dpi():
    // a swipe of one inch gives 200 units on every screen.
    static float ScalingFactor();

    // The fingers on the screen this frame, in touch order.
    std::vector<Finger*> fingers() const;

    // Runs once (the input stage does so every frame).
    void Process();

private:
    std::vector<std::unique_ptr<Finger>> _fingers;
    // Buffers of the last Process, reused so that a frame allocates nothing for fingers it knows.
    std::vector<std::unique_ptr<Finger>> _nextFingers;
    std::vector<Finger*> _downs;
    std::vector<Ref<Finger>> _all;
};

}  // namespace Platform
