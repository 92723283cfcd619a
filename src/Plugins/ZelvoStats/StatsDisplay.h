#pragma once

#include <string>

#include "Platform/Core/Component.h"

namespace ZelvoCore::Tools::DebugUtils {

// Measures the frame rate and the process's memory every `checkInterval` seconds of real
// (unscaled) frame time and hands the figures to OnUpdate.
class StatsDisplay : public Platform::Component {
    PLATFORM_OBJECT(StatsDisplay, Platform::Component)

    StatsDisplay() { frameCalls(Platform::FrameCalls::Update); }

    float checkInterval = 0.5f;

    float currentFrameRate = 0.f;
    // Megabytes: the memory the process holds, its reserved address space and the heap in use.
    float totalAllocatedMemory = 0.f;
    float totalReservedMemory = 0.f;
    float monoUsedSize = 0.f;

    std::string currentFrameRateString;
    std::string totalAllocatedMemoryString;
    std::string totalReservedMemoryString;
    std::string monoUsedSizeString;

    // One decimal, thousands grouped: 1234.56 gives "1,234.6" (with the game's decimal separator;
    // groups then take the other of "," and ".").
    static std::string FormatMegabytes(float value);

protected:
    void Update() override;
    virtual void OnUpdate() {}

private:
    int _frames = 0;
    float _elapsed = 0.f;
};

}  // namespace ZelvoCore::Tools::DebugUtils
