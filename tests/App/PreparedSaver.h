#pragma once

#include <optional>
#include <string>

#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "Platform/Core/Component.h"

namespace AppTesting {

// A part of a level root prepared in advance: its property is built with the component, long
// before the root starts, and it saves once the root is switched on.
class PreparedSaver : public Platform::Component {
    PLATFORM_OBJECT(PreparedSaver, Platform::Component)

public:
    static constexpr const char* kKey = "PreparedStarts";
    static std::string File(const std::string& levelId) { return "Saves/" + levelId + "/Prepared.save"; }

    void Use(const std::string& levelId) { _starts.emplace(kKey, File(levelId), 0); }

protected:
    void OnEnable() override {
        if (_starts) _starts->value(_starts->value() + 1);
    }

private:
    std::optional<Marvek::Core::Saves::TheSaveProperty<int>> _starts;
};

}  // namespace AppTesting
