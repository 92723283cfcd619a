#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "GameCore/Game/Scripts/Characters/CharacterConfig.h"
#include "Platform/Assets/DataAsset.h"

namespace GameCore::Game::Scripts::Combat::Characters::Configs {

// The character kinds one fabric pools. Ids must be unique: a repeat is reported when the
// collection is loaded.
class CharacterCollectionConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(CharacterCollectionConfig, Platform::DataAsset)

    using ConfigPtr = std::shared_ptr<const ::Game::Characters::Core::CharacterConfig<>>;

    std::vector<ConfigPtr> _configs;
    const std::vector<ConfigPtr>& configs() const { return _configs; }

    // Throws std::invalid_argument naming the first id that appears twice.
    void Validate() const;
};

}  // namespace GameCore::Game::Scripts::Combat::Characters::Configs
