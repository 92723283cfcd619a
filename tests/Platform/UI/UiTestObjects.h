#pragma once

#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"

// Small UI trees for the UI and input tests. Positions are anchored positions from the parent's
// centre; on the default 1080x1920 overlay canvas the screen centre is (540, 960).
namespace UiTest {

inline Platform::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& o = Platform::SceneObject::Create(name, nullptr, true);
    o.AddComponent<Platform::Canvas>().sortingOrder(sortingOrder);
    return o;
}

inline Platform::SceneObject& MakePanel(Platform::SceneObject& parent, const std::string& name,
                                        glm::vec2 position = {0.f, 0.f}, glm::vec2 size = {200.f, 100.f}) {
    auto& o = Platform::SceneObject::CreateChild(parent, name, true);
    o.rectTransform()->sizeDelta(size);
    o.rectTransform()->anchoredPosition(position);
    o.AddComponent<Platform::Image>();
    return o;
}

// A panel with a button that counts its clicks into `clicks`.
inline Platform::Button& MakeButton(Platform::SceneObject& parent, const std::string& name, int& clicks,
                                    glm::vec2 position = {0.f, 0.f}, glm::vec2 size = {200.f, 100.f}) {
    auto& b = MakePanel(parent, name, position, size).AddComponent<Platform::Button>();
    b.onClick().Add([&clicks] { ++clicks; });
    return b;
}

}  // namespace UiTest
