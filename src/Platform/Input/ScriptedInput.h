#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Input/Input.h"

namespace Platform {

// Plays taps and drags as a player's finger would, for tests and the headless runner. It is an
// input back-end: each action becomes device events pumped at the start of a frame, so they take
// the same path as a real touch (input state, UI event system, touch gestures, components polling
// Input). Actions run one after the other; each starts in the frame after the previous one ended.
//
// A tap presses a finger in its first frame and lifts it `holdFrames` frames later. A drag presses
// at `from`, moves in even steps to `to` over `frames` frames and lifts in the frame after that.
// Scheduling answers false (and schedules nothing) when the target has no point on the screen.
class ScriptedInput final : public FrameSystem, public IInputBackend {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;

    static ScriptedInput& current();

    ScriptedInput();
    void Tick() override {}
    void Pump(InputSystem& input) override;

    bool TapScreen(const glm::vec2& screenPoint, int holdFrames = 1);
    // Taps the centre of a UI element's rectangle, seen through its canvas (a button, an image).
    // The point is taken again when the finger goes down, in case the element moved meanwhile.
    bool TapUi(const SceneObject& element, int holdFrames = 1);
    // Taps where a world point (or an object's position) appears through Camera::main().
    bool TapWorld(const glm::vec3& worldPoint, int holdFrames = 1);
    bool TapWorldObject(const SceneObject& object, int holdFrames = 1);
    bool Drag(const glm::vec2& from, const glm::vec2& to, int frames);
    // A primary mouse button press at the point, released in the next frame.
    bool ClickMouse(const glm::vec2& screenPoint);
    // Lets frames pass before the next action.
    void Wait(int frames);

    // No action is waiting or running.
    bool idle() const { return _actions.empty(); }
    // Steps the engine until idle (the frame of the last release has then run in full); answers
    // whether that happened within maxFrames.
    bool RunUntilIdle(Engine& engine, int maxFrames = 1000);

    // Where a UI element would be tapped: the centre of its rectangle in screen pixels, when it
    // has a rect transform under a switched-on canvas and that point is on the screen.
    static std::optional<glm::vec2> ScreenPointOf(const SceneObject& element);
    // Where a world point appears through the main camera, when there is one, the point is in
    // front of it and on the screen.
    static std::optional<glm::vec2> ScreenPointOfWorld(const glm::vec3& worldPoint);

    // The latest kKeptLog actions played, oldest first ("tap 540,960", "drag ...").
    static constexpr std::size_t kKeptLog = 256;
    const std::vector<std::string>& log() const { return _log; }

private:
    struct Action {
        enum class Kind { Tap, Drag, Mouse, Wait } kind = Kind::Tap;
        glm::vec2 from{0.f};
        glm::vec2 to{0.f};
        int frames = 1;
        Ref<SceneObject> uiTarget;  // re-read the tap point from it when pressing
        int step = 0;               // frames played so far
        int finger = 0;
    };
    void Schedule(Action a);
    int FreeFinger(const InputSystem& input) const;

    std::deque<Action> _actions;
    std::vector<std::string> _log;
};

}  // namespace Platform
