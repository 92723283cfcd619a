#include "Platform/Core/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <stdexcept>

#include "Platform/Core/Log.h"

namespace Platform {

namespace {
// A variable that is set but empty counts as unset and falls through to the next choice.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "shoplanes";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "shoplanes";
    }
    return std::filesystem::current_path() / "shoplanes-data";
}

// Copies transform, rect and active state only. Component fields come from the build function, so
// changes made to them on the source at run time are not carried over.
void CopyState(const SceneObject& from, SceneObject& to) {
    to.transform().localPosition(from.transform().localPosition());
    to.transform().localRotation(from.transform().localRotation());
    to.transform().localScale(from.transform().localScale());
    if (auto* fr = from.rectTransform()) {
        if (auto* tr = to.rectTransform()) {
            tr->anchorMin(fr->anchorMin());
            tr->anchorMax(fr->anchorMax());
            tr->pivot(fr->pivot());
            tr->sizeDelta(fr->sizeDelta());
            // Written again after anchors, pivot and size, so the source's position stands
            // whatever those setters did to it.
            tr->localPosition(fr->localPosition());
        }
    }
    to.SetActive(from.activeSelf());
    const std::size_t n = std::min(from.childCount(), to.childCount());
    for (std::size_t i = 0; i < n; ++i) {
        // Children pair up by index and must share a name; a mismatch skips that whole subtree.
        // With source children A, B, C and copy children A, C, only A is copied: B does not match
        // C, and the third is never reached.
        if (from.GetChild(i).name() == to.GetChild(i).name()) CopyState(from.GetChild(i), to.GetChild(i));
    }
}
}  // namespace

// ---- Templates ----

void Templates::Register(const std::string& name, BuildFunction build) {
    // Objects built earlier keep the old builder through their shared pointer, so copies of them
    // still use the old function. Dropping the built entry makes the next Get build anew.
    _builders[name] = std::make_shared<const Builder>(Builder{name, std::move(build)});
    _built.erase(name);
}

bool Templates::Has(const std::string& name) const {
    return _builders.count(name) != 0;
}

SceneObject* Templates::Get(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) return nullptr;
    // Indexing adds an empty reference for a name not built yet; that case and a destroyed
    // template both lead to a fresh build.
    if (SceneObject* built = _built[name].get()) return built;
    auto& store = Engine::Current().scenes().templateStore();
    SceneObject& obj = SceneObject::Create(name, &store);
    obj.builder(it->second);
    it->second->build(obj);
    _built[name] = Ref<SceneObject>(obj);
    return &obj;
}

void Templates::Clear() {
    _builders.clear();
    _built.clear();
}

// ---- Engine ----

Engine::Engine(EngineSettings settings)
    : _settings(std::move(settings)), _scenes(std::make_unique<SceneManager>()), _previous(s_current) {
    _persistentDataPath =
        _settings.persistentDataPath.empty() ? DefaultDataPath() : _settings.persistentDataPath;
    _time.fixedDeltaTime = static_cast<float>(_settings.fixedDeltaTime);
    s_current = this;
    _nextLive = s_live;
    s_live = this;
}

Engine::~Engine() {
    _shuttingDown = true;
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) it->system->Shutdown();
    _scenes->DestroyEverything();
    _startQueue.clear();
    _startsDue.clear();
    for (FrameList* l : {&_fixedCalls, &_updateCalls, &_lateCalls}) {
        l->items.clear();
        l->awake.clear();
    }
    _destroyQueue.clear();
    for (auto& systems : _phaseSystems) systems.clear();
    // A slot forgets its system before the system goes.
    while (!_systems.empty()) {
        _systemBySlot[_systems.back().slot] = nullptr;
        _systems.pop_back();
    }
    _scenes.reset();
    s_current = _previous;
    for (Engine** e = &s_live; *e; e = &(*e)->_nextLive) {
        if (*e == this) {
            *e = _nextLive;
            break;
        }
    }
}

void Engine::NoEngine() {
    throw std::logic_error("no engine is running");
}

std::size_t Engine::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

BlockPool* CurrentBlocks() {
    return Engine::HasCurrent() ? &Engine::Current().blocks() : nullptr;
}

void Engine::Step() {
    const double dt = _settings.frameDeltaTime;
    ++_time.frameCount;
    _time.unscaledDeltaTime = static_cast<float>(dt);
    _time.deltaTime = static_cast<float>(dt * _time.timeScale);
    _time.time += _time.deltaTime;
    _time.unscaledTime += dt;
    _time.realtimeSinceStartup += dt;

    _phase = FramePhase::Continuations;
    RunGuarded("scene load", [this] { _scenes->Tick(); });
    TickSystems(FramePhase::Continuations);

    _phase = FramePhase::Starts;
    RunStarts();
    TickSystems(FramePhase::Starts);

    _phase = FramePhase::Fixed;
    _fixedAccumulator += _time.deltaTime;
    while (_fixedAccumulator >= _settings.fixedDeltaTime) {
        _fixedAccumulator -= _settings.fixedDeltaTime;
        RunFrameCalls(_fixedCalls, &Component::FixedUpdate, "FixedUpdate");
        TickSystems(FramePhase::Fixed);
    }

    _phase = FramePhase::Update;
    RunFrameCalls(_updateCalls, &Component::Update, "Update");
    TickSystems(FramePhase::Update);

    _phase = FramePhase::Routines;
    TickSystems(FramePhase::Routines);

    _phase = FramePhase::Tweens;
    TickSystems(FramePhase::Tweens);

    _phase = FramePhase::LateUpdate;
    RunFrameCalls(_lateCalls, &Component::LateUpdate, "LateUpdate");
    TickSystems(FramePhase::LateUpdate);

    _phase = FramePhase::Destroy;
    RunDestroys();
    TickSystems(FramePhase::Destroy);
    _phase = FramePhase::Continuations;
    // Out of memory is no error to play on: the frame that met it ends the run.
    Log::RethrowFatal();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // The margin treats a sum that rounding left up to 1e-9 short as reached, instead of running
    // another frame.
    const double end = _time.time + seconds - 1e-9;
    while (_time.time < end) Step();
}

bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each step, so one that already holds costs no frame; a limit
    // of 3 allows three steps and four tests.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void Engine::TickSystems(FramePhase phase) {
    // By index and reading the size each time: a system made during the visit is ticked too.
    const std::vector<FrameSystem*>& systems = _phaseSystems[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < systems.size(); ++i) {
        try {
            systems[i]->Tick();
        } catch (...) {
            Log::Exception(std::current_exception(), "frame system");
        }
    }
}

void Engine::RunGuarded(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Log::Exception(std::current_exception(), where);
    }
}

void Engine::QueueStart(Component& c) {
    _startQueue.emplace_back(&c);
}

void Engine::QueueDestroy(Object& o) {
    _destroyQueue.emplace_back(&o);
}

void Engine::RunStarts() {
    // Starts queued by a Start wait for the next frame.
    std::swap(_startQueue, _startsDue);
    for (auto& r : _startsDue) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared before the checks below, so a component skipped for being inactive can be queued
        // again later.
        c->_startQueued = false;
        if (c->_started || !c->isActiveAndEnabled()) continue;
        // Set before Start runs, so a frameCalls change made inside Start reaches the lists at
        // once, and a Start that throws is not repeated.
        c->_started = true;
        ListFrameCalls(*c);
        RunGuarded("Start", [c] { c->Start(); });
    }
    _startsDue.clear();
}

void Engine::ListFrameCalls(Component& c) {
    const FrameCalls missing = c._frameCalls & ~c._listed;
    const bool first = c._listed == FrameCalls::None;
    auto list = [&](FrameList& l) {
        if (!Has(missing, l.call)) return;
        l.Append(c);
        if (first) l.Started();
    };
    list(_fixedCalls);
    list(_updateCalls);
    list(_lateCalls);
    c._listed = c._listed | missing;
}

void Engine::WakeFrameCalls(Component& c) {
    _fixedCalls.Wake(c);
    _updateCalls.Wake(c);
    _lateCalls.Wake(c);
}

void Engine::ForgetFrameCalls(const Component& c) {
    for (Engine* e = s_live; e; e = e->_nextLive) {
        e->_fixedCalls.Forget(c);
        e->_updateCalls.Forget(c);
        e->_lateCalls.Forget(c);
    }
}

void Engine::FrameList::Append(Component& c) {
    const std::size_t place = items.size();
    items.emplace_back(&c);
    if ((place >> 6) >= awake.size()) awake.push_back(0);
    awake[place >> 6] |= std::uint64_t{1} << (place & 63);
    c._frameSlots[slot] = static_cast<std::uint32_t>(place);
}

bool Engine::FrameList::Holds(const Component& c, std::uint32_t place) const {
    // A component's place is checked before it is used: under another engine the same place is
    // no place of this list, or holds another component.
    return Has(c._listed, call) && place < items.size() && items[place].raw() == &c;
}

void Engine::FrameList::Wake(const Component& c) {
    const std::uint32_t place = c._frameSlots[slot];
    if (Holds(c, place)) awake[place >> 6] |= std::uint64_t{1} << (place & 63);
}

void Engine::FrameList::Forget(const Component& c) {
    const std::uint32_t place = c._frameSlots[slot];
    if (!Holds(c, place)) return;
    items[place].Reset();
    hasDead = true;
}

void Engine::FrameList::DropDead() {
    // In place and in order; each survivor keeps its mark and learns its new place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Component* c = items[i].get();
        if (!c) continue;
        const bool wasAwake = (awake[i >> 6] >> (i & 63)) & 1u;
        if (kept != i) items[kept] = std::move(items[i]);
        c->_frameSlots[slot] = static_cast<std::uint32_t>(kept);
        const std::uint64_t bit = std::uint64_t{1} << (kept & 63);
        awake[kept >> 6] = wasAwake ? (awake[kept >> 6] | bit) : (awake[kept >> 6] & ~bit);
        ++kept;
    }
    items.resize(kept);
    awake.resize((kept + 63) >> 6);
    if (kept & 63) awake.back() &= (std::uint64_t{1} << (kept & 63)) - 1;
    hasDead = false;
}

void Engine::DeclareFrameCalls(FrameCalls before, FrameCalls now) {
    if (_shuttingDown) return;
    _fixedCalls.Declare(Has(before, FrameCalls::Fixed), Has(now, FrameCalls::Fixed));
    _updateCalls.Declare(Has(before, FrameCalls::Update), Has(now, FrameCalls::Update));
    _lateCalls.Declare(Has(before, FrameCalls::Late), Has(now, FrameCalls::Late));
}

void Engine::FrameList::Declare(bool before, bool now) {
    if (before == now) return;
    if (!now) {
        if (waiting > 0) --waiting;
        return;
    }
    ++waiting;
    // Doubling, so that a level declaring thousands reserves a few times only.
    const std::size_t need = items.size() + waiting;
    if (need > items.capacity()) items.reserve(std::max(need, 2 * items.capacity()));
    awake.reserve((items.capacity() + 63) >> 6);
}

void Engine::FrameList::Started() {
    if (waiting > 0) --waiting;
}

void Engine::RunFrameCalls(FrameList& list, void (Component::*hook)(), const char* where) {
    const FrameCalls call = list.call;
    ++list.visiting;
    // A place is emptied when its component goes (ForgetFrameCalls, before its memory is
    // released), so a component found in its place is still there to read: the loop reads no
    // life token. With thousands of listed components each one's fields and object are cache
    // misses in a row: the lines of those a few places ahead are fetched early.
    constexpr std::size_t kNear = 4;
    constexpr std::size_t kFar = 2 * kNear;
    // A short list (a level's few dozen listed components) stays in the cache from one frame to
    // the next: its fetches ahead would be a third of the loop's work for nothing.
    constexpr std::size_t kFetchAheadFrom = 128;
    const bool fetchAhead = list.items.size() >= kFetchAheadFrom;
    const auto visit = [&](std::size_t i) {
        if (fetchAhead && i + kFar < list.items.size()) {
            if (const char* bytes = reinterpret_cast<const char*>(list.items[i + kFar].raw())) {
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + 64);  // a component's own fields follow the base's
            }
        }
        if (fetchAhead && i + kNear < list.items.size()) {
            if (const Component* near = list.items[i + kNear].raw())
                __builtin_prefetch(&near->_object->_activeInHierarchy);
        }
        Component* c = list.items[i].raw();
        if (!c) {
            list.hasDead = true;
            list.Sleep(i);
            return;
        }
        // A component that took the call back stays listed, asleep, in case it declares it again.
        // isActiveAndEnabled, inline: this runs for every awake component in every frame.
        if (!Has(c->_frameCalls, call) || c->_destroyed || !c->_enabled || !c->_object->activeInHierarchy()) {
            list.Sleep(i);
            return;
        }
        try {
            (c->*hook)();
        } catch (...) {
            Log::Exception(std::current_exception(), where);
        }
    };
    // Place by place, reading the size and each word of marks again after every call: a component
    // listed or woken during the visit is visited too when its place is still ahead, and one woken
    // behind waits for the next visit.
    for (std::size_t word = 0; word < list.awake.size(); ++word) {
        if (list.awake[word] == ~std::uint64_t{0}) {
            // All 64 awake (a crowd in play): read in a row, cheaper than finding each mark. A
            // place put to sleep meanwhile is visited all the same; the check above tells.
            const std::size_t end = (word + 1) << 6;
            for (std::size_t i = word << 6; i < end && i < list.items.size(); ++i) visit(i);
            continue;
        }
        std::uint64_t passed = 0;
        while (const std::uint64_t bits = list.awake[word] & ~passed) {
            passed |= bits ^ (bits - 1);  // the lowest mark and every place below it
            const std::size_t i = (word << 6) + static_cast<std::size_t>(std::countr_zero(bits));
            if (i >= list.items.size()) break;
            visit(i);
        }
    }
    --list.visiting;
    if (list.hasDead && list.visiting == 0) list.DropDead();
}

void Engine::RunDestroys() {
    while (!_destroyQueue.empty()) {
        // The batch is taken out first, so hooks can queue more destruction without disturbing the
        // loop; the outer loop handles those additions in the same frame.
        auto due = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& r : due) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                DestroyImmediate(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

namespace {
void PreOrder(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) PreOrder(o.GetChild(i), out);
}
}  // namespace

void Engine::DestroyImmediate(SceneObject& o) {
    if (!o.alive()) return;
    Ref<SceneObject> self(&o);
    o._dying = true;
    o.RefreshActivation();  // switch-off calls for the whole hierarchy
    if (!self) return;
    std::vector<Ref<SceneObject>> all;
    PreOrder(o, all);
    for (auto& r : all) {
        if (SceneObject* so = r.get()) NotifyDestroyed(*so);
    }
    // Each object's components as they are before its first OnDestroy, in one list reused for
    // all of them (a level's teardown visits thousands of objects).
    std::vector<Component*> components;
    for (auto& r : all) {
        SceneObject* so = r.get();
        if (!so) continue;
        components.clear();
        for (const auto& c : so->_components) {
            if (!c->_destroyed) components.push_back(c.get());
        }
        for (Component* c : components) {
            if (c->_awoken) RunGuarded("OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    for (auto& r : all) {
        SceneObject* so = r.get();
        if (!so) continue;
        for (auto& c : so->_components) {
            c->_destroyed = true;
            c->MarkDead();
        }
        so->MarkDead();
    }
    std::unique_ptr<SceneObject> owned = o.DetachSelf();
    owned.reset();
}

// Follows the same order for a single component: OnDisable only if OnEnable was delivered,
// OnDestroy only if Awake ran, then marking and removal from the owner's list.
void Engine::DestroyComponentNow(Component& c) {
    if (!c.alive() || c._destroyed) return;
    if (c._enableDelivered) {
        c._enableDelivered = false;
        RunGuarded("OnDisable", [&c] { c.OnDisable(); });
    }
    if (c._awoken) RunGuarded("OnDestroy", [&c] { c.OnDestroy(); });
    c._destroyed = true;
    c.MarkDead();
    SceneObject& owner = *c._object;
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::NotifyDestroyed(SceneObject& o) {
    _destroyListeners.Invoke(o);
}

int Engine::AddDestroyListener(DestroyListener listener) {
    return _destroyListeners.Add(std::move(listener));
}

void Engine::RemoveDestroyListener(int id) {
    _destroyListeners.Remove(id);
}

SceneObject& Engine::Build(const std::string& name, BuildFunction build, SceneObject* parent, bool rect) {
    SceneObject& obj = SceneObject::Create(name, &_scenes->staging(), rect);
    // The builder is attached before it runs and stays with the object, which is what lets
    // MakeCopy repeat the build later.
    obj.builder(std::make_shared<const Builder>(Builder{name, std::move(build)}));
    obj.builder()->build(obj);
    if (parent) {
        obj.SetParent(parent, false);
    } else {
        obj.PlaceInScene(_scenes->activeScene());
    }
    return obj;
}

// Runs the source's build function again, then lays the source's current state over the result.
// The copy stays in staging until the caller places it, and a source without a builder throws.
SceneObject& Engine::MakeCopy(const SceneObject& source) {
    const auto& builder = source.builder();
    if (!builder) {
        throw std::logic_error("'" + source.name() + "' was not made by a builder and cannot be copied");
    }
    SceneObject& copy =
        SceneObject::Create(source.name(), &_scenes->staging(), source.rectTransform() != nullptr);
    copy.builder(builder);
    builder->build(copy);
    CopyState(source, copy);
    return copy;
}

SceneObject& Engine::Instantiate(const SceneObject& source, SceneObject* parent) {
    SceneObject& copy = MakeCopy(source);
    if (parent) {
        copy.SetParent(parent, false);
    } else {
        copy.PlaceInScene(_scenes->activeScene());
    }
    return copy;
}

SceneObject& Engine::Instantiate(const SceneObject& source, const glm::vec3& position,
                                 const glm::quat& rotation, SceneObject* parent) {
    SceneObject& copy = MakeCopy(source);
    // The pose is set before parenting, and SetParent gets true here where the other overload
    // passes false.
    copy.transform().position(position);
    copy.transform().rotation(rotation);
    if (parent) {
        copy.SetParent(parent, true);
    } else {
        copy.PlaceInScene(_scenes->activeScene());
    }
    return copy;
}

// Gathers references up front, so a pause or quit hook may destroy components or change scenes
// during delivery; callers skip entries that have become null.
std::vector<Ref<Component>> Engine::LiveComponents() {
    std::vector<Ref<Component>> all;
    auto collect = [&all](Scene& s) {
        for (auto& r : s.roots()) {
            if (SceneObject* o = r.get()) {
                for (Component* c : o->GetComponentsInChildren<Component>(false)) all.emplace_back(c);
            }
        }
    };
    for (Scene* s : _scenes->loadedScenes()) collect(*s);
    collect(_scenes->survivors());
    return all;
}

void Engine::SendApplicationPause(bool paused) {
    for (auto& r : LiveComponents()) {
        if (Component* c = r.get())
            RunGuarded("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::SendApplicationQuit() {
    for (auto& r : LiveComponents()) {
        if (Component* c = r.get()) RunGuarded("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace Platform
