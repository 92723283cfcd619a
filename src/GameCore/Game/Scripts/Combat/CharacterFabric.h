#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Pool/IFabric.h"
#include "CoreSdk/Core/Pool/Pool.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Configs/CharacterCollectionConfig.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace GameCore::Game::Scripts::Level {
class GameLevel;
}

namespace GameCore::Game::Scripts::Combat {

// Pools every character kind of its collection (kPoolSize made at once, under the fabric, each
// switched on once there so that no frame of play pays for a character's first activation) and
// serves them by id through the scene's fabrics. The scene-module marker goes on the concrete
// fabrics (WarriorsFabric, EnemyFabric), so that each is keyed by its own class.
template <class T>
class CharacterFabric : public Platform::Component,
                        public CoreSdk::Core::Modules::ISceneInitializer,
                        public CoreSdk::Core::Pool::IFabric<::Game::Characters::Core::Character> {
    PLATFORM_OBJECT(CharacterFabric, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer,
                    CoreSdk::Core::Pool::IFabric<::Game::Characters::Core::Character>)

    using Character = ::Game::Characters::Core::Character;
    using Collection = Characters::Configs::CharacterCollectionConfig;
    static constexpr int kPoolSize = 50;

    CharacterFabric() = default;

    Platform::Ref<Level::GameLevel> level;
    Platform::Ref<CoreSdk::Core::Pool::SceneFabrics> fabrics;
    std::shared_ptr<const Collection> _collection;
    // Instances per kind; editor data for tests and small levels.
    int _poolSize = kPoolSize;

    static void DeclareBinds(Platform::BindTable<CharacterFabric>& t) {
        t.Add(&CharacterFabric::fabrics, "fabrics");
    }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }

    // A repeated id is refused before any pool is made: the fabric is then reported and left
    // unregistered, while the rest of the level initializes (the level data check refuses such
    // data at load already).
    void Initialize() override {
        _pools.clear();
        if (!_collection) return;
        try {
            _collection->Validate();
        } catch (const std::invalid_argument& e) {
            Platform::Log::Error(sceneObject().name() + ": " + e.what());
            return;
        }
        auto& templates = Platform::Engine::Current().templates();
        for (const auto& config : _collection->configs()) {
            if (!config) continue;
            Platform::SceneObject* source = templates.Get(config->characterTemplate().name());
            Character* character = source ? source->GetComponent<Character>() : nullptr;
            if (!character) {
                Platform::Log::Error("character template '" + config->characterTemplate().name() +
                                     "' has no Character on its root; kind '" + config->id() +
                                     "' is not pooled");
                continue;
            }
            auto pool = std::make_unique<CoreSdk::Core::Pool::Pool<Character>>(character, &transform(),
                                                                               _poolSize, false);
            pool->Initialize().ActivateIdle();
            _pools.emplace(config->id(), std::move(pool));
        }
        if (auto* f = fabrics.get()) f->template AddFabric<Character>(*this);
    }

    // The pooled character readied (full health) before it is switched on; null for an id
    // without a pool.
    Character* Get(const std::string& id) override {
        auto it = _pools.find(id);
        if (it == _pools.end()) return nullptr;
        return it->second->Get([](Character& c) {
            if (auto* init =
                    c.sceneObject().GetComponentInChildren<::Game::Characters::Core::InitModule>(true)) {
                init->Init();
            }
        });
    }
    T* Get(const ::Game::Characters::Core::CharacterConfig<>& config) {
        return dynamic_cast<T*>(Get(config.id()));
    }

    void Return(Character* character) override {
        if (!character || !character->alive()) return;
        auto it = _pools.find(character->id());
        if (it != _pools.end()) it->second->Return(character);
    }
    bool Contains(const std::string& id) override { return _pools.count(id) != 0; }

private:
    std::map<std::string, std::unique_ptr<CoreSdk::Core::Pool::Pool<Character>>> _pools;
};

}  // namespace GameCore::Game::Scripts::Combat
