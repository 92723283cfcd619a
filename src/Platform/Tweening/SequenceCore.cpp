/*
 * Builds a timeline of tweens and callbacks and plays it by moving a position along it. Members
 * are placed before the sequence starts, each with a fixed start time, and the length grows to
 * cover them. Render turns loop and time into a position, first finishing any loops that were
 * passed, and MoveTo brings members to it and fires the callbacks crossed on the way. The last
 * position and last rendered loop are the shared state that decides what has been crossed, so
 * rewinding resets both. User code may kill the sequence during a move, which is why the loops
 * check for it after each step.
 */
#include "Platform/Tweening/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"

namespace Platform::Tweening::detail {

namespace {
// Slack for comparing timeline times, so that rounding does not make a callback or a member's end
// be missed or counted twice.
constexpr double kEpsilon = 1e-7;
// A frame that skips more loops than this replays only the last ones.
constexpr int kMaxLoopReplays = 2;
}  // namespace

SequenceCore::~SequenceCore() {
    LetGo();
}

// A killed sequence refuses changes silently; one that has started or been stepped refuses with an
// error in the log.
bool SequenceCore::CanChange(const char* what) const {
    if (killed) return false;
    if (started || stepped) {
        Log::Error(std::string("tween sequence: cannot ") + what + " after the sequence started");
        return false;
    }
    return true;
}

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& member, Place place, double at) {
    if (!CanChange("add a member")) return false;
    if (!member) {
        Log::Error("tween sequence: cannot add an empty tween handle");
        return false;
    }
    if (member->killed) {
        Log::Error("tween sequence: cannot add a tween that was already killed");
        return false;
    }
    if (member->parent) {
        Log::Error("tween sequence: the tween is already a member of a sequence");
        return false;
    }
    if (member->started || member->stepped) {
        Log::Error("tween sequence: a tween that is already running cannot become a member");
        return false;
    }
    // Walks up through the enclosing sequences as well, since adding an outer one to an inner one
    // would also close a circle.
    for (const TweenCore* p = this; p; p = p->parent) {
        if (p == member.get()) {
            Log::Error("tween sequence: a sequence cannot contain itself");
            return false;
        }
    }
    // An endless member would have no finite end from which to compute the sequence's length.
    if (member->loops < 0) {
        Log::Warning("tween sequence: a member cannot loop forever; it runs once");
        member->loops = 1;
    }
    double start = 0.0;
    switch (place) {
        case Place::Append:
            start = _duration;
            break;
        case Place::Join:
            start = _joinAt;
            break;
        case Place::At:
            start = std::isfinite(at) ? std::max(0.0, at) : 0.0;
            break;
    }
    // The delay is moved into the start time and then cleared so it does not count twice: a place
    // of 2 seconds with a delay of 0.5 starts at 2.5.
    start += member->delay;
    member->delay = 0.f;
    member->delayElapsed = 0.0;
    member->parent = this;
    // Members follow the sequence: their own link and clock no longer apply.
    member->link = {};
    member->linkToken.reset();
    member->unscaled = false;
    member->playing = true;
    _items.push_back(Item{member, nullptr, start});
    _joinAt = start;
    // A member that ends inside the present length does not extend it: in a 3 second sequence, one
    // running from 1 to 2 leaves it at 3.
    _duration = std::max(_duration, start + member->FullDuration());
    return true;
}

bool SequenceCore::AddInterval(double seconds) {
    if (!CanChange("append an interval")) return false;
    // Set before the length grows, so a member joined next starts together with the wait.
    _joinAt = _duration;
    if (std::isfinite(seconds) && seconds > 0.0) _duration += seconds;
    return true;
}

bool SequenceCore::AddCallback(double at, Callback callback) {
    if (!CanChange("add a callback")) return false;
    const double when = std::isfinite(at) ? std::max(0.0, at) : 0.0;
    _items.push_back(Item{nullptr, std::move(callback), when});
    // A callback beyond the end lengthens the sequence so that the timeline reaches it. The join
    // point is left alone.
    _duration = std::max(_duration, when);
    return true;
}

double SequenceCore::Map(int loop, double loopTime) const {
    if (_duration <= 0.0) return 0.0;
    const double f = Fraction(loop, loopTime);
    return f == 1.0 ? _duration : f * _duration;
}

void SequenceCore::Render(int loop, double loopTime) {
    if (loop > _renderedLoop) {
        // Jumping from loop 0 to loop 5 moves the counter to 3, so the ends of loops 3 and 4 are
        // played before loop 5 is shown. Callbacks of the loops skipped do not run.
        if (loop - _renderedLoop > kMaxLoopReplays) _renderedLoop = loop - kMaxLoopReplays;
        while (_renderedLoop < loop) {
            // Finish the loop in progress first, so that its members complete.
            MoveTo(Map(_renderedLoop, _duration));
            if (killed) return;
            ++_renderedLoop;
            // A yoyo loop turns round where the last one ended, so its members stay in place
            // instead of being rewound.
            if (loopType != LoopType::Yoyo) {
                // Restart (incremental sequences restart too: they have no single value).
                for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
                    if (it->tween) it->tween->Rewind();
                    if (killed) return;
                }
                // A position before 0 makes callbacks placed at 0 count as crossed again in the
                // new loop.
                _lastPos = -1.0;
            }
        }
    } else if (loop < _renderedLoop) {
        // Going back to an earlier loop only resets the counter; the loops in between are not
        // replayed.
        _renderedLoop = loop;
    }
    MoveTo(Map(loop, loopTime));
}

// Members are moved in order when the timeline moves forward and in reverse order when it
// moves back, so that of two members on one value the later-placed one has the last word
// going forward. A member that has nothing to change is left alone: a finished member does not
// overwrite a later one that animates the same value.
void SequenceCore::MoveTo(double pos) {
    const double prev = _lastPos;
    // At the end of the timeline each member is sent to its full length, so rounding cannot leave
    // one just short of completion.
    const bool atEnd = pos >= _duration - kEpsilon;
    if (pos >= prev) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Item& item = _items[i];
            if (!item.tween) {
                // The previous position is excluded and the new one included, so touching steps
                // fire a callback once: moving from 1 to 1.5 runs one at 1.5 but not one at 1.
                if (item.at > prev + kEpsilon && item.at <= pos + kEpsilon) {
                    if (!Invoke(item.callback)) return;
                }
                continue;
            }
            TweenCore& m = *item.tween;
            if (pos + kEpsilon < item.at) continue;
            const double full = m.FullDuration();
            double local = std::max(0.0, pos - item.at);
            if (atEnd || local >= full - kEpsilon) local = full;
            // A member already at its full length but not yet completed is still moved, so that it
            // gets to complete.
            if (m.started && m.position == local && (m.completed || local < full)) continue;
            m.Goto(local);
            if (killed) return;
        }
    } else {
        for (std::size_t i = _items.size(); i-- > 0;) {
            Item& item = _items[i];
            if (!item.tween) {
                // The mirror of the forward test: moving back from 1.5 to 1 runs a callback at 1
                // but not one at 1.5.
                if (item.at >= pos - kEpsilon && item.at < prev - kEpsilon) {
                    if (!Invoke(item.callback)) return;
                }
                continue;
            }
            TweenCore& m = *item.tween;
            // A member that never started has changed nothing, so there is nothing to take back.
            if (!m.started) continue;
            const double full = m.FullDuration();
            // A position before the member's start clamps to 0, which returns it to its beginning.
            double local = std::clamp(pos - item.at, 0.0, full);
            if (local <= kEpsilon) local = 0.0;
            if (m.position == local) continue;
            m.Goto(local);
            if (killed) return;
        }
    }
    _lastPos = pos;
}

// Goes from last to first, so where several members animate one value, the earliest placed is
// rewound last and its start value remains.
void SequenceCore::RewindSelf() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
    }
    _lastPos = -1.0;
    _renderedLoop = 0;
}

void SequenceCore::KillMembers(bool fireCallbacks) {
    // The size is read again on each pass, so the loop also ends if the list has been emptied
    // meanwhile.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].tween) _items[i].tween->KillNow(fireCallbacks);
    }
}

void SequenceCore::ReleaseClosures() {
    TweenCore::ReleaseClosures();
    LetGo();
}

// Members are shared and may outlive the sequence, so their plain pointer back to it is cleared
// before they are released. One whose parent is no longer this sequence is left as it is.
void SequenceCore::LetGo() {
    for (auto& item : _items) {
        if (item.tween && item.tween->parent == this) item.tween->parent = nullptr;
    }
    _items.clear();
}

}  // namespace Platform::Tweening::detail
