/*
 * Keeps a set of sprites and a video out of sight until Show is called. Awake disables the sprites
 * and puts the video on frame 0; Show starts the video and gives each sprite its own fade to full
 * alpha.
 */
#include "GameCore/Game/Scripts/Level/LevelImageView.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Level {

std::vector<Platform::Ref<Platform::SpriteRenderer>> LevelImageView::Sprites() const {
    std::vector<Platform::Ref<Platform::SpriteRenderer>> all{_bg};
    all.insert(all.end(), _graphics.begin(), _graphics.end());
    all.push_back(_overlay);
    return all;
}

void LevelImageView::Awake() {
    for (auto& r : Sprites()) {
        if (auto* s = r.get()) s->enabled(false);
    }
    if (auto* p = _player.get()) p->frame(0);
}

void LevelImageView::Show() {
    if (auto* p = _player.get()) {
        p->Prepare();
        p->Play();
    }
    for (auto& r : Sprites()) {
        Platform::SpriteRenderer* s = r.get();
        if (!s) continue;
        s->enabled(true);
        glm::vec4 c = s->color();
        // Alpha drops to 0 before the fade, which takes it to 1 over 0.35 s; the colour channels
        // stay as they were.
        c.a = 0.f;
        s->color(c);
        // Both tween callbacks hold this Ref and test it, so a destroyed renderer is never
        // touched.
        Platform::Ref<Platform::SpriteRenderer> sprite = r;
        Platform::Tweening::Tweens::FadeColor([sprite] { return sprite ? sprite->color() : glm::vec4(0.f); },
                                              [sprite](const glm::vec4& v) {
                                                  if (auto* target = sprite.get()) target->color(v);
                                              },
                                              1.f, kFadeDuration)
            .SetLink(s->sceneObject());
    }
}

}  // namespace Game::Level
