#pragma once

#include <string>
#include <utility>

#include "CoreSdk/Core/Saves/ISaveProperty.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"

namespace Marvek::Core::Saves {

// Keeps its own copy of a record and pushes it into a save property. Building one reads the
// record and saves it back at once (so a fresh install stores the default record). Callers
// change fields of savedValue() in place and call Save().
template <class T>
class SaveData : public ISaveProperty {
public:
    // In the save files' default file.
    SaveData(std::string key, T defaultValue)
        : property(std::move(key), std::move(defaultValue)), _savedValue(property.value()) {
        Save();
    }
    SaveData(std::string key, std::string filePath, T defaultValue)
        : property(std::move(key), std::move(filePath), std::move(defaultValue)),
          _savedValue(property.value()) {
        Save();
    }

    const T& savedValue() const { return _savedValue; }
    T& savedValue() { return _savedValue; }
    void savedValue(T value) {
        _savedValue = std::move(value);
        Save();
    }

    bool autoSave() const override { return _autoSave; }

    // Sets the property (which leaves its file to the save writer and dispatches its own
    // signal), dispatches `changed`, then saves the property once more.
    void Save() override {
        property.value(_savedValue);
        changed.Dispatch();
        property.Save();
    }
    void Store() override { property.Store(); }
    void ClearCash() override { property.ClearCash(); }
    void Dispose() { property.Dispose(); }

    Signals::TheSignal<> changed;
    TheSaveProperty<T> property;

private:
    bool _autoSave = false;  // never set
    T _savedValue;
};

}  // namespace Marvek::Core::Saves
