#pragma once

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

enum class CharacterFxKind { Customer, Enemy, Worker };

// What a character template shows of itself: a model with its idle bob and colour gradient,
// the idle and walking effects (the walk drives the "Speed" animator parameter against
// `maxSpeed`) and, for the fighting kinds, the hit effect with floating damage numbers and the
// death effect. Call after the character's own parts are on the root: the effects bind them
// through the root's local modules container.
void AddCharacterFx(Platform::SceneObject& root, CharacterFxKind kind, float maxSpeed);

// The level's floating damage numbers (a DamageMessagePresenter with its panel pool).
void BuildCharacterFx(const LevelBuildContext& c);

}  // namespace GameCore::Game::Loading::Levels
