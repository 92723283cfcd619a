#pragma once

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/UI/Menus/Hud.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Core::UI::Menus {

// An element of the HUD: registers with it at level start and is faded through its own canvas
// group.
class HudItem : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(HudItem, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)

    Platform::Ref<Hud> hud;
    static void DeclareBinds(Platform::BindTable<HudItem>& t) { t.Add(&HudItem::hud, "hud"); }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // Nothing without a HUD.
    void Initialize() override;

    // The canvas group of its own object, looked up on first use.
    Platform::CanvasGroup* canvasGroup();

private:
    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
};

}  // namespace Marvek::Core::UI::Menus
