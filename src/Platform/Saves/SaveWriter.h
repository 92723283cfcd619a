#pragma once

#include "Platform/Core/Engine.h"

namespace Platform {

// Drives the save files' writer from the engine's frame: at the end of every frame it writes the
// files due (SaveFiles::WriteDue), and everything pending when the engine shuts down, before and
// after its scenes are torn down. The save library creates it when a change is first left to it.
class SaveWriter final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Destroy;

    SaveWriter() = default;
    ~SaveWriter() override;

    void Tick() override;
    void Shutdown() override;
};

}  // namespace Platform
