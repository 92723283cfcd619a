#pragma once

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Saves/SaveData.h"

namespace CoreSdk::Core::Sounds {

namespace Detail {
// The sound settings record: both volumes from 0 to 1.
struct SoundsData {
    float musicVolume = 1.f;
    float soundsVolume = 1.f;
};
// A record missing a field keeps that field's default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundsData, musicVolume, soundsVolume)
}  // namespace Detail

// The saved sound settings, under "SoundSetting" in the save files' default file. Setting a
// volume changes the record in place and saves it, which dispatches `changed`.
class SoundsSaveData : public Marvek::Core::Saves::SaveData<Detail::SoundsData> {
public:
    using Data = Detail::SoundsData;
    static constexpr const char* kKey = "SoundSetting";

    SoundsSaveData() : SaveData(kKey, Data{}) {}

    float musicVolume() const { return savedValue().musicVolume; }
    void musicVolume(float value) {
        savedValue().musicVolume = value;
        Save();
    }
    float soundsVolume() const { return savedValue().soundsVolume; }
    void soundsVolume(float value) {
        savedValue().soundsVolume = value;
        Save();
    }
};

}  // namespace CoreSdk::Core::Sounds
