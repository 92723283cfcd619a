#pragma once

#include <string>

#include "Platform/Assets/DataAsset.h"
#include "Platform/Assets/TemplateRef.h"
#include "Platform/Core/TypeInfo.h"

namespace Game::Characters::Core {

class Character;

// The data of one character kind: CharacterConfig<> gives its id (the pool key) and its
// template; CharacterConfig<T> is a config whose template root carries a T.
template <class T = void>
class CharacterConfig;

template <>
class CharacterConfig<void> : public Platform::DataAsset {
    PLATFORM_OBJECT(CharacterConfig, Platform::DataAsset)

    virtual const std::string& id() const = 0;
    // The registered template whose root carries the Character.
    virtual const Platform::TemplateRef& characterTemplate() const = 0;
    // The Character class the template's root carries.
    virtual const Platform::TypeInfo& templateType() const = 0;
};

template <class T>
class CharacterConfig : public CharacterConfig<void> {
    PLATFORM_OBJECT(CharacterConfig, CharacterConfig<void>)

    Platform::TemplateRef _template;

    const Platform::TemplateRef& characterTemplate() const override { return _template; }
    const Platform::TypeInfo& templateType() const override { return T::StaticType(); }
};

}  // namespace Game::Characters::Core
