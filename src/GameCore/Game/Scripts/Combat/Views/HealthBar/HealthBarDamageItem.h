/*
 * Declares the pooled item behind each floating number: a damage view takes it from its pool,
 * writes its label, animates it and gives it back.
 */
#pragma once

#include "CoreSdk/Core/Pool/IPool.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Platform {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Platform

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

// One floating damage or heal number.
class HealthBarDamageItem : public Platform::Component,
                            public CoreSdk::Core::Pool::IPoolItem<HealthBarDamageItem> {
    PLATFORM_OBJECT(HealthBarDamageItem, Platform::Component,
                    CoreSdk::Core::Pool::IPoolItem<HealthBarDamageItem>)

    HealthBarDamageItem() {}

    Platform::Ref<Platform::Label> _text;

    Platform::Label* text() const { return _text.get(); }
    // Looked up on first use and then kept; null when the object has no canvas group, in which
    // case the caller skips the fades.
    Platform::CanvasGroup* canvasGroup();

    Platform::Ref<CoreSdk::Core::Pool::IPool<HealthBarDamageItem>> pool() const override { return _pool; }
    // Only stores the pool; returning the item is left to the view.
    void pool(Platform::Ref<CoreSdk::Core::Pool::IPool<HealthBarDamageItem>> value) override {
        _pool = value;
    }

private:
    // Filled by canvasGroup(), so it may still be empty when read directly.
    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
    Platform::Ref<CoreSdk::Core::Pool::IPool<HealthBarDamageItem>> _pool;
};

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar
