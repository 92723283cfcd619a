#include "CoreSdk/Core/Analytics/DebugAnalytics.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/Ref.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Analytics {

DebugAnalytics::DebugAnalytics() {
    // Not tied to a scene object: the handle makes a load after the service is gone do nothing.
    Platform::Ref<DebugAnalytics> self(this);
    Platform::Tweening::Tweens::DelayedCall(kLoadDelay, [self] {
        if (DebugAnalytics* a = self.get()) a->Load();
    });
}

void DebugAnalytics::SendDesignEvent(const std::string& eventName) {
    RecordEvent(DesignSaveKey, eventName);
}

void DebugAnalytics::SendCheckpoint(const std::string& checkpointName) {
    auto sent = Platform::SaveFiles::LoadDirect<std::vector<std::string>>(CheckpointSaveKey, {}, SavePath);
    if (std::find(sent.begin(), sent.end(), checkpointName) != sent.end()) return;
    sent.push_back(checkpointName);
    Platform::SaveFiles::SaveDirect(CheckpointSaveKey, sent, SavePath);
    RecordEvent(CheckpointSaveKey, checkpointName);
}

}  // namespace CoreSdk::Core::Analytics
