#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "CoreSdk/Core/Saves/ISaveProperty.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SaveValueRanges.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Saves/SaveFiles.h"

namespace Marvek::Core::Saves {

namespace Detail {
// Reads the file's copy afresh from disk (a pending change is kept). Anything that is not a
// regular file where the save file should be is moved aside first, so that it cannot stop the
// game: the file then reads as empty.
void Prime(const std::string& file);
// The file's copy, primed (as above) when it was dropped or never read; see SaveFiles::CopyOf.
std::shared_ptr<Platform::SaveFileCopy> Attach(const std::string& file, bool make);
}  // namespace Detail

// A typed value under a key in a save file, read on first use and written back, with the whole
// file, by the save writer after every set. The save files' errors (a refused path, a value that
// cannot be saved) are raised as Platform::SaveFileError; a write that fails is reported by the
// writer (see SaveFiles).
//
// - The first read loads the value from the file's copy (the default when the key is missing)
//   and never writes: a default stays unwritten until the first set.
// - A number outside the range its writers keep (SaveValueRanges) is damaged, like a value of
//   the wrong type: the file is copied aside, that is reported and the value reads as the
//   default. A first set without a read checks the stored value first, so that it is reported
//   before it is replaced.
// - A set writes the value into the copy, leaves the file to the save writer (at the end of the
//   frame, or SaveFiles::Flush), then dispatches `changed`; there is no equality test.
// - A property that was neither read nor set never writes (its value is not the stored one).
// - Built with an empty path, the property lives in memory only: it is not registered, reads its
//   default and never touches a file.
// - Once a folder holding its file is deleted (SaveFiles::DeleteFolder, as a level reload does),
//   a property built before is inert: it keeps its value in memory and dispatches `changed` on a
//   set, but no longer reads or writes any file, so the old level's late writes cannot bring the
//   deleted folder back. Properties of other folders, those of another level included, keep
//   working, also after a SavesStorage::ClearCash (unregistered then).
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
    TheSaveProperty(std::string key, T defaultValue)
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {
        Bind(Platform::SaveFiles::defaultFile(), true);
    }
    // A bool default given as text is almost certainly a forgotten default after a path.
    TheSaveProperty(std::string key, const char* filePath) requires std::is_same_v<T, bool>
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
        if constexpr (kRanged) {
            if (!_loaded && _range) EnsureLoaded();
        }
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
        if (_memoryOnly || _deleted) return true;
        const std::uint64_t deletions = Platform::SaveFiles::folderDeletions();
        if (deletions != _deletionsSeen) {
            _deleted = Platform::SaveFiles::DeletedSince(_file, _deletionsSeen);
            _deletionsSeen = deletions;
        }
        return _deleted;
    }

    // Reads the value from the file's copy now, also when it was read before.
    void Load() {
        if (inert()) {
            EnsureLoaded();
            return;
        }
        const Platform::SaveFileCopy* copy = Copy(false);
        _value = copy ? Stored(*copy) : _defaultValue;
        _loaded = true;
    }

    // Writes the value into the file's copy and, when auto-storing, leaves the file to the save
    // writer. Does nothing for a value never read nor set.
    void Save() override {
        if (!_loaded || inert()) return;
        Platform::SaveFileCopy& copy = *Copy(true);
        Put(copy);
        if (_autoStore) {
            Platform::SaveFiles::StoreLater(copy);
            _changed = false;
        } else {
            _changed = true;
        }
    }

    // Leaves the whole file, with this value, to the save writer when a save is pending.
    void Store() override {
        if (!_changed || inert()) return;
        Platform::SaveFileCopy& copy = *Copy(true);
        Put(copy);
        Platform::SaveFiles::StoreLater(copy);
        _changed = false;
    }

    // Drops the file's copy (a pending change is written first); the value in memory stays.
    void ClearCash() override {
        if (!inert()) Platform::SaveFiles::Drop(_file);
    }

    void Dispose() {
        Save();
        Store();
    }

    Signals::TheSignal<T> changed;

private:
    static constexpr bool kRanged = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

    void Bind(std::string file, bool addToStorage) {
        _file = std::move(file);
        if constexpr (kRanged) _range = FindSaveValueRange(_file, _key);
        _deletionsSeen = Platform::SaveFiles::folderDeletions();
        Detail::Prime(_file);
        if (addToStorage) SavesStorage::AddSave(*this);
    }

    void Put(Platform::SaveFileCopy& copy) {
        if constexpr (Platform::SaveValue::kIsScalar<T>) {
            Platform::SaveFiles::Save(_key, _value, copy, _slot);
        } else {
            Platform::SaveFiles::Save(_key, _value, copy);
        }
    }

    // The file's live copy, primed again after a drop; null when there is none and `make` is off.
    Platform::SaveFileCopy* Copy(bool make) const {
        if (!_copy || !_copy->live()) _copy = Detail::Attach(_file, make);
        return _copy.get();
    }

    // The stored value, or the default when it is missing or damaged.
    T Stored(const Platform::SaveFileCopy& copy) const {
        T stored = Platform::SaveFiles::Load<T>(_key, _defaultValue, copy);
        if constexpr (kRanged) {
            if (_range) {
                if (const auto problem = OutOfRange(*_range, static_cast<double>(stored))) {
                    Platform::SaveFiles::ReportDamaged(_key, *problem, copy);
                    return _defaultValue;
                }
            }
        }
        return stored;
    }

    void EnsureLoaded() const {
        if (_loaded) return;
        if (inert()) {
            _value = _defaultValue;
        } else {
            const Platform::SaveFileCopy* copy = Copy(false);
            _value = copy ? Stored(*copy) : _defaultValue;
        }
        _loaded = true;  // only once the read succeeded, so a failed read never leads to a write
    }

    std::string _key;
    T _defaultValue;
    std::string _filePath;
    std::string _file;  // the file addressed: _filePath, or the default file
    mutable std::shared_ptr<Platform::SaveFileCopy> _copy;
    Platform::SaveFileSlot _slot;            // where a flag or a number sits in _copy
    const SaveValueRange* _range = nullptr;  // the values a number may take; null: any
    mutable bool _loaded = false;
    mutable T _value{};
    bool _autoStore = true;
    bool _changed = false;  // saved into the copy, not yet left to the writer
    bool _memoryOnly = false;
    mutable bool _deleted = false;
    mutable std::uint64_t _deletionsSeen = 0;
};

}  // namespace Marvek::Core::Saves
