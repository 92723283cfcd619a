/*
 * Keeps scenes as owning lists of root objects and takes them from loading to destruction. A load
 * creates a scene that is not live, runs its builder on it, then switches it live, which is when
 * its objects can become active; a single load first destroys the scenes already loaded.
 * Asynchronous loads wait in a queue that Tick advances, and end in the same Activate. Loops that
 * may run callbacks go over the handles from roots(), because a callback can change the root list.
 */
#include "Platform/Core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Core/Engine.h"
#include "Platform/Core/HierarchyVersion.h"

namespace Platform {

Scene::~Scene() = default;

std::vector<Ref<SceneObject>> Scene::roots() const {
    std::vector<Ref<SceneObject>> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.emplace_back(r.get());
    return out;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : _roots) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

// Takes ownership and places the root before the one now at `index`; a negative index or one past
// the end appends. With three roots, 1 makes it the second, while -1 and 3 both make it the last.
void Scene::AddRoot(std::unique_ptr<SceneObject> root, int index) {
    SceneObject& ref = *root;
    ref._parent = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= _roots.size()) {
        _roots.push_back(std::move(root));
    } else {
        _roots.insert(_roots.begin() + index, std::move(root));
    }
    HierarchyVersion::BumpStructure();
    // The scene must be set first: RefreshActivation reads its live flag to decide whether a root
    // is active.
    ref.SetSceneRecursive(this);
    ref.RefreshActivation();
}

// Passes ownership to the caller, so dropping the result destroys the object. Answers null when
// `root` is not a root of this scene.
std::unique_ptr<SceneObject> Scene::RemoveRoot(SceneObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void Scene::GoLive() {
    // Set before the loop, since each root's refresh reads it.
    _live = true;
    for (auto& r : roots()) {
        if (SceneObject* o = r.get()) o->RefreshActivation();
    }
}

void Scene::DestroyAllNow() {
    auto& engine = Engine::Current();
    for (auto& r : roots()) {
        if (SceneObject* o = r.get()) engine.DestroyImmediate(*o);
    }
    _loaded = false;
}

SceneManager::SceneManager()
    : _survivors(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      _staging(std::make_unique<Scene>("<staging>", false)),
      _templates(std::make_unique<Scene>("<templates>", false)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

Scene& SceneManager::activeScene() {
    if (!_active) {
        _scenes.push_back(std::make_unique<Scene>("Untitled", true));
        _active = _scenes.back().get();
    }
    return *_active;
}

// The same name can be loaded more than once additively; the earliest loaded one wins. The staging
// and template scenes are not searched.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : _scenes) {
        if (s->name() == name) return s.get();
    }
    if (_survivors->name() == name) return _survivors.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) out.push_back(s.get());
    return out;
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) throw std::invalid_argument("unknown scene '" + name + "'");
    return Activate(name, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                                 LoadSceneMode mode) {
    if (!IsRegistered(name)) throw std::invalid_argument("unknown scene '" + name + "'");
    auto op = std::make_shared<SceneLoadOperation>();
    op->_sceneName = name;
    op->_mode = mode;
    _pending.push_back(op);
    return op;
}

Scene& SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // The list is emptied before anything is destroyed, so code that runs during the
        // destruction no longer finds the old scenes through the manager, nor an active scene
        // about to go.
        auto old = std::move(_scenes);
        _scenes.clear();
        _active = nullptr;
        for (auto& s : old) s->DestroyAllNow();
    }
    _scenes.push_back(std::make_unique<Scene>(name, false));
    Scene& scene = *_scenes.back();
    _builders.at(name)(scene);
    if (mode == LoadSceneMode::Single || !_active) _active = &scene;
    scene.GoLive();
    return scene;
}

void SceneManager::Tick() {
    // Loads complete in request order; one waiting for activation holds back the later ones.
    while (!_pending.empty()) {
        // A copy of the shared pointer, which keeps the operation alive after it leaves the queue
        // below.
        auto op = _pending.front();
        if (op->_progress < 0.9f) {
            ++op->_framesLoading;
            // Progress grows by 0.9 / kLoadFrames a call (0.3 after the first) and is capped at
            // 0.9. The call that reaches the cap goes straight on to the activation check.
            op->_progress = std::min(0.9f, 0.9f * static_cast<float>(op->_framesLoading) / kLoadFrames);
            if (op->_progress < 0.9f) return;
        }
        if (!op->_allowActivation) return;
        // Removed before activating, because the builder and callbacks may queue further loads
        // meanwhile.
        _pending.erase(_pending.begin());
        Activate(op->_sceneName, op->_mode);
        op->_progress = 1.f;
        op->_done = true;
        return;  // one activation per frame
    }
}

void SceneManager::DestroyEverything() {
    // Queued loads are dropped first, so none can complete later; their operations never report
    // done.
    _pending.clear();
    auto& engine = Engine::Current();
    for (auto& s : _scenes) s->DestroyAllNow();
    for (auto& r : _survivors->roots()) {
        if (SceneObject* o = r.get()) engine.DestroyImmediate(*o);
    }
    for (auto& r : _staging->roots()) {
        if (SceneObject* o = r.get()) engine.DestroyImmediate(*o);
    }
    for (auto& r : _templates->roots()) {
        if (SceneObject* o = r.get()) engine.DestroyImmediate(*o);
    }
    _scenes.clear();
    _active = nullptr;
}

}  // namespace Platform
