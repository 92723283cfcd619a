/*
 * Builds a small level for popup tests and records what its popups do as text entries in one
 * shared log. The level root is created switched off and its container does not run by itself, so
 * a test can place popups under the canvas and set their fields before anything initializes. Start
 * then runs the container, switches the level on and steps one frame. Start leaves the log alone,
 * so the entries written during initialization stay there until Take; tests interested only in
 * later events call Take right after it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/DefaultPopup.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Canvas.h"

namespace PopupTest {

using Log = std::vector<std::string>;
// One log for all recording objects, so entries of different popups interleave in the order they
// happened. SetUp empties it, which keeps leftovers of one test out of the next.
inline Log g_log;

// Records its hooks and signals as "<name> <event>".
class LogPopup : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(LogPopup, Marvek::Core::UI::Popups::TypePopup)

    LogPopup() {
        // The tag is read when the signal fires, not while the constructor runs, so the entry
        // carries the name the object has at that moment.
        showStarted.On([this] { g_log.push_back(tag() + " showStarted"); });
        showCompleted.On([this] { g_log.push_back(tag() + " showCompleted"); });
        hideStarted.On([this] { g_log.push_back(tag() + " hideStarted"); });
        hideCompleted.On([this] { g_log.push_back(tag() + " hideCompleted"); });
    }
    std::string tag() const { return sceneObject().name(); }

protected:
    // Hooks and signals of the same moment get different entries, so the log shows which ran
    // first: on a show "OnShowStart" comes before "showStarted".
    void OnInit() override { g_log.push_back(tag() + " OnInit"); }
    void OnShowStart() override { g_log.push_back(tag() + " OnShowStart"); }
    void OnShowComplete() override { g_log.push_back(tag() + " OnShowComplete"); }
    void OnHideStart() override { g_log.push_back(tag() + " OnHideStart"); }
    void OnHideComplete() override { g_log.push_back(tag() + " OnHideComplete"); }
};

// Adds no behaviour. As a type derived from LogPopup it matches a lookup for LogPopup, while plain
// LogPopups do not match a lookup for OtherPopup.
class OtherPopup : public LogPopup {
    PLATFORM_OBJECT(OtherPopup, LogPopup)
};

// Records when it initializes, to place popups among the level's initializers.
class EarlyInitializer : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(EarlyInitializer, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)
    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override { g_log.push_back(sceneObject().name() + " Initialize"); }
};

class LevelInstaller : public CoreSdk::Core::Modules::SceneModulesInstaller {
    PLATFORM_OBJECT(LevelInstaller, CoreSdk::Core::Modules::SceneModulesInstaller)
    std::vector<CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>> GetModules()
        override {
        using Info = CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>;
        // New instances on each call, so no popup registration or pause carries over from one
        // test's level to the next.
        return {Info(std::make_shared<Marvek::Core::UI::Popups::PopupStorage>()),
                Info(std::make_shared<CoreSdk::Core::Pause::PauseManager>())};
    }
};

// A level root (switched off until Start) with its container, the storage and the pause
// manager, under which tests place popups on a screen canvas.
class PopupsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        level = &engine.Build("level", [](Platform::SceneObject& root) {
            root.SetActive(false);
            auto& c = root.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            // The container must wait for Start: popups are added after SetUp, and a run at this
            // point would find none of them below the scope.
            c._autoRun = false;
            c._scope = {Platform::Ref<Platform::Transform>(&root.transform())};
            root.AddComponent<LevelInstaller>();
        });
        canvas = &Platform::SceneObject::CreateChild(*level, "canvas", true);
        canvas->AddComponent<Platform::Canvas>();
    }

    // A popup object: the popup, its content with the body and, optionally, a backdrop.
    template <class P = LogPopup>
    P& MakePopup(const std::string& name, bool overlay = true, Platform::SceneObject* parent = nullptr) {
        auto& o = Platform::SceneObject::CreateChild(parent ? *parent : *canvas, name, true);
        auto& popup = o.AddComponent<P>();
        // The content is a child of its own because hiding switches it off, while the object
        // carrying the popup component stays on and can be shown again.
        auto& content = Platform::SceneObject::CreateChild(o, "content", true);
        if (overlay)
            popup._overlay = Platform::Ref(&Platform::SceneObject::CreateChild(content, "overlay", true)
                                                .AddComponent<Platform::CanvasGroup>());
        popup._content = Platform::Ref(&content);
        popup._graphic = Platform::Ref(
            &Platform::SceneObject::CreateChild(content, "body", true).AddComponent<Platform::CanvasGroup>());
        return popup;
    }

    // Injection and initializers, then the level switched on and its deferred lifecycle run.
    void Start() {
        level->GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        level->SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
    }

    // Dereferences the lookup at once, so it is meant for use after Start has run the installer
    // that provides the modules; the same holds for pause().
    Marvek::Core::UI::Popups::PopupStorage& storage() {
        return *CoreSdk::Core::Modules::Modules::Get<Marvek::Core::UI::Popups::PopupStorage>();
    }
    CoreSdk::Core::Pause::PauseManager& pause() {
        return *CoreSdk::Core::Modules::Modules::Get<CoreSdk::Core::Pause::PauseManager>();
    }
    // The log since the last call.
    static Log Take() { return std::exchange(g_log, {}); }

    Platform::Engine engine;
    Platform::SceneObject* level = nullptr;
    Platform::SceneObject* canvas = nullptr;
};

}  // namespace PopupTest
