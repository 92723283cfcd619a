#include "GameCore/Game/Loading/Levels/WavePerksBuilder.h"

#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkGiver.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkProgressSlider.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Waves = Scripts::Combat::Waves;

SceneObject& UiChild(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = SceneObject::CreateChild(parent, name, true);
    o.rectTransform()->sizeDelta(size);
    o.rectTransform()->anchoredPosition(position);
    return o;
}

// The list as authored; anything that is not a list of whole numbers reads as empty, which the
// data rule then refuses.
std::vector<int> LevelCost(const nlohmann::json& section) {
    const auto it = section.find("levelCost");
    if (it == section.end() || !it->is_array()) return {};
    std::vector<int> cost;
    for (const nlohmann::json& entry : *it) {
        if (!entry.is_number_integer()) return {};
        cost.push_back(entry.get<int>());
    }
    return cost;
}

}  // namespace

void BuildWavePerks(const LevelBuildContext& c) {
    auto& giver = SceneObject::CreateChild(c.level, "WavePerkGiver").AddComponent<Waves::WavePerkGiver>();
    giver._levelCost = LevelCost(c.Section("wavePerks"));

    SceneObject& hud = SceneObject::CreateChild(c.level, "WavePerkHud", true);
    hud.AddComponent<Platform::Canvas>();
    SceneObject& sliderObject = UiChild(hud, "WavePerkProgress", {0.f, 620.f}, {400.f, 40.f});
    auto& progress = sliderObject.AddComponent<Waves::WavePerkProgressSlider>();
    SceneObject& fillObject = UiChild(sliderObject, "Fill", {0.f, 0.f}, {400.f, 40.f});
    auto& fill = fillObject.AddComponent<Platform::Image>();
    fill.raycastTarget(false);
    auto& slider = sliderObject.AddComponent<Marvek::Core::UI::Sliders::ImageSlider>();
    slider._image = Ref<Platform::Image>(&fill);
    progress._slider = Ref<Marvek::Core::UI::Sliders::MonoSlider>(&slider);
    auto& label =
        UiChild(sliderObject, "Level", {-260.f, 0.f}, {120.f, 40.f}).AddComponent<Platform::Label>();
    label.alignment(Platform::TextAlignment::Center);
    progress._levelLabel = Ref<Platform::Label>(&label);
}

void CheckWavePerks(const SceneObject& level, std::vector<std::string>& errors) {
    for (const auto* giver : level.GetComponentsInChildren<Waves::WavePerkGiver>(true)) {
        if (giver->_levelCost.empty()) {
            errors.push_back(
                "the wave perk giver has no levelCost (a list of whole numbers, each at least 1)");
            continue;
        }
        for (std::size_t i = 0; i < giver->_levelCost.size(); ++i) {
            if (giver->_levelCost[i] < 1) {
                errors.push_back("wave perk levelCost[" + std::to_string(i) + "] is " +
                                 std::to_string(giver->_levelCost[i]) + "; every entry must be at least 1");
            }
        }
    }
}

}  // namespace GameCore::Game::Loading::Levels
