/*
 * Groups a background, a list of graphics and an overlay with a video player, so that hiding and
 * fading can treat the sprites as one list.
 */
#pragma once

#include <vector>

#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Component.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Rendering/VideoPlayer.h"

namespace Game::Level {

// A level's intro picture: hidden and rewound when created; Show plays the video and fades the
// sprites in.
class LevelImageView : public Platform::Component {
    PLATFORM_OBJECT(LevelImageView, Platform::Component)

    static constexpr float kFadeDuration = 0.35f;

    Platform::Ref<Platform::Transform> _pixels;
    // Optional: Awake and Show skip the video when this is not set.
    Platform::Ref<Platform::VideoPlayer> _player;
    Platform::Ref<Platform::SpriteRenderer> _bg;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> _graphics;
    Platform::Ref<Platform::SpriteRenderer> _overlay;

    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    static void DeclareBinds(Platform::BindTable<LevelImageView>& t) {
        t.Add(&LevelImageView::level, "level");
    }

    void Show();

protected:
    void Awake() override;

private:
    // Background first, then the graphics in their own order, then the overlay. Entries may be
    // empty, so callers check each one.
    std::vector<Platform::Ref<Platform::SpriteRenderer>> Sprites() const;
};

}  // namespace Game::Level
