/*
 * Carries a tutorial step from launch to one of two ends, completed or given up. Launch opens the
 * step, and Complete and Abandon share its launched flag, so the first of them to come closes it
 * and the other does nothing until the next Launch. Only Complete writes the saved flag.
 */
#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Canvas.h"

namespace GameCore::Game::Scripts::Tutorial {

using Marvek::Core::Saves::TheSaveProperty;
using Marvek::Core::Utilities::SavePaths;

void TutorialStep::DeclareBinds(Platform::BindTable<TutorialStep>& t) {
    t.Add(&TutorialStep::analytics, "analytics");
    t.Add(&TutorialStep::level, "level");
    t.Add(&TutorialStep::popupStorage, "popupStorage");
    t.Add(&TutorialStep::tutorialMask, "tutorialMask");
}

bool TutorialStep::completed() const {
    // A property of its own for each access, so it always answers what the file's copy holds; it
    // leaves the registry again as it goes (the registry holds its entries weakly).
    return TheSaveProperty<bool>(CompletedKey(_id), SavePaths::crossLevelDefaultFile(), false).value();
}

void TutorialStep::completed(bool value) {
    TheSaveProperty<bool>(CompletedKey(_id), SavePaths::crossLevelDefaultFile(), false).value(value);
}

void TutorialStep::Launch() {
    // Set before OnStart, so a step may already complete or give up from there; with the flag
    // still down both calls would return at once.
    _launched = true;
    if (auto* a = analytics.get()) a->SendCheckpoint("Tutorial_" + _id + "_Start");
    OnStart();
    onStart.Dispatch();
}

void TutorialStep::Complete() {
    if (!_launched) return;
    _launched = false;
    if (auto* a = analytics.get()) a->SendCheckpoint("Tutorial_" + _id + "_Complete");
    // Saved before the hook and the signal, so a listener that looks for the next pending step no
    // longer finds this one.
    completed(true);
    OnComplete();
    onComplete.Dispatch();
}

void TutorialStep::Abandon() {
    if (!_launched) return;
    _launched = false;
    // Hidden here for every step; Complete leaves the mask to OnComplete or to the step that
    // follows.
    HideSpotlight();
    OnAbandon();
    onAbandon.Dispatch();
}

void TutorialStep::Spotlight(const Platform::Transform& target, const MaskData& data) {
    auto* mask = tutorialMask.get();
    if (!mask) return;
    const auto* canvas = target.sceneObject().GetComponentInParent<Platform::Canvas>(true);
    // A target under no canvas at all is treated like one on a world-space canvas.
    if (canvas && canvas->renderMode() != Platform::RenderMode::WorldSpace)
        mask->ShowUi(target.position(), data);
    else
        mask->ShowWorld(target.position(), data);
}

void TutorialStep::HideSpotlight() {
    if (auto* mask = tutorialMask.get()) mask->Hide();
}

}  // namespace GameCore::Game::Scripts::Tutorial
