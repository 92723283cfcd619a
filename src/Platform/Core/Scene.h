#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/SceneObject.h"

namespace Platform {

// A set of root objects. Objects in a scene that is not live (the staging area where builders
// run, the template store) never get lifecycle calls.
class Scene {
public:
    Scene(std::string name, bool live) : _name(std::move(name)), _live(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool live() const { return _live; }
    bool isLoaded() const { return _loaded; }
    std::size_t rootCount() const { return _roots.size(); }
    std::vector<Ref<SceneObject>> roots() const;
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;

    void AddRoot(std::unique_ptr<SceneObject> root, int index = -1);
    std::unique_ptr<SceneObject> RemoveRoot(SceneObject& root);
    // Switches the scene live: every root gets its activation calls, in root order.
    void GoLive();
    void DestroyAllNow();

    std::string _name;
    bool _live;
    bool _loaded = true;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

enum class LoadSceneMode { Single, Additive };

// An asynchronous scene load. Progress rises to 0.9 over a few frames and stays there until
// activation is allowed; the scene is built and switched on in the frame after that.
class SceneLoadOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void allowSceneActivation(bool v) { _allowActivation = v; }
    const std::string& sceneName() const { return _sceneName; }

private:
    friend class SceneManager;
    std::string _sceneName;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0.f;
    bool _done = false;
    bool _allowActivation = true;
    int _framesLoading = 0;
};

// Registered scenes (by name, each built by a function) and the scenes currently loaded.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;
    static constexpr int kLoadFrames = 3;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) != 0; }

    // Loads at once. Throws std::invalid_argument for an unknown scene.
    Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);

    // The scene new objects go to by default: the first scene loaded singly, or an empty one.
    Scene& activeScene();
    void SetActiveScene(Scene& scene) { _active = &scene; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;
    Scene& survivors() { return *_survivors; }
    // Where builders run and copies are made before they are placed: never live.
    Scene& staging() { return *_staging; }
    Scene& templateStore() { return *_templates; }

    // Advances asynchronous loads; called by the engine at the start of a frame.
    void Tick();
    // Destroys every scene's objects at once (engine shutdown).
    void DestroyEverything();

private:
    Scene& Activate(const std::string& name, LoadSceneMode mode);

    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded, in load order
    std::unique_ptr<Scene> _survivors;
    std::unique_ptr<Scene> _staging;
    std::unique_ptr<Scene> _templates;
    Scene* _active = nullptr;
    std::vector<std::shared_ptr<SceneLoadOperation>> _pending;
};

}  // namespace Platform
