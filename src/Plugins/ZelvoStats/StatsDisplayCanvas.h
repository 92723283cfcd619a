/*
 * Shows the figures of StatsDisplay on labels: the inherited Update calls OnUpdate once per
 * interval, after rebuilding the strings, and the override writes them out.
 */
#pragma once

#include <string>

#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Label.h"
#include "Plugins/ZelvoStats/StatsDisplay.h"

namespace ZelvoCore::Tools::DebugUtils {

// The overlay's labels: each shows its prefix followed by its figure.
class StatsDisplayCanvas : public StatsDisplay {
    PLATFORM_OBJECT(StatsDisplayCanvas, StatsDisplay)

    Platform::Ref<Platform::SceneObject> _container;
    // A label reference may stay unset: OnUpdate skips it and still fills the others.
    Platform::Ref<Platform::Label> _txtFPS;
    Platform::Ref<Platform::Label> _txtTotalAllocatedMemory;
    Platform::Ref<Platform::Label> _txtTotalReservedMemory;
    Platform::Ref<Platform::Label> _txtMonoUsedSize;
    // Joined to the figure without a space, so 60 frames per second read "FPS:60".
    std::string _fpsPrefix = "FPS:";
    std::string _totalAllocatedMemoryPrefix = "TAM:";
    std::string _totalReservedMemoryPrefix = "TRM:";
    std::string _monoUsedSizePrefix = "MUS:";

protected:
    void OnUpdate() override;
};

}  // namespace ZelvoCore::Tools::DebugUtils
