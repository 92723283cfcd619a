/*
 * Makes plain UI objects and centred labels for the builders, so that size and position are set in
 * one place.
 */
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace GameCore::Game::Loading::Levels {

using Platform::SceneObject;

SceneObject& UiChild(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    // The last argument asks for a UI object, since size and position are set through its rect
    // transform.
    SceneObject& o = SceneObject::CreateChild(parent, name, true);
    o.rectTransform()->sizeDelta(size);
    o.rectTransform()->anchoredPosition(position);
    return o;
}

Platform::Label& LabelChild(SceneObject& parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size) {
    auto& label = UiChild(parent, name, position, size).AddComponent<Platform::Label>();
    label.alignment(Platform::TextAlignment::Center);
    return label;
}

}  // namespace GameCore::Game::Loading::Levels
