#pragma once

#include <memory>
#include <vector>

#include "Platform/Core/BlockPool.h"
#include "Platform/Tweening/TweenCore.h"

namespace Platform::Tweening::detail {

// A timeline of member tweens, nested sequences and callbacks. Members are placed when they
// are added (their own start delay folded into their place) and are then moved by the
// sequence alone; the sequence's length is the end of its last-ending member.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(true) {}
    ~SequenceCore() override;

    enum class Place { Append, Join, At };

    // Answers false (with an error on stderr) when the tween cannot become a member: empty,
    // killed, already running or in a sequence, this sequence or one enclosing it, or this
    // sequence has started.
    bool Add(const std::shared_ptr<TweenCore>& member, Place place, double at = 0.0);
    bool AddInterval(double seconds);
    bool AddCallback(double at, Callback callback);

    double LoopDuration() const override { return _duration; }
    std::size_t memberCount() const { return _items.size(); }

protected:
    void Render(int loop, double loopTime) override;
    void RewindSelf() override;
    void KillMembers(bool fireCallbacks) override;
    void ReleaseClosures() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        Callback callback;
        double at = 0.0;
    };

    bool CanChange(const char* what) const;
    double Map(int loop, double loopTime) const;
    void MoveTo(double pos);
    void LetGo();

    // From the engine's free lists: sequences are made per event (a bounce, a throw).
    std::vector<Item, BlockAllocator<Item>> _items{BlockAllocator<Item>(CurrentBlocks())};
    double _duration = 0.0;
    double _joinAt = 0.0;    // where the last placed member (or interval) starts
    double _lastPos = -1.0;  // timeline position last moved to; -1: before the start
    int _renderedLoop = 0;
};

}  // namespace Platform::Tweening::detail
