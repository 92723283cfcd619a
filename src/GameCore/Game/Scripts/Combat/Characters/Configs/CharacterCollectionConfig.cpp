/*
 * Checks a character collection for repeated ids, stopping at the first one found.
 */
#include "GameCore/Game/Scripts/Combat/Characters/Configs/CharacterCollectionConfig.h"

#include <set>
#include <stdexcept>
#include <string>

namespace GameCore::Game::Scripts::Combat::Characters::Configs {

void CharacterCollectionConfig::Validate() const {
    std::set<std::string, std::less<>> seen;
    for (const ConfigPtr& config : _configs) {
        if (!config) continue;
        // insert returns false in second when the id is already in the set, so the later of two
        // equal ids throws. Null entries were skipped above and never count as repeats.
        if (!seen.insert(config->id()).second) {
            throw std::invalid_argument("character id '" + config->id() +
                                        "' appears twice in one collection");
        }
    }
}

}  // namespace GameCore::Game::Scripts::Combat::Characters::Configs
