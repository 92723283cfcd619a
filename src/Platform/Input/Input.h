#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Engine.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};       // pixels from the lower-left corner
    glm::vec2 deltaPosition{0.f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// A raw device event. Events are applied at the start of a frame, in the order queued.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButtonDown, MouseButtonUp };
    Kind kind = Kind::TouchDown;
    int id = 0;  // the finger id, or the mouse button (0 primary, 1 secondary, 2 middle)
    glm::vec2 position{0.f};
    bool hasPosition = true;  // TouchUp/TouchCancel without one lift the finger where it is
};

class InputSystem;

// Where device events come from: a window's event pump, or the scripted-input driver. Each
// registered back-end is pumped once per frame, before the frame's input state is built.
class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    virtual void Pump(InputSystem& input) = 0;
};

// The current engine's input state. At the start of every frame (the Continuations phase) it pumps
// the back-ends, turns the queued events into this frame's touches, mouse buttons and pointer
// position, then runs the input stages (the UI event system, the touch gestures) in their order.
// Everything reads the same state for the rest of the frame: "down this frame" and "ended" hold for
// exactly one frame.
class InputSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    static constexpr int kMouseButtons = 3;

    static InputSystem& current();

    void Tick() override;

    // ---- feeding ----
    void Queue(const InputEvent& e) { _queue.push_back(e); }
    void PressTouch(int fingerId, const glm::vec2& position);
    void MoveTouch(int fingerId, const glm::vec2& position);
    void ReleaseTouch(int fingerId);
    void ReleaseTouch(int fingerId, const glm::vec2& position);
    void CancelTouch(int fingerId);
    void MoveMouse(const glm::vec2& position);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    // Keyboard axes ("Horizontal", "Vertical"): the value stays until set again; clamped to [-1, 1].
    void SetAxis(std::string_view name, float value);

    // A back-end must stay alive while registered (engine systems do; others remove themselves).
    void AddBackend(IInputBackend& backend);
    void RemoveBackend(IInputBackend& backend);
    // Stages run every frame after the state is built, lower order first (equal orders in the
    // order added). Answers an id for RemoveStage.
    int AddStage(int order, std::function<void()> stage);
    void RemoveStage(int id);

    // ---- this frame's state ----
    const std::vector<Touch>& touches() const { return _touches; }
    const Touch* FindTouch(int fingerId) const;
    glm::vec2 mousePosition() const { return _mousePosition; }
    glm::vec2 mouseDelta() const { return _mouseDelta; }
    // Whether a mouse has reported anything yet (touch-only devices have none).
    bool mousePresent() const { return _mousePresent; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    float GetAxis(std::string_view name) const;
    // Device events that were dropped because they made no sense for the finger or button
    // (a second press, a move of a finger that is not down).
    int droppedEvents() const { return _dropped; }

private:
    void Advance();
    // Answers false when the event has to wait for the next frame.
    bool Apply(const InputEvent& e);
    Touch* Find(int fingerId);

    std::vector<IInputBackend*> _backends;
    std::vector<IInputBackend*> _pumping;  // reused: the back-ends as the frame's pump began
    struct Stage {
        int id;
        int order;
        std::function<void()> run;
        bool removed = false;
    };
    // Kept in run order. A frame runs the stages as they were when it began, from a copy made
    // only after a change (a stage may add or remove stages, itself included, while it runs).
    std::vector<std::shared_ptr<Stage>> _stages;
    std::vector<std::shared_ptr<Stage>> _running;
    bool _stagesChanged = false;
    int _nextStageId = 1;

    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _pending;  // the events being applied (see Advance)
    std::vector<Touch> _touches;       // oldest first
    glm::vec2 _mousePosition{0.f};
    glm::vec2 _mouseDelta{0.f};
    bool _mousePresent = false;
    bool _mouseHeld[kMouseButtons] = {};
    bool _mouseDown[kMouseButtons] = {};
    bool _mouseUp[kMouseButtons] = {};
    std::map<std::string, float, std::less<>> _axes{{"Horizontal", 0.f}, {"Vertical", 0.f}};
    int _dropped = 0;
};

// Shortcuts on the current engine's input.
class Input {
public:
    static int touchCount() { return static_cast<int>(InputSystem::current().touches().size()); }
    // Throws std::out_of_range for an index outside [0, touchCount()).
    static Touch GetTouch(int index);
    static std::optional<Touch> FindTouch(int fingerId);
    static bool touchSupported() { return true; }
    // z is always 0.
    static glm::vec3 mousePosition() { return glm::vec3(InputSystem::current().mousePosition(), 0.f); }
    static bool mousePresent() { return InputSystem::current().mousePresent(); }
    static bool GetMouseButton(int button) { return InputSystem::current().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return InputSystem::current().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return InputSystem::current().GetMouseButtonUp(button); }
    // An axis that does not exist reads 0.
    static float GetAxis(std::string_view name) { return InputSystem::current().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return InputSystem::current().GetAxis(name); }
    static void SetAxis(std::string_view name, float value) { InputSystem::current().SetAxis(name, value); }
};

}  // namespace Platform
