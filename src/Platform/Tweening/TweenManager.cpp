/*
 * Holds the list of live tweens of one engine, steps its roots each frame and then sweeps out
 * those killed or taken into a sequence. A killed tween stays listed until that sweep at the end
 * of Tick, so loops can go by index while callbacks append to the list. A second index maps object
 * ids to weak handles; one engine listener, added with the first link, uses it to kill the tweens
 * of a destroyed object. After Shutdown nothing is listed, linked or stepped any more.
 */
#include "Platform/Tweening/TweenManager.h"

#include <algorithm>

#include "Platform/Core/Log.h"

namespace Platform::Tweening {

// _engine is declared before _links, so it is already set when the map's allocator takes the block
// pool from it.
TweenManager::TweenManager()
    : _engine(&Engine::Current()),
      _links(0, std::hash<ObjectId>{}, std::equal_to<ObjectId>{},
             BlockAllocator<LinkEntry>(&_engine->blocks())) {}

// After Shutdown the list is empty and the listener id is 0, so nothing is done twice.
TweenManager::~TweenManager() {
    for (auto& t : _tweens) t->KillNow(false);
    _tweens.clear();
    DropListener();
}

void TweenManager::DropListener() {
    if (_listener != 0) {
        _engine->RemoveDestroyListener(_listener);
        _listener = 0;
    }
}

void TweenManager::Register(const std::shared_ptr<detail::TweenCore>& core) {
    core->manager = this;
    core->ease.ease = core->isSequence() ? Ease::Linear : _defaultEase;
    // The multiplier is odd and the product wraps at 32 bits, so under one _seed the tweens get
    // different seeds until the counter itself wraps. With _seed 0 the first gets 2654435761 and
    // the second 1013904226.
    core->seed = _seed ^ (++_created * 2654435761u);
    if (_shutdown) {
        core->KillNow(false);
        return;
    }
    _tweens.push_back(core);
}

void TweenManager::RegisterLink(const std::shared_ptr<detail::TweenCore>& core) {
    if (_shutdown || !core->link) return;
    if (_listener == 0) {
        _listener = _engine->AddDestroyListener([this](SceneObject& o) { OnObjectDestroyed(o); });
    }
    auto it = _links.find(core->link);
    if (it == _links.end())
        it = _links.emplace(core->link, LinkList(BlockAllocator<Link>(&_engine->blocks()))).first;
    it->second.push_back(core);
}

void TweenManager::OnObjectDestroyed(SceneObject& object) {
    auto it = _links.find(object.instanceId());
    if (it == _links.end()) return;
    // The id is copied and the list moved out before the entry is erased, and all of that before
    // any kill: a callback may link new tweens and so change the map.
    const ObjectId id = it->first;
    LinkList linked = std::move(it->second);
    _links.erase(it);
    for (auto& w : linked) {
        auto core = w.lock();
        // An entry may be stale: its tween gone, killed, inside a sequence, or linked to another
        // object since.
        if (core && !core->killed && !core->parent && core->link == id) core->KillNow(true);
    }
}

void TweenManager::Tick() {
    if (_shutdown) return;
    const FrameTime& time = _engine->time();
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
    // Tweens created by callbacks during this loop wait for the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow (and move) meanwhile, but nothing leaves it before Compact.
        detail::TweenCore* t = _tweens[i].get();
        if (t->killed || t->parent) continue;
        try {
            t->Step(t->unscaled ? unscaled : scaled);
        } catch (...) {
            Log::Exception(std::current_exception(), "tween update");
            t->KillNow(true);
        }
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(_tweens, [this](const std::shared_ptr<detail::TweenCore>& t) {
        if (!t->killed && !t->parent) return false;
        if (t->link) {
            auto it = _links.find(t->link);
            if (it != _links.end()) {
                const ObjectId key = it->first;
                // Sweeps the object's whole list, so one removed tween also clears the stale
                // entries of others.
                std::erase_if(it->second, [key](const std::weak_ptr<detail::TweenCore>& w) {
                    auto c = w.lock();
                    return !c || c->killed || c->parent || c->link != key;
                });
                // The emptied list stays until its object goes: pooled objects are tweened
                // again and again, and a list kept costs no allocation the next time.
            }
        }
        return true;
    });
}

void TweenManager::Shutdown() {
    // Set before the loop, so that a tween registered during it is killed in Register and not
    // appended to the list being walked.
    _shutdown = true;
    for (auto& t : _tweens) t->KillNow(false);
    _tweens.clear();
    _links.clear();
    DropListener();
}

namespace {
template <class Match, class Action>
int ForEachRoot(std::vector<std::shared_ptr<detail::TweenCore>>& list, Match match, Action action) {
    // Only the tweens present now; callbacks may add more meanwhile.
    const std::size_t count = list.size();
    int n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that creates a tween may reallocate the list, and
        // the copy keeps this tween alive through the action.
        std::shared_ptr<detail::TweenCore> t = list[i];
        if (t->killed || t->parent || !match(*t)) continue;
        action(*t);
        ++n;
    }
    return n;
}
}  // namespace

int TweenManager::Kill(const TweenId& id, bool complete) {
    return ForEachRoot(
        _tweens, [&](const detail::TweenCore& t) { return t.id.Matches(id); },
        [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::KillByTarget(ObjectId target, bool complete) {
    // An empty target would otherwise match tweens that have no target either.
    if (!target) return 0;
    return ForEachRoot(
        _tweens, [&](const detail::TweenCore& t) { return t.target == target; },
        [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachRoot(
        _tweens, [](const detail::TweenCore&) { return true; },
        [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const TweenId& id) {
    return ForEachRoot(
        _tweens, [&](const detail::TweenCore& t) { return t.id.Matches(id); },
        [](detail::TweenCore& t) { t.Complete(); });
}

// The count covers each live root with the id, including those paused already.
int TweenManager::Pause(const TweenId& id) {
    return ForEachRoot(
        _tweens, [&](const detail::TweenCore& t) { return t.id.Matches(id); },
        [](detail::TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(const TweenId& id) {
    return ForEachRoot(
        _tweens, [&](const detail::TweenCore& t) { return t.id.Matches(id); },
        [](detail::TweenCore& t) { t.Play(); });
}

bool TweenManager::IsActive(const TweenId& id, bool playingOnly) const {
    if (id.empty()) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->killed || t->parent || !t->id.Matches(id)) return false;
        return !playingOnly || t->IsPlaying();
    });
}

// The list size would be too high between sweeps, as killed tweens and sequence members are still
// in it.
int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& t) { return !t->killed && !t->parent; }));
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    // Negative counts are taken as 0: (-5, 100) makes room for 100.
    const long total = static_cast<long>(std::max(tweeners, 0)) + std::max(sequences, 0);
    if (total > 0 && static_cast<std::size_t>(total) > _tweens.capacity()) {
        _tweens.reserve(static_cast<std::size_t>(total));
    }
}

}  // namespace Platform::Tweening
