#pragma once

#include "Platform/Tweening/SequenceCore.h"
#include "Platform/Tweening/Tween.h"

namespace Platform::Tweening {

// A handle to a sequence: a timeline of tweens, nested sequences, intervals and callbacks,
// built before it first runs (the manager's next update). Its length is that of its
// last-ending member; an empty sequence completes on its first update. Members run on the
// sequence's clock (scaled or unscaled, paused with it) and under its ease. A tween joins
// only while it has not run yet: add it in the call that created it.
//
// Placement: every member's own start delay is added to the place it is given.
//  - Append: at the end of the sequence so far.
//  - Join: where the member placed last (or the last interval) starts.
//  - Insert: at a given time.
// Callbacks do not move the join point.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenHandle<Sequence>(std::move(core)) {}

    Sequence& Append(const Tween& tween) { return Add(tween, detail::SequenceCore::Place::Append, 0.0); }
    Sequence& Join(const Tween& tween) { return Add(tween, detail::SequenceCore::Place::Join, 0.0); }
    Sequence& Insert(float atSeconds, const Tween& tween) {
        return Add(tween, detail::SequenceCore::Place::At, atSeconds);
    }
    // Lengthens the sequence by a wait; a member joined next starts where the wait starts.
    Sequence& AppendInterval(float seconds) {
        if (auto* s = seq()) s->AddInterval(seconds);
        return *this;
    }
    Sequence& AppendCallback(Callback callback) {
        if (auto* s = seq()) s->AddCallback(s->LoopDuration(), std::move(callback));
        return *this;
    }
    Sequence& InsertCallback(float atSeconds, Callback callback) {
        if (auto* s = seq()) s->AddCallback(atSeconds, std::move(callback));
        return *this;
    }

    std::size_t memberCount() const {
        auto* s = seq();
        return s ? s->memberCount() : 0;
    }

private:
    detail::SequenceCore* seq() const { return static_cast<detail::SequenceCore*>(_core.get()); }
    Sequence& Add(const Tween& tween, detail::SequenceCore::Place place, double at) {
        if (auto* s = seq()) s->Add(tween.core(), place, at);
        return *this;
    }
};

}  // namespace Platform::Tweening
