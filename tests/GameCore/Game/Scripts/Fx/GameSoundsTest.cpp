/*
 * Plays the static puff and throw sounds with no level built, then steps one frame.
 */
#include <gtest/gtest.h>

#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/Engine.h"

namespace {

TEST(GameSoundsTest, TheStaticPlaysDoNothingWithoutALevel) {
    Platform::Engine engine;
    Game::Fx::PuffSound::PlayStatic();
    Game::Fx::ThrowSound::PlayStatic();
    engine.Step();
}

}  // namespace
