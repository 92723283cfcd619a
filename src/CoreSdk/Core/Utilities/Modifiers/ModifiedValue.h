#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "CoreSdk/Core/Extentions/STuple.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/LimitModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ValueModifier.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

// An int or float computed from a start value and modifiers, each held under a sender and an id
// string. The value is recomputed on every read (adds, then subtractions, multiplications and
// divisions, each group in insertion order), so a sender withdraws exactly what it added.
// Senders are compared by object identity, which is never reused: a destroyed sender's entries
// stay in force, and a new object at the same address is another sender.
template <class T>
class ModifiedValue : public Platform::Object {
    PLATFORM_OBJECT(ModifiedValue, Platform::Object)

    using ModifierPtr = std::shared_ptr<ValueModifier<T>>;

    struct SenderData {
        explicit SenderData(const Platform::Object& from, std::string withId = "default")
            : sender(&from), id(std::move(withId)) {}
        // Reads empty once the sender is destroyed; its identity stays.
        Platform::Ref<const Platform::Object> sender;
        std::string id;
    };

    struct Entry : Marvek::Core::Extentions::STuple<SenderData, ModifierPtr> {
        std::uint64_t serial = 0;  // tells entries apart, even identical ones
    };

    ModifiedValue() = default;
    explicit ModifiedValue(T startValue) : StartValue(startValue) {}
    ~ModifiedValue() override = default;

    // The value before modifiers; changing it announces nothing.
    T StartValue{};

    T startValue() const { return StartValue; }
    void SetStartValue(T value) { StartValue = value; }

    T Value() const { return Calculate(StartValue); }
    T GetValue() const { return Value(); }
    // Read every frame by movers and controllers, so it allocates nothing: one pass per action
    // present, in ascending action order, each pass in insertion order.
    T Calculate(T startValue) const {
        T v = startValue;
        bool havePrevious = false;
        int previous = 0;
        while (true) {
            bool found = false;
            int action = 0;
            for (const Entry& e : _modifiers) {
                const int a = static_cast<int>(e.Value2->action());
                if (havePrevious && a <= previous) continue;
                if (!found || a < action) {
                    action = a;
                    found = true;
                }
            }
            if (!found) break;
            for (const Entry& e : _modifiers) {
                if (static_cast<int>(e.Value2->action()) == action) v = e.Value2->ApplyModifier(v);
            }
            previous = action;
            havePrevious = true;
        }
        return _limitModule.Limit(v);
    }
    bool Modified() const { return !_modifiers.empty(); }
    // Room for this many entries, so that adding up to them costs no allocation.
    void ReserveModifiers(std::size_t count) { _modifiers.reserve(count); }

    // With `removeExistedModifier` the sender's earlier entries (under any id) are replaced,
    // each announced by onRemoveModifier; then onAddModifier, then onChange.
    ModifierPtr AddModifier(const Platform::Object& sender, ModifierPtr modifier, std::string id = "null",
                            bool removeExistedModifier = true) {
        AddEntry(SenderData(sender, std::move(id)), modifier, removeExistedModifier);
        return modifier;
    }
    // A copy of `modifier`, held by this value; the returned handle removes it by identity.
    template <class M>
    requires std::is_base_of_v<ValueModifier<T>, M> ModifierPtr
    AddModifier(const Platform::Object& sender, const M& modifier, std::string id = "null",
                bool removeExistedModifier = true) {
        return AddModifier(sender, std::make_shared<M>(modifier), std::move(id), removeExistedModifier);
    }
    // Adds every entry of `other` in its order, each replacing its sender's entries.
    void AddModifiers(const ModifiedValue& other) {
        const std::vector<Entry> entries = other._modifiers;
        for (const Entry& e : entries) AddEntry(e.Value1, e.Value2, true);
    }

    // Each removal announces onRemoveModifier per removed entry, then onChange (also when
    // nothing matched).
    void RemoveModifier(const Platform::Object& sender) {
        RemoveWhere([id = sender.instanceId()](const Entry& e) { return e.Value1.sender.id() == id; });
        onChange.Dispatch();
    }
    // The entries holding this very modifier object.
    void RemoveModifier(const ValueModifier<T>& modifier) {
        RemoveWhere([&modifier](const Entry& e) { return e.Value2.get() == &modifier; });
        onChange.Dispatch();
    }
    void RemoveModifier(std::string_view id) {
        RemoveWhere([id](const Entry& e) { return e.Value1.id == id; });
        onChange.Dispatch();
    }
    void RemoveModifier(const char* id) { RemoveModifier(std::string_view(id)); }
    // Empties the list announcing only onChange.
    void ClearModifiers() {
        _modifiers.clear();
        onChange.Dispatch();
    }

    std::vector<ModifierPtr> GetModifiers(std::string_view id) const {
        std::vector<ModifierPtr> out;
        for (const Entry& e : _modifiers) {
            if (e.Value1.id == id) out.push_back(e.Value2);
        }
        return out;
    }
    std::vector<ModifierPtr> GetAllModifiers() const {
        std::vector<ModifierPtr> out;
        for (const Entry& e : _modifiers) out.push_back(e.Value2);
        return out;
    }
    const std::vector<Entry>& modifiers() const { return _modifiers; }

    CoreSdk::Core::Utilities::Modifiers::LimitModule<T>& limitModule() { return _limitModule; }
    const CoreSdk::Core::Utilities::Modifiers::LimitModule<T>& limitModule() const { return _limitModule; }

    // Owners call it when they end; entries and subscribers stay.
    virtual void Dispose() {}

private:
    void AddEntry(SenderData data, const ModifierPtr& modifier, bool removeExistedModifier) {
        if (!modifier) throw std::invalid_argument("A modified value needs a modifier to add.");
        if (removeExistedModifier) {
            RemoveWhere([id = data.sender.id()](const Entry& e) { return e.Value1.sender.id() == id; });
        }
        _modifiers.push_back(Entry{{std::move(data), modifier}, ++_nextSerial});
        onAddModifier.Dispatch(modifier);
        onChange.Dispatch();
    }

    // Matches are collected first and removed one by one, each announced right after its
    // removal, so that handlers that change this value do not disturb the walk.
    template <class Match>
    void RemoveWhere(Match match) {
        std::vector<std::uint64_t> serials;
        for (const Entry& e : _modifiers) {
            if (match(e)) serials.push_back(e.serial);
        }
        for (std::uint64_t serial : serials) {
            auto it = std::find_if(_modifiers.begin(), _modifiers.end(),
                                   [serial](const Entry& e) { return e.serial == serial; });
            if (it == _modifiers.end()) continue;  // a handler removed it already
            ModifierPtr removed = it->Value2;
            _modifiers.erase(it);
            onRemoveModifier.Dispatch(removed);
        }
    }

    // Next to StartValue, ahead of the signals: what Value() reads in one or two cache lines.
    std::vector<Entry> _modifiers;
    CoreSdk::Core::Utilities::Modifiers::LimitModule<T> _limitModule;
    std::uint64_t _nextSerial = 0;

public:
    Marvek::Core::Signals::TheSignal<> onChange;
    Marvek::Core::Signals::TheSignal<ModifierPtr> onAddModifier;
    Marvek::Core::Signals::TheSignal<ModifierPtr> onRemoveModifier;
};
