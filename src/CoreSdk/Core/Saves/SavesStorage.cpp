#include "CoreSdk/Core/Saves/SavesStorage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Marvek::Core::Saves {

namespace {

struct Entry {
    ISaveProperty* property = nullptr;
    std::weak_ptr<const void> life;
};

struct State {
    std::vector<Entry> properties;
    // Dead entries are swept when the list reaches this size, so that owners building and
    // dropping properties over a long level do not grow it without bound.
    std::size_t sweepAt = 64;
    std::uint64_t generation = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SavesStorage::AddSave(ISaveProperty& property) {
    State& s = state();
    if (s.properties.size() >= s.sweepAt) {
        std::erase_if(s.properties, [](const Entry& e) { return e.life.expired(); });
        s.sweepAt = std::max<std::size_t>(64, s.properties.size() * 2);
    }
    s.properties.push_back(Entry{&property, property.life()});
}

void SavesStorage::Store() {
    const std::vector<Entry> snapshot = state().properties;
    for (const Entry& e : snapshot) {
        if (e.life.expired()) continue;
        e.property->Save();
        if (!e.life.expired() && !e.property->autoSave()) e.property->Store();
    }
}

void SavesStorage::ClearCash() {
    // The registry is emptied and the generation raised even when dropping a copy fails.
    struct Finish {
        ~Finish() {
            state().properties.clear();
            ++state().generation;
        }
    } finish;
    const std::vector<Entry> snapshot = state().properties;
    for (const Entry& e : snapshot) {
        if (!e.life.expired()) e.property->ClearCash();
    }
}

std::size_t SavesStorage::count() {
    const auto& list = state().properties;
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.life.expired(); }));
}

std::uint64_t SavesStorage::generation() {
    return state().generation;
}

}  // namespace Marvek::Core::Saves
