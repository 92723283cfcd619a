#pragma once

#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"

namespace CoreSdk::AutoBattlers::Talents {

// Opens the info popup of the talent on the card of this object when its button is clicked; a
// face-down card opens nothing.
class TalentCardInfoPresenter : public Platform::Component {
    PLATFORM_OBJECT(TalentCardInfoPresenter, Platform::Component)

    Platform::Ref<Platform::Button> _button;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TalentCardView* view();

    Platform::Ref<TalentCardView> _view;
    bool _viewLookedUp = false;
    Platform::Ref<Platform::Button> _listened;
    int _clickId = -1;
};

}  // namespace CoreSdk::AutoBattlers::Talents
