/*
 * Declares the button listener that opens and closes a producer's popup; it keeps no open flag of
 * its own, so the popup stays the one source of that state.
 */
#pragma once

#include "CoreSdk/Core/Utilities/ButtonListener.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Producers {

class UpgradePointPopup;

// A tap on the producer toggles its popup.
class OpenProducerPopup : public CoreSdk::Core::Utilities::ButtonListener {
    PLATFORM_OBJECT(OpenProducerPopup, CoreSdk::Core::Utilities::ButtonListener)

    Platform::Ref<UpgradePointPopup> popup;
    static void DeclareBinds(Platform::BindTable<OpenProducerPopup>& t);

    void OnClick() override;
};

}  // namespace GameCore::Game::Scripts::Producers
