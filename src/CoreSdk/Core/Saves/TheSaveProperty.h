#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "CoreSdk/Core/Saves/ISaveProperty.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Saves/SaveFiles.h"

namespace Marvek::Core::Saves {

namespace Detail {
// Gives a file whose copy was dropped its stored keys again before it is read or written, so
// that a write after a drop cannot replace the file with a copy holding one key.
void PrimeIfDropped(const std::string& file);
}  // namespace Detail

// A typed value under a key in a save file, read on first use and written back, with the whole
// file, at every set. The save files' errors (a refused path, a failed write, a value that cannot
// be saved) are raised as Platform::SaveFileError.
//
// - The first read loads the value from the file's copy (the default when the key is missing)
//   and never writes: a default stays unwritten until the first set.
// - A set writes the value into the copy, stores the file, then dispatches `changed`; there is
//   no equality test.
// - A property that was neither read nor set never writes (its value is not the stored one).
// - Built with an empty path, the property lives in memory only: it is not registered, reads its
//   default and never touches a file.
// - After a level reload (SavesStorage::ClearCash), a property built earlier on a file inside a
//   level's folder is inert: it keeps its value in memory and dispatches `changed` on a set, but
//   no longer reads or writes any file, so the old level's late writes cannot bring the deleted
//   folder back. Properties of shared files keep working after a ClearCash, unregistered.
template <class T>
class TheSaveProperty final : public ISaveProperty {
public:
    // A property of `filePath`, registered with SavesStorage.
    TheSaveProperty(std::string key, std::string filePath, T defaultValue)
        : TheSaveProperty(std::move(key), std::move(filePath), true, std::move(defaultValue)) {}
    // Registered only when `addToStorage` is true.
    TheSaveProperty(std::string key, std::string filePath, bool addToStorage, T defaultValue)
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)), _filePath(std::move(filePath)) {
        if (_filePath.empty()) {
            _memoryOnly = true;
            return;
        }
        Bind(_filePath, addToStorage);
    }
    // A property of the save files' default file.
    TheSaveProperty(std::string key, T defaultValue) : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {
        Bind(Platform::SaveFiles::defaultFile(), true);
    }
    // A bool default given as text is almost certainly a forgotten default after a path.
    TheSaveProperty(std::string key, const char* filePath)
        requires std::is_same_v<T, bool>
    = delete;

    // The value; the first read loads it. The writable reference serves in-place changes (a
    // list), which reach the file at the next Save().
    const T& value() const {
        EnsureLoaded();
        return _value;
    }
    T& value() {
        EnsureLoaded();
        return _value;
    }
    void value(T v) {
        _value = v;
        _loaded = true;
        Save();
        changed.Dispatch(std::move(v));
    }

    const std::string& key() const { return _key; }
    // Empty for the default-file form and for a property that lives in memory only.
    const std::string& filePath() const { return _filePath; }
    bool autoSave() const override { return _autoStore; }
    TheSaveProperty& SetAutoStore(bool autoStore) {
        _autoStore = autoStore;
        return *this;
    }
    // True when the property no longer reads or writes files (see above).
    bool inert() const {
        return _memoryOnly || (_levelScoped && _generation != SavesStorage::generation());
    }

    // Reads the value from the file's copy now, also when it was read before.
    void Load() {
        if (inert()) {
            EnsureLoaded();
            return;
        }
        Detail::PrimeIfDropped(_file);
        _value = Platform::SaveFiles::Load<T>(_key, _defaultValue, _file);
        _loaded = true;
    }

    // Writes the value into the file's copy (and stores the file when auto-storing). Does
    // nothing for a value never read nor set.
    void Save() override {
        if (!_loaded || inert()) return;
        _changed = true;
        Detail::PrimeIfDropped(_file);
        Platform::SaveFiles::Save(_key, _value, _file);
        if (_autoStore) Store();
    }

    // Stores the whole file, with this value, when a save is pending.
    void Store() override {
        if (!_changed || inert()) return;
        Detail::PrimeIfDropped(_file);
        Platform::SaveFiles::Save(_key, _value, _file);
        Platform::SaveFiles::Store(_file);
        _changed = false;
    }

    // Drops the file's copy; the value in memory stays.
    void ClearCash() override {
        if (!inert()) Platform::SaveFiles::Drop(_file);
    }

    void Dispose() {
        Save();
        Store();
    }

    Signals::TheSignal<T> changed;

private:
    void Bind(std::string file, bool addToStorage) {
        _file = std::move(file);
        _levelScoped = Utilities::SavePaths::IsInLevelFolder(_file);
        _generation = SavesStorage::generation();
        Platform::SaveFiles::Prime(_file);
        if (addToStorage) SavesStorage::AddSave(*this);
    }

    void EnsureLoaded() const {
        if (_loaded) return;
        if (inert()) {
            _value = _defaultValue;
        } else {
            Detail::PrimeIfDropped(_file);
            _value = Platform::SaveFiles::Load<T>(_key, _defaultValue, _file);
        }
        _loaded = true;  // only once the read succeeded, so a failed read never leads to a write
    }

    std::string _key;
    T _defaultValue;
    std::string _filePath;
    std::string _file;  // the file addressed: _filePath, or the default file
    mutable bool _loaded = false;
    mutable T _value{};
    bool _autoStore = true;
    bool _changed = false;  // saved into the copy, not yet stored
    bool _memoryOnly = false;
    bool _levelScoped = false;
    std::uint64_t _generation = 0;
};

}  // namespace Marvek::Core::Saves
