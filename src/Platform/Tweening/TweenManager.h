#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/TweenCore.h"

namespace Platform::Tweening {

// Runs every tween, sequence and delayed call of one engine, once per frame in the Tweens
// phase, in creation order (two tweens on one value: the later-created one writes last).
// Obtain it with Engine::System<TweenManager>() or use the Tweens entry points.
//
// Within a frame a tween created before the Tweens phase is first advanced in that phase; one
// created during the phase (in a callback) or later is first advanced the next frame. Nothing
// ever completes inside the call that creates it. Killing and creating tweens from callbacks
// is safe at any point; removed tweens leave the list at the end of the update.
class TweenManager final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Tick() override;
    // Kills every tween without any callback (the scenes are about to be torn down); tweens
    // created afterwards are inert.
    void Shutdown() override;

    // Takes a new tween into the update list (the Tweens entry points do this).
    template <class Core, class... Args>
    std::shared_ptr<Core> Create(Args&&... args) {
        auto core = MakePooled<Core>(&_engine->blocks(), std::forward<Args>(args)...);
        Register(core);
        return core;
    }
    void Register(const std::shared_ptr<detail::TweenCore>& core);
    void RegisterLink(const std::shared_ptr<detail::TweenCore>& core);

    // ---- control over many tweens (roots only: members go with their sequence). Each
    // answers how many tweens it affected.
    int Kill(const TweenId& id, bool complete = false);
    int KillByTarget(ObjectId target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenId& id);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    // Whether a tween with this id is active (running, delayed or paused); with
    // `playingOnly`, only one that is not paused counts.
    bool IsActive(const TweenId& id, bool playingOnly = false) const;
    int activeCount() const;

    // The ease of tweens created from now on without their own (initially out-quad).
    // Sequences and delayed calls are linear.
    Ease defaultEase() const { return _defaultEase; }
    void defaultEase(Ease ease) { _defaultEase = ease; }
    // Room for this many tweens and sequences at once (only reserves; there is no limit).
    void SetCapacity(int tweeners, int sequences);
    // Seeds the numbers shakes draw, for repeatable runs.
    void SeedRandom(std::uint32_t seed) { _seed = seed; }
    // Counts a tween as made without making it: a caller that used to make one and kill it at
    // once leaves every later tween with the seed it had.
    void SkipCreation() { ++_created; }

private:
    void OnObjectDestroyed(SceneObject& object);
    void Compact();
    void DropListener();

    // The tweens linked to each object. The lists and their entries come from the engine's free
    // lists: an object's first linked tween (a pooled character's first hit) takes a block instead
    // of two heap allocations.
    using Link = std::weak_ptr<detail::TweenCore>;
    using LinkList = std::vector<Link, BlockAllocator<Link>>;
    using LinkEntry = std::pair<const ObjectId, LinkList>;
    using LinkMap = std::unordered_map<ObjectId, LinkList, std::hash<ObjectId>, std::equal_to<ObjectId>,
                                       BlockAllocator<LinkEntry>>;

    Engine* _engine;                                          // the owner: outlives this system
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;  // roots, creation order
    LinkMap _links;
    int _listener = 0;
    bool _shutdown = false;
    Ease _defaultEase = Ease::OutQuad;
    std::uint32_t _seed = 0x5eed;
    std::uint32_t _created = 0;
};

}  // namespace Platform::Tweening
