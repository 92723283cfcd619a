#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Platform/Core/BlockPool.h"
#include "Platform/Core/ListenerList.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"

namespace Platform {

// The fixed order of work inside one frame (see docs/ARCHITECTURE.md).
enum class FramePhase {
    Continuations,  // async task continuations and due real-time waits; scene loads advance
    Starts,         // first-frame calls due
    Fixed,          // fixed-step calls (zero or more per frame)
    Update,         // per-frame calls
    Routines,       // frame-stepped routines
    Tweens,         // tweens and delayed calls
    LateUpdate,     // after-frame calls
    Destroy,        // deferred destruction
};

// A service the engine ticks once per frame in its phase. Created on first use through
// Engine::System<T>(); T declares `static constexpr FramePhase kPhase`.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Tick() = 0;
    // Runs before the scenes are torn down at engine shutdown.
    virtual void Shutdown() {}
};

struct EngineSettings {
    double frameDeltaTime = 1.0 / 60.0;
    double fixedDeltaTime = 0.02;
    std::filesystem::path persistentDataPath;  // empty: the user's data directory
};

struct FrameTime {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;
};

// Registered templates: builders addressed by name. The template object of each is built once
// into the template store and stays mutable there (activation flags set on it carry over to
// every later copy).
class Templates {
public:
    void Register(const std::string& name, BuildFunction build);
    bool Has(const std::string& name) const;
    // The template object (built on first request); null for an unknown name.
    SceneObject* Get(const std::string& name);
    void Clear();

private:
    std::map<std::string, std::shared_ptr<const Builder>> _builders;
    std::map<std::string, Ref<SceneObject>> _built;
};

// The headless engine: owns the scenes, drives the frame loop and the lifecycle calls. One is
// current at a time (constructing one makes it current).
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: models and components ask for the current engine at every turn.
    static Engine& Current() {
        if (!s_current) [[unlikely]]
            NoEngine();
        return *s_current;
    }
    static bool HasCurrent() { return s_current != nullptr; }

    // Runs one frame through every phase. Errors of the calls it drives are logged and the frame
    // goes on, but an allocation failure among them is rethrown once the frame is over.
    void Step();
    void StepFrames(int frames);
    // Steps frames until `seconds` of game time have passed.
    void StepSeconds(double seconds);
    // Steps until `done` answers true or `maxFrames` ran; answers whether it became true.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

    const FrameTime& time() const { return _time; }
    void timeScale(float scale) { _time.timeScale = scale; }
    const EngineSettings& settings() const { return _settings; }
    const std::filesystem::path& persistentDataPath() const { return _persistentDataPath; }
    void persistentDataPath(std::filesystem::path p) { _persistentDataPath = std::move(p); }
    FramePhase phase() const { return _phase; }

    SceneManager& scenes() { return *_scenes; }
    // Free lists for what frames make and drop per event (tween cores, subscriptions, messages).
    BlockPool& blocks() { return *_blocks; }
    Templates& templates() { return _templates; }

    template <class T>
    T& System();

    // Copies `source` (a template or a live object made by a builder) by running its builder
    // and applying the source's activation flags and local placements. The copy is placed
    // under `parent` with its local placement as the source's, or as a root of the active
    // scene at the world origin.
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& source, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // Builds a fresh object from a builder function (no template needed).
    SceneObject& Build(const std::string& name, BuildFunction build, SceneObject* parent = nullptr,
                       bool rect = false);

    // Application notifications.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Called for every object of a destroyed hierarchy, before any memory is released.
    using DestroyListener = std::function<void(SceneObject&)>;
    int AddDestroyListener(DestroyListener listener);
    void RemoveDestroyListener(int id);

    // Engine internals used by scene objects and components.
    void QueueStart(Component& c);
    // Adds a started component to the frame lists it declares and is not in yet.
    void ListFrameCalls(Component& c);
    // A listed component may have become due for its frame calls again (switched on, enabled,
    // or a call declared again): the frame lists look at it from their next visit on.
    void WakeFrameCalls(Component& c);
    // A listed component is going: its place in the lists of every engine that listed it is
    // emptied at once (so the frame-call loop never needs its life token), and the lists drop
    // the place after their next visit.
    static void ForgetFrameCalls(const Component& c);
    // A component not started yet changes its declared frame calls from `before` to `now`: the
    // frame lists keep room for every such component (pooled ones included), so that the frame
    // in which one first starts does not grow them.
    void DeclareFrameCalls(FrameCalls before, FrameCalls now);
    void QueueDestroy(Object& o);
    void RunGuarded(const char* where, const std::function<void()>& fn);
    void NotifyDestroyed(SceneObject& o);
    // Destroys at once (scene unloads and shutdown); gameplay code uses Destroy().
    void DestroyImmediate(SceneObject& o);

private:
    [[noreturn]] static void NoEngine();
    inline static Engine* s_current = nullptr;
    // Every engine alive, newest first: a component going forgets its places in each.
    inline static Engine* s_live = nullptr;

    // Components that declared one frame call, in first-frame (Start) order. Destroyed ones read
    // empty and are compacted away after a visit once one went.
    //
    // A level lists its idle pools' components too, switched off for most of the game: a visit
    // skips the places not marked awake. A place is marked whenever its component may have
    // become due (listed, switched on, enabled, the call declared again) and unmarked by a visit
    // that finds it not due, so every due component is marked when the visit comes to it.
    struct FrameList {
        FrameList(FrameCalls listed, unsigned placeSlot) : call(listed), slot(placeSlot) {}
        const FrameCalls call;  // the call this list makes
        const unsigned slot;    // which of a component's places is its place here
        std::vector<Ref<Component>> items;
        std::vector<std::uint64_t> awake;  // one bit per place in `items`
        int visiting = 0;
        bool hasDead = false;
        std::size_t waiting = 0;  // components that declared this call and have not started
        void Declare(bool before, bool now);
        void Started();
        void Append(Component& c);
        // Whether `place` is `c`'s place in this list.
        bool Holds(const Component& c, std::uint32_t place) const;
        void Wake(const Component& c);
        void Forget(const Component& c);
        void Sleep(std::size_t place) { awake[place >> 6] &= ~(std::uint64_t{1} << (place & 63)); }
        void DropDead();
    };
    void RunStarts();
    void RunFrameCalls(FrameList& list, void (Component::*hook)(), const char* where);
    void RunDestroys();
    void TickSystems(FramePhase phase);
    void DestroyComponentNow(Component& c);
    SceneObject& MakeCopy(const SceneObject& source);
    // Every component of the loaded scenes and the survivors, on active objects.
    std::vector<Ref<Component>> LiveComponents();

    // First, so released last: whatever the members drop gives its blocks back before.
    struct BlocksOwner {
        void operator()(BlockPool* pool) const noexcept { pool->ReleaseOwner(); }
    };
    std::unique_ptr<BlockPool, BlocksOwner> _blocks{new BlockPool};
    EngineSettings _settings;
    std::filesystem::path _persistentDataPath;
    FrameTime _time;
    double _fixedAccumulator = 0.0;
    FramePhase _phase = FramePhase::Continuations;
    std::unique_ptr<SceneManager> _scenes;
    Templates _templates;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _startsDue;  // reused: the queue taken at the start of the phase
    FrameList _fixedCalls{FrameCalls::Fixed, 0};
    FrameList _updateCalls{FrameCalls::Update, 1};
    FrameList _lateCalls{FrameCalls::Late, 2};
    std::vector<Ref<Object>> _destroyQueue;
    // A dense number per system type, given on first use: components reach their systems every
    // frame (a world button its tap system), so a lookup is one read, not a search of the list.
    static std::size_t NextSystemSlot();
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    struct SystemEntry {
        std::size_t slot;
        FramePhase phase;
        std::unique_ptr<FrameSystem> system;
    };
    std::vector<SystemEntry> _systems;
    // The systems made so far by slot; null for a type not made (or already destroyed).
    std::vector<FrameSystem*> _systemBySlot;
    // The same systems by phase, in the order made: the frame visits only its phase's.
    std::array<std::vector<FrameSystem*>, static_cast<std::size_t>(FramePhase::Destroy) + 1> _phaseSystems;
    ListenerList<SceneObject&> _destroyListeners{ListenerErrors::Log, "destroy listener"};
    bool _shuttingDown = false;
    Engine* _previous = nullptr;
    Engine* _nextLive = nullptr;
};

template <class T>
T& Engine::System() {
    const std::size_t slot = SystemSlot<T>();
    if (slot < _systemBySlot.size() && _systemBySlot[slot]) return static_cast<T&>(*_systemBySlot[slot]);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    _systems.push_back(SystemEntry{slot, T::kPhase, std::move(sys)});
    if (slot >= _systemBySlot.size()) _systemBySlot.resize(slot + 1, nullptr);
    _systemBySlot[slot] = &ref;
    _phaseSystems[static_cast<std::size_t>(T::kPhase)].push_back(&ref);
    return ref;
}

// Frame time of the current engine.
namespace Time {
inline float deltaTime() {
    return Engine::Current().time().deltaTime;
}
inline float unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
inline double time() {
    return Engine::Current().time().time;
}
inline double unscaledTime() {
    return Engine::Current().time().unscaledTime;
}
inline double realtimeSinceStartup() {
    return Engine::Current().time().realtimeSinceStartup;
}
inline float timeScale() {
    return Engine::Current().time().timeScale;
}
inline long frameCount() {
    return Engine::Current().time().frameCount;
}
inline float fixedDeltaTime() {
    return Engine::Current().time().fixedDeltaTime;
}
}  // namespace Time

// Shortcuts on the current engine.
inline SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(source, parent);
}
inline void Destroy(SceneObject& o) {
    o.Destroy();
}
inline void Destroy(Component& c) {
    c.Destroy();
}

}  // namespace Platform
