#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "CoreSdk/Core/Pool/IPool.h"
#include "CoreSdk/Idle/Scripts/Utils/CanvasWorldPositionLinker.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace Marvek::Core::UI::Elements {

// A pooled text panel with an optional icon: the body of a floating message.
class IconLabelDataPanel : public Platform::Component,
                           public CoreSdk::Core::Pool::IPoolItem<IconLabelDataPanel>,
                           public CoreSdk::Core::Pool::IOnPoolGet,
                           public CoreSdk::Core::Pool::IOnPoolReturn {
    using Pool = CoreSdk::Core::Pool::IPool<IconLabelDataPanel>;
    PLATFORM_OBJECT(IconLabelDataPanel, Platform::Component,
                    CoreSdk::Core::Pool::IPoolItem<IconLabelDataPanel>, CoreSdk::Core::Pool::IOnPoolGet,
                    CoreSdk::Core::Pool::IOnPoolReturn)

    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Label> _txtLabel;

    // Its pool, set by the pool; null once the pool is gone.
    Platform::Ref<Pool> pool() const override { return _pool; }
    void pool(Platform::Ref<Pool> value) override { _pool = std::move(value); }

    // Handed out by its pool and not yet returned.
    bool isTook() const { return _isTook; }
    // Counts the times the panel was handed out: a holder from an earlier time can tell that
    // the panel now serves someone else.
    std::uint64_t lease() const { return _lease; }

    void SetLabel(const std::string& text);
    // An empty sprite name: no icon, the text centred; else the icon with the text on the
    // left of the middle line.
    void SetIcon(const std::string& sprite);
    void SetOnlyText(const std::string& text);
    void SetTextWithIcon(const std::string& sprite, const std::string& text);

    // Pool hooks: taking does nothing to the look; a return puts the label colour back to white.
    void TakeItem() {}
    void ReturnItem();

    void OnGet() override;
    void OnReturn() override;

    // Its own canvas group and world-position linker, looked up on first use.
    Platform::CanvasGroup* canvasGroup();
    Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker* linker();

private:
    Platform::Ref<Pool> _pool;
    bool _isTook = false;
    std::uint64_t _lease = 0;
    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
    Platform::Ref<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker> _linkerCashed;
    bool _canvasGroupLooked = false;
    bool _linkerLooked = false;
};

}  // namespace Marvek::Core::UI::Elements
