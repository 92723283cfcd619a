/*
 * Plays queued taps, drags, clicks and waits as device input, one step of the front action per
 * pump. The public calls check their points, turn the request into an Action and queue it; Pump
 * later presses, moves and releases through InputSystem and drops the action when it is done.
 * Actions therefore never overlap, and the next one starts on the pump after the last one ended.
 * UI elements and world points are first turned into screen points, and a request without a usable
 * point is refused with nothing queued.
 */
#include "Platform/Input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Platform/Core/BoundedRecord.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransformUtility.h"
#include "Platform/UI/Screen.h"

namespace Platform {

namespace {
bool OnScreen(const glm::vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.f && p.y >= 0.f &&
           p.x <= static_cast<float>(Screen::width()) && p.y <= static_cast<float>(Screen::height());
}

// The search starts at the element itself and passes over canvases that are disabled or inactive,
// so the result may be a canvas further up.
Canvas* NearestCanvas(const SceneObject& element) {
    for (const SceneObject* o = &element; o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

std::string Point(const glm::vec2& p) {
    // Room for 63 characters; snprintf cuts longer text, which can happen because a drag may end
    // at any finite coordinate.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f", p.x, p.y);
    return buf;
}
}  // namespace

ScriptedInput& ScriptedInput::current() {
    return Engine::Current().System<ScriptedInput>();
}

ScriptedInput::ScriptedInput() {
    InputSystem::current().AddBackend(*this);
}

std::optional<glm::vec2> ScriptedInput::ScreenPointOf(const SceneObject& element) {
    const RectTransform* rt = element.rectTransform();
    if (!rt || !element.activeInHierarchy()) return std::nullopt;
    Canvas* canvas = NearestCanvas(element);
    if (!canvas) return std::nullopt;
    canvas->rootCanvas().Refit();
    const Camera* cam = canvas->eventCamera();
    // A world-space canvas can't be projected without a camera. In the other modes a null camera
    // is passed on to WorldToScreenPoint.
    if (!cam && canvas->rootCanvas().renderMode() == RenderMode::WorldSpace) return std::nullopt;
    const glm::vec3 centre = RectTransformUtility::WorldCenter(*rt);
    // Tested before projecting, because the two-dimensional result has no depth left to show that
    // the centre was level with or behind the camera.
    if (cam && glm::dot(centre - cam->transform().position(), cam->transform().forward()) <= 0.f)
        return std::nullopt;
    const glm::vec2 p = RectTransformUtility::WorldToScreenPoint(cam, centre);
    if (!OnScreen(p)) return std::nullopt;
    return p;
}

std::optional<glm::vec2> ScriptedInput::ScreenPointOfWorld(const glm::vec3& worldPoint) {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 s = cam->WorldToScreenPoint(worldPoint);
    if (s.z <= 0.f || !OnScreen(glm::vec2(s))) return std::nullopt;
    return glm::vec2(s);
}

void ScriptedInput::Schedule(Action a) {
    _actions.push_back(std::move(a));
}

bool ScriptedInput::TapScreen(const glm::vec2& screenPoint, int holdFrames) {
    if (!OnScreen(screenPoint)) return false;
    Action a;
    a.kind = Action::Kind::Tap;
    a.from = a.to = screenPoint;
    // At least one frame, so that press and release fall in different pumps.
    a.frames = std::max(1, holdFrames);
    Schedule(std::move(a));
    return true;
}

bool ScriptedInput::TapUi(const SceneObject& element, int holdFrames) {
    const auto p = ScreenPointOf(element);
    if (!p) return false;
    Action a;
    a.kind = Action::Kind::Tap;
    a.from = a.to = *p;
    a.frames = std::max(1, holdFrames);
    // Kept so that Pump can locate the element again when the tap's turn comes; the point found
    // now is the fallback.
    a.uiTarget.Reset(const_cast<SceneObject*>(&element));
    Schedule(std::move(a));
    return true;
}

bool ScriptedInput::TapWorld(const glm::vec3& worldPoint, int holdFrames) {
    // The world point is projected at the time of the call. If the camera or the object moves
    // while the tap is queued, the tap still lands on the old spot.
    const auto p = ScreenPointOfWorld(worldPoint);
    return p && TapScreen(*p, holdFrames);
}

bool ScriptedInput::TapWorldObject(const SceneObject& object, int holdFrames) {
    return TapWorld(object.transform().position(), holdFrames);
}

bool ScriptedInput::Drag(const glm::vec2& from, const glm::vec2& to, int frames) {
    // Only the start has to be on screen; the end may lie outside it.
    if (!OnScreen(from) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    Action a;
    a.kind = Action::Kind::Drag;
    a.from = from;
    a.to = to;
    a.frames = std::max(1, frames);
    Schedule(std::move(a));
    return true;
}

bool ScriptedInput::ClickMouse(const glm::vec2& screenPoint) {
    if (!OnScreen(screenPoint)) return false;
    Action a;
    a.kind = Action::Kind::Mouse;
    a.from = a.to = screenPoint;
    Schedule(std::move(a));
    return true;
}

void ScriptedInput::Wait(int frames) {
    if (frames <= 0) return;
    Action a;
    a.kind = Action::Kind::Wait;
    a.frames = frames;
    Schedule(std::move(a));
}

int ScriptedInput::FreeFinger(const InputSystem& input) const {
    // The lowest id not among the current touches: with fingers 0 and 1 down it is 2. A scripted
    // finger thus doesn't collide with one already held.
    int id = 0;
    while (input.FindTouch(id)) ++id;
    return id;
}

void ScriptedInput::Pump(InputSystem& input) {
    if (_actions.empty()) return;
    Action& a = _actions.front();
    const int step = a.step++;
    bool done = false;
    switch (a.kind) {
        case Action::Kind::Tap:
            if (step == 0) {
                if (a.uiTarget) {
                    // Actions queued earlier may have moved the element. If it is now hidden or
                    // off screen, the point from TapUi is used.
                    if (auto p = ScreenPointOf(*a.uiTarget)) a.from = a.to = *p;
                }
                a.finger = FreeFinger(input);
                input.PressTouch(a.finger, a.from);
                AppendBounded(_log, "tap " + Point(a.from), kKeptLog);
            } else if (step >= a.frames) {
                input.ReleaseTouch(a.finger, a.to);
                done = true;
            }
            break;
        case Action::Kind::Drag:
            if (step == 0) {
                a.finger = FreeFinger(input);
                input.PressTouch(a.finger, a.from);
                AppendBounded(_log, "drag " + Point(a.from) + " to " + Point(a.to), kKeptLog);
            } else if (step <= a.frames) {
                // Steps count from 1 here, so the last move lands exactly on the end: over 4
                // frames t is 0.25, 0.5, 0.75 and 1, and the release follows one pump later.
                const float t = static_cast<float>(step) / static_cast<float>(a.frames);
                input.MoveTouch(a.finger, a.from + (a.to - a.from) * t);
            } else {
                input.ReleaseTouch(a.finger, a.to);
                done = true;
            }
            break;
        case Action::Kind::Mouse:
            if (step == 0) {
                input.MoveMouse(a.from);
                input.PressMouseButton(0);
                AppendBounded(_log, "click " + Point(a.from), kKeptLog);
            } else {
                input.ReleaseMouseButton(0);
                done = true;
            }
            break;
        case Action::Kind::Wait:
            // The first pump counts as a waited frame: a wait of 3 is done at step 2.
            done = step + 1 >= a.frames;
            break;
    }
    if (done) _actions.pop_front();
}

bool ScriptedInput::RunUntilIdle(Engine& engine, int maxFrames) {
    // The frame limit has to cover the pumps of all queued actions together: a wait of 3 followed
    // by a tap held for 1 needs 3 + 2.
    return engine.StepUntil([this] { return idle(); }, maxFrames);
}

}  // namespace Platform
