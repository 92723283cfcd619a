/*
 * Counts frames and real time in Update until `checkInterval` has passed, then turns the totals
 * into a frame rate, reads the process's memory and rebuilds the text of each figure. OnUpdate
 * comes last, so the canvas subclass copies strings that already belong to the new interval.
 */
#include "Plugins/ZelvoStats/StatsDisplay.h"

#include <cmath>
#include <cstdio>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "Platform/Application/Application.h"
#include "Plugins/ZelvoStats/StatsDisplayCanvas.h"

namespace ZelvoCore::Tools::DebugUtils {

namespace {
constexpr float kBytesPerMegabyte = 1048576.f;
}

std::string StatsDisplay::FormatMegabytes(float value) {
    // printf writes these values as letters, which have no decimal point to split at.
    if (!std::isfinite(value)) return "0.0";
    char buffer[64];
    // The sign is left out here and put back at the end, so the grouping counts digits only. The
    // largest float has 39 digits before the point, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(std::fabs(value)));
    std::string digits(buffer);
    const std::size_t dot = digits.find('.');
    const std::string whole = digits.substr(0, dot);
    const std::string decimals = digits.substr(dot + 1);
    const std::string& decimalSeparator = Marvek::Core::Extentions::TextFormatter::decimalSeparator();
    const std::string groupSeparator = decimalSeparator == "," ? "." : ",";
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before a digit when the digits left are a multiple of three: in "1234",
        // i = 1 leaves three and gives "1,234". The i > 0 test keeps "123" from becoming ",123".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += groupSeparator;
        grouped += whole[i];
    }
    // Tested on the rounded digits, so -0.04 shows as "0.0" without a minus.
    const bool negative = value < 0.f && digits != "0.0";
    return (negative ? "-" : "") + grouped + decimalSeparator + decimals;
}

void StatsDisplay::Update() {
    ++_frames;
    _elapsed += Platform::Time::unscaledDeltaTime();
    if (_elapsed < checkInterval) return;
    // An average over the interval, not the last frame's rate: 30 frames in 0.5 s give 60. The
    // zero test matters when `checkInterval` is 0 and no time has passed.
    currentFrameRate = _elapsed > 0.f ? static_cast<float>(_frames) / _elapsed : 0.f;
    const Platform::MemoryStats memory = Platform::Application::memoryStats();
    totalAllocatedMemory = static_cast<float>(memory.residentBytes) / kBytesPerMegabyte;
    totalReservedMemory = static_cast<float>(memory.virtualBytes) / kBytesPerMegabyte;
    monoUsedSize = static_cast<float>(memory.heapInUseBytes) / kBytesPerMegabyte;
    _frames = 0;
    _elapsed = 0.f;
    currentFrameRateString =
        std::to_string(Marvek::Core::Extentions::NumberExtensions::ToIntSaturated(currentFrameRate));
    totalAllocatedMemoryString = FormatMegabytes(totalAllocatedMemory);
    totalReservedMemoryString = FormatMegabytes(totalReservedMemory);
    monoUsedSizeString = FormatMegabytes(monoUsedSize);
    OnUpdate();
}

void StatsDisplayCanvas::OnUpdate() {
    if (auto* l = _txtFPS.get()) l->text(_fpsPrefix + currentFrameRateString);
    if (auto* l = _txtTotalAllocatedMemory.get())
        l->text(_totalAllocatedMemoryPrefix + totalAllocatedMemoryString);
    if (auto* l = _txtTotalReservedMemory.get())
        l->text(_totalReservedMemoryPrefix + totalReservedMemoryString);
    if (auto* l = _txtMonoUsedSize.get()) l->text(_monoUsedSizePrefix + monoUsedSizeString);
}

}  // namespace ZelvoCore::Tools::DebugUtils
