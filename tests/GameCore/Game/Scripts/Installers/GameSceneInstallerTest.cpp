/*
 * Builds a small level root by hand and follows a soft currency amount from the model to the
 * label. The container binds the modules, the display queues its registration on its first frame,
 * and initializing the callback executor releases it. From then on the presenter writes model
 * changes to the display.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Currencies/CurrencyPresenter.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SaveFixture.h"
#include "GameCore/Game/Scripts/Installers/GameSceneInstaller.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Label.h"

using namespace CoreSdk::Core::Currencies;
using CoreSdk::Core::Api::CallbackExecutor;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Platform::Ref;
using Platform::SceneObject;

namespace {

class GameSceneInstallerTest : public SavesTesting::SaveFolderTest {
protected:
    Platform::Engine engine;
};

TEST_F(GameSceneInstallerTest, ALevelsSoftDisplayRegistersAtItsDeferredAwake) {
    // A level root: container with the game's installer, the display below it.
    SceneObject& root = SceneObject::Create("root", nullptr, true);
    // The root stays off until the container has run, so the display wakes with the currency
    // modules already bound.
    root.SetActive(false);
    auto& container = root.AddComponent<SceneModulesContainer>();
    container._autoRun = false;
    container._scope = {Ref<Platform::Transform>(root.transform())};
    root.AddComponent<GameCore::Game::Scripts::Installers::GameSceneInstaller>();
    SceneObject& ui = SceneObject::CreateChild(root, "soft", true);
    auto& display = ui.AddComponent<SoftCurrencyDisplay>();
    display._amountText = Ref<Platform::Label>(ui.AddComponent<Platform::Label>());
    // Puts the executor back to its waiting state, so the registration stays queued until
    // Initialize below.
    CallbackExecutor::Reset();
    container.Run();
    root.SetActive(true);
    engine.Step();  // the display's first frame registers it with the deferred callbacks
    auto* model = CoreSdk::Core::Modules::Get<SoftCurrencyModel>();
    ASSERT_NE(model, nullptr);
    model->SetNewAmount(12.9f);
    EXPECT_EQ(display._amountText->text(), "");  // not registered before the release

    CallbackExecutor::Initialize();
    auto* presenter = CoreSdk::Core::Modules::Get<SoftCurrencyPresenter>();
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->mainDisplay(), &display);
    EXPECT_EQ(display._amountText->text(), "12");  // truncated idle format
    // 12.9 + 1500 = 1512.9, shown as 1.5K; this change reaches the label at once, with no further
    // step.
    model->Earn(1500.f);
    EXPECT_EQ(display._amountText->text(), "1.5K");
}

}  // namespace
