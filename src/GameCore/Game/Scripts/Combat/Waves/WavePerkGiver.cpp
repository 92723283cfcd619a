/*
 * Counts new waves toward a perk, opens the perk popup when the count reaches its cost, and shows
 * the progress on a slider. The starter's onPreStartWave moves the count, while its progress
 * signal fills in the part of the wave being played. Both end in onProgress, which the slider
 * listens to. The saved index sets the cost and the level label, and it rises only after the popup
 * has opened.
 */
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkGiver.h"

#include <algorithm>
#include <stdexcept>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkProgressSlider.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Log.h"

namespace GameCore::Game::Scripts::Combat::Waves {

WavePerkGiver::WavePerkGiver() {
    frameCalls(Platform::FrameCalls::None);
}

WavePerkGiver::~WavePerkGiver() = default;

void WavePerkGiver::DeclareBinds(Platform::BindTable<WavePerkGiver>& t) {
    t.Add(&WavePerkGiver::waveStarter, "waveStarter");
    t.Add(&WavePerkGiver::gameLevel, "gameLevel");
    t.Add(&WavePerkGiver::perksPopup, "perksPopup");
}

std::string WavePerkGiver::IndexFilePath(const std::string& levelId) {
    // The id check reports a bad id by throwing; here that becomes an empty path, which
    // indexSave() turns into an error message and an unsaved index.
    try {
        Marvek::Core::Utilities::SavePaths::CheckLevelId(levelId);
    } catch (const std::invalid_argument&) {
        return {};
    }
    return levelId;
}

Marvek::Core::Saves::TheSaveProperty<int>& WavePerkGiver::indexSave() {
    if (!_indexSave) {
        const std::string id = gameLevel ? gameLevel->id() : std::string();
        const std::string path = IndexFilePath(id);
        if (path.empty() && !id.empty())
            Platform::Log::Error("level id \"" + id +
                                 "\" cannot name the wave perk file; the index is not saved");
        _indexSave = std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>(kIndexKey, path, 0);
    }
    return *_indexSave;
}

int WavePerkGiver::cost() {
    // Must precede the clamp, whose upper bound would be -1 for an empty list.
    if (_levelCost.empty()) return 1;
    // With costs {1, 2, 3} an index of 5 reads the last entry, 3, and a negative one reads the
    // first. The result is at least 1, so callers can divide by it.
    const int index = std::clamp(indexSave().value(), 0, static_cast<int>(_levelCost.size()) - 1);
    return std::max(_levelCost[static_cast<std::size_t>(index)], 1);
}

void WavePerkGiver::OnActivate() {
    _levels = 0;
    _due = false;
    WaveStarter* starter = waveStarter.get();
    if (!starter) return;
    // Taken before subscribing, so a replay of the wave already reached does not count as a new
    // one.
    _currentWave = starter->wave();
    _newWave = starter->onPreStartWave.On(this, &WavePerkGiver::OnNewWave);
    _waveProgress = starter->onWaveProgressChange.On(this, &WavePerkGiver::OnWaveProgress);
}

void WavePerkGiver::OnDeactivate() {
    _levels = 0;
    _due = false;
    _newWave.Disconnect();
    _waveProgress.Disconnect();
}

void WavePerkGiver::OnNewWave() {
    WaveStarter* starter = waveStarter.get();
    if (!starter) return;
    const int wave = starter->wave();
    if (wave == _currentWave) return;
    // Read before TryGive, which raises the index and with it the cost of the perk after this one.
    const int waves = cost();
    _currentWave = wave;
    // With a cost of 3 the progress goes 1/3, 2/3, then the perk is given and it returns to 0.
    // While a refused perk is due the count stays at its cost, so the next new wave goes straight
    // to TryGive.
    if (!_due) ++_levels;
    if (_levels < waves) {
        _progress = static_cast<float>(_levels) / static_cast<float>(waves);
    } else if (TryGive()) {
        _levels = 0;
        _due = false;
        _progress = 0.f;
    } else {
        _due = true;
        _progress = 1.f;
    }
    onProgress.Dispatch(_progress);
}

bool WavePerkGiver::TryGive() {
    auto* popup = perksPopup.get();
    if (!popup || !popup->CanShow()) return false;
    popup->Show();
    // CanShow does not settle it: the popup may still be hidden after Show, and then the index
    // must not move.
    if (popup->isHidden()) return false;
    indexSave().value(indexSave().value() + 1);
    return true;
}

void WavePerkGiver::OnWaveProgress(float p) {
    if (!_due) {
        const float waves = static_cast<float>(cost());
        const float counted = static_cast<float>(std::max(_levels, 0));
        const float from = counted / waves;
        const float to = static_cast<float>(_levels + 1) / waves;
        // With a cost of 4, two waves counted and half of this one done, the span is 0.5 to 0.75
        // and the result 0.625. A due perk skips this and stays at 1.
        _progress = from + std::clamp(p, 0.f, 1.f) * (to - from);
    }
    onProgress.Dispatch(_progress);
}

WavePerkProgressSlider::WavePerkProgressSlider() {
    frameCalls(Platform::FrameCalls::None);
}

void WavePerkProgressSlider::DeclareBinds(Platform::BindTable<WavePerkProgressSlider>& t) {
    t.Add(&WavePerkProgressSlider::perkGiver, "perkGiver");
}

void WavePerkProgressSlider::OnActivate() {
    WavePerkGiver* giver = perkGiver.get();
    if (!giver) return;
    // The signal reports later changes only, so the present state is drawn first.
    Show(giver->progress());
    _progress = giver->onProgress.On(this, &WavePerkProgressSlider::Show);
}

void WavePerkProgressSlider::OnDeactivate() {
    _progress.Disconnect();
}

void WavePerkProgressSlider::Show(float progress) {
    WavePerkGiver* giver = perkGiver.get();
    if (!giver) return;
    // The index is read afresh on each call. OnNewWave dispatches after TryGive, so a perk just
    // given already shows: index 0 reads "Lvl 1", index 1 "Lvl 2".
    if (Platform::Label* label = _levelLabel.get())
        label->text("Lvl " + std::to_string(giver->indexSave().value() + 1));
    if (auto* slider = _slider.get()) slider->value(progress);
}

}  // namespace GameCore::Game::Scripts::Combat::Waves
