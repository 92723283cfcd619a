#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "Platform/Assets/Assets.h"
#include "Platform/Assets/DataAsset.h"

namespace Marvek::Core::Settings {

template <class T = void>
class Settings;

// Common base of settings assets (Settings<>); it has no members of its own.
template <>
class Settings<void> : public Platform::DataAsset {
    PLATFORM_OBJECT(Settings, Platform::DataAsset)
};

// Typed access to the single settings asset of class T, which derives Settings<T> and declares
// its type (PLATFORM_OBJECT). The asset lies at "Settings/" + T's simple class name.
template <class T>
class Settings : public Settings<> {
public:
    // The asset, loaded on first use and kept for the run; null when there is none, in which
    // case the next read looks for it again. A malformed asset raises Platform::AssetError.
    static std::shared_ptr<const T> data() {
        static_assert(std::is_base_of_v<Settings<T>, T>, "a settings class derives Settings of itself");
        if (_cachedDefault) return _cachedDefault;
        const Platform::TypeInfo& type = T::StaticType();
        if (&type == &Settings<>::StaticType()) {
            throw std::logic_error("a settings class must declare its own type with PLATFORM_OBJECT");
        }
        std::shared_ptr<const T> asset = Platform::Assets::Load<T>("Settings/" + type.name());
        if (asset) _cachedDefault = asset;
        return asset;
    }

private:
    static inline std::shared_ptr<const T> _cachedDefault;
};

}  // namespace Marvek::Core::Settings
