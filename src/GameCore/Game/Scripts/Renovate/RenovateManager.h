#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Renovate {

// A saved renovation level; the looks of its models follow it.
class RenovateManager : public Platform::Component {
    PLATFORM_OBJECT(RenovateManager, Platform::Component)

    static constexpr const char* kLevelKey = "Renovate_Level";

    RenovateManager() { frameCalls(Platform::FrameCalls::None); }
    ~RenovateManager() override;

    // The saved level, 0 when the file holds one below 0.
    int level();
    // Saved level + 1, then onLevelUp.
    void LevelUp();
    // Only raises: a target at or below the level changes nothing.
    void SetLevel(int target);

    // The save file (base: the cross-level default file) and key.
    virtual std::string path() const;
    virtual std::string key() const { return kLevelKey; }

    Marvek::Core::Signals::TheSignal<int> onLevelUp;

private:
    Marvek::Core::Saves::TheSaveProperty<int>& renovateLevel();
    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> _renovateLevel;
};

}  // namespace GameCore::Game::Scripts::Renovate
