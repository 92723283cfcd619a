/*
 * Builds one consistent input state per frame from a queue of raw events. Each tick pumps the
 * back-ends, which may queue more events, then ages last frame's state, applies the queue, and
 * finally runs the stages on the result. Events that would hide a press or release within a single
 * frame go back to the front of the queue. Axes bypass the queue and change at once. The static
 * shortcuts at the end copy touches out of the current engine's system.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Platform {

namespace {
bool IsTouch(InputEvent::Kind k) {
    using K = InputEvent::Kind;
    return k == K::TouchDown || k == K::TouchMove || k == K::TouchUp || k == K::TouchCancel;
}

bool IsButton(InputEvent::Kind k) {
    return k == InputEvent::Kind::MouseButtonDown || k == InputEvent::Kind::MouseButtonUp;
}

bool Ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

bool Finite(const glm::vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

InputSystem& InputSystem::current() {
    return Engine::Current().System<InputSystem>();
}

void InputSystem::Tick() {
    Engine& engine = Engine::Current();
    // Pumping walks a copy because a back-end may register or remove back-ends from inside Pump,
    // which would invalidate iterators into _backends.
    _pumping.assign(_backends.begin(), _backends.end());
    for (std::size_t i = 0; i < _pumping.size(); ++i) {
        IInputBackend* b = _pumping[i];
        // A back-end removed by an earlier one in this pass may already be destroyed, so its
        // pointer is only compared here and not followed.
        if (std::find(_backends.begin(), _backends.end(), b) == _backends.end()) continue;
        engine.RunGuarded("input back-end", [&] { b->Pump(*this); });
    }
    Advance();
    if (_stagesChanged) {
        _stagesChanged = false;
        _running.assign(_stages.begin(), _stages.end());
    }
    // By index: a stage added now changes _stages only, and the copy is taken again next frame.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Stage& s = *_running[i];
        // The flag catches a stage removed by an earlier stage this frame. The shared pointer in
        // _running keeps the entry, and the function being run, alive even when a stage removes
        // itself.
        if (!s.removed) engine.RunGuarded("input stage", s.run);
    }
}

void InputSystem::Advance() {
    // Touches that ended last frame go before new events are applied, so the same finger id can
    // come down again in this frame.
    std::erase_if(_touches, Ended);
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
    // Only the one-frame edges are cleared; _mouseHeld carries over until a release is applied.
    for (int b = 0; b < kMouseButtons; ++b) _mouseDown[b] = _mouseUp[b] = false;
    _mouseDelta = glm::vec2(0.f);

    // A finger (or button) goes down or up at most once per frame; an event that would need a second
    // change waits for the next frame, and so does everything queued after it for the same finger.
    // The two buffers trade places, so neither is given up (no allocation per fed event).
    std::vector<InputEvent>& pending = _pending;
    pending.swap(_queue);
    _queue.clear();
    std::vector<InputEvent> deferred;
    std::set<int> deferredFingers;
    std::set<int> deferredButtons;
    for (const InputEvent& e : pending) {
        // Mouse moves belong to no group, so they are never held back and can overtake a waiting
        // button event. Fingers and buttons have separate sets because their ids overlap.
        std::set<int>* held = IsTouch(e.kind)    ? &deferredFingers
                              : IsButton(e.kind) ? &deferredButtons
                                                 : nullptr;
        if (held && held->count(e.id)) {
            deferred.push_back(e);
            continue;
        }
        // If finger 0 goes down, moves and lifts in one batch, the down is applied, the move is
        // refused and the lift is held behind it. Next frame the move and the lift both apply, and
        // the touch ends with the move's delta.
        if (!Apply(e)) {
            deferred.push_back(e);
            if (held) held->insert(e.id);
        }
    }
    // Deferred events go in front of anything queued later, which keeps each finger's and button's
    // events in order across frames.
    _queue.insert(_queue.begin(), deferred.begin(), deferred.end());
    pending.clear();
}

Touch* InputSystem::Find(int fingerId) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

// The pointer refers into _touches, so it must not be kept past the next Advance, which erases and
// adds elements.
const Touch* InputSystem::FindTouch(int fingerId) const {
    return const_cast<InputSystem*>(this)->Find(fingerId);
}

// True means the event is finished with, whether it was applied or dropped and counted. False must
// leave the state untouched, since the same event is applied again next frame.
bool InputSystem::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    // A single NaN or infinite coordinate would spread into positions and deltas, so the event is
    // dropped before it touches any state.
    if (e.hasPosition && !Finite(e.position)) {
        ++_dropped;
        return true;
    }
    switch (e.kind) {
        case K::TouchDown: {
            if (Touch* t = Find(e.id)) {
                if (Ended(*t)) return false;  // lifted this frame: down again next frame
                ++_dropped;
                return true;
            }
            _touches.push_back(Touch{e.id, e.position, glm::vec2(0.f), TouchPhase::Began, 1});
            return true;
        }
        case K::TouchMove: {
            Touch* t = Find(e.id);
            if (!t || Ended(*t)) {
                ++_dropped;
                return true;
            }
            if (t->phase == TouchPhase::Began) return false;  // the move shows next frame, with its delta
            // Several moves in one frame add up: from x = 10 to 15 and then 12 gives 5 - 3 = 2. If
            // the first move sets Moved and a later one returns to the start, the phase stays
            // Moved with a zero delta.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->deltaPosition != glm::vec2(0.f)) t->phase = TouchPhase::Moved;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = Find(e.id);
            if (!t || Ended(*t)) {
                ++_dropped;
                return true;
            }
            // A lift in the frame of the press waits, so readers see Began for a whole frame
            // before Ended or Canceled.
            if (t->phase == TouchPhase::Began) return false;
            if (e.hasPosition) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case K::MouseMove:
            // The first report has no earlier position to measure from, so it adds no delta.
            if (_mousePresent) _mouseDelta += e.position - _mousePosition;
            _mousePosition = e.position;
            _mousePresent = true;
            return true;
        case K::MouseButtonDown:
        case K::MouseButtonUp: {
            if (e.id < 0 || e.id >= kMouseButtons) {
                ++_dropped;
                return true;
            }
            _mousePresent = true;
            const int b = e.id;
            if (e.kind == K::MouseButtonDown) {
                // A press after a release in the same frame waits, so the release edge and the new
                // press edge fall in different frames. The release branch below mirrors this.
                if (_mouseUp[b]) return false;
                if (_mouseHeld[b]) {
                    ++_dropped;
                    return true;
                }
                _mouseHeld[b] = _mouseDown[b] = true;
            } else {
                if (_mouseDown[b]) return false;
                if (!_mouseHeld[b]) {
                    ++_dropped;
                    return true;
                }
                _mouseHeld[b] = false;
                _mouseUp[b] = true;
            }
            return true;
        }
    }
    return true;
}

void InputSystem::PressTouch(int fingerId, const glm::vec2& position) {
    Queue({InputEvent::Kind::TouchDown, fingerId, position, true});
}
void InputSystem::MoveTouch(int fingerId, const glm::vec2& position) {
    Queue({InputEvent::Kind::TouchMove, fingerId, position, true});
}
// With hasPosition false the zero vector is ignored, and the finger ends at its last known
// position.
void InputSystem::ReleaseTouch(int fingerId) {
    Queue({InputEvent::Kind::TouchUp, fingerId, glm::vec2(0.f), false});
}
void InputSystem::ReleaseTouch(int fingerId, const glm::vec2& position) {
    Queue({InputEvent::Kind::TouchUp, fingerId, position, true});
}
void InputSystem::CancelTouch(int fingerId) {
    Queue({InputEvent::Kind::TouchCancel, fingerId, glm::vec2(0.f), false});
}
void InputSystem::MoveMouse(const glm::vec2& position) {
    Queue({InputEvent::Kind::MouseMove, 0, position, true});
}
void InputSystem::PressMouseButton(int button) {
    Queue({InputEvent::Kind::MouseButtonDown, button, glm::vec2(0.f), false});
}
void InputSystem::ReleaseMouseButton(int button) {
    Queue({InputEvent::Kind::MouseButtonUp, button, glm::vec2(0.f), false});
}

// A non-finite value leaves the axis as it was. An unknown name creates a new axis, and a key
// string is built only in that case.
void InputSystem::SetAxis(std::string_view name, float value) {
    if (!std::isfinite(value)) return;
    auto it = _axes.find(name);
    const float v = std::clamp(value, -1.f, 1.f);
    if (it == _axes.end()) {
        _axes.emplace(std::string(name), v);
    } else {
        it->second = v;
    }
}

float InputSystem::GetAxis(std::string_view name) const {
    auto it = _axes.find(name);
    return it == _axes.end() ? 0.f : it->second;
}

// The range test comes first because the button indexes a fixed array; an unknown button reads
// false.
bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseHeld[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseDown[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseUp[button];
}

// Adding a back-end twice has no effect, so it is still pumped once per frame and one removal is
// enough.
void InputSystem::AddBackend(IInputBackend& backend) {
    if (std::find(_backends.begin(), _backends.end(), &backend) == _backends.end())
        _backends.push_back(&backend);
}

void InputSystem::RemoveBackend(IInputBackend& backend) {
    std::erase(_backends, &backend);
}

// With orders 0, 10, 10 in the list, a new 10 goes last and a new 5 goes between 0 and the first
// 10.
int InputSystem::AddStage(int order, std::function<void()> stage) {
    const int id = _nextStageId++;
    // After every stage of the same order: equal orders run in the order added.
    auto at = std::upper_bound(_stages.begin(), _stages.end(), order,
                               [](int o, const std::shared_ptr<Stage>& s) { return o < s->order; });
    _stages.insert(at, std::make_shared<Stage>(Stage{id, order, std::move(stage)}));
    _stagesChanged = true;
    return id;
}

// Marking the entry matters as well as erasing it, since the running copy still holds it until the
// next frame's refresh. An unknown id removes nothing.
void InputSystem::RemoveStage(int id) {
    std::erase_if(_stages, [id](const std::shared_ptr<Stage>& s) {
        if (s->id != id) return false;
        s->removed = true;
        return true;
    });
    _stagesChanged = true;
}

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::current().touches();
    // The negative test must precede the cast to an unsigned index, which would turn -1 into a
    // huge value.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touches.size()) + " touches)");
    }
    return touches[static_cast<std::size_t>(index)];
}

// Returns a copy, so the caller may keep it after the touch list changes.
std::optional<Touch> Input::FindTouch(int fingerId) {
    const Touch* t = InputSystem::current().FindTouch(fingerId);
    return t ? std::optional<Touch>(*t) : std::nullopt;
}

}  // namespace Platform
