#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Configs/DataConfig.h"
#include "Platform/Json/Fields.h"

namespace ZelvoCore::Game::Configs::DataConfigs::Groups {

// A data asset that is itself a list of T. Every list operation works on `items`; an index out
// of range raises std::out_of_range. Its asset is {"items": [...]}, each item read as a T; a
// missing "items" is an empty group.
template <class T>
class GroupDataConfig : public DataConfig {
    PLATFORM_OBJECT(GroupDataConfig, DataConfig)

    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    std::vector<T> items;

    const T& operator[](std::size_t index) const { return items.at(index); }
    T& operator[](std::size_t index) { return items.at(index); }
    std::size_t Count() const { return items.size(); }
    bool IsReadOnly() const { return false; }
    // The index of the first equal item, or -1.
    int IndexOf(const T& item) const {
        const auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    // `index` may be Count() (an append).
    void Insert(std::size_t index, T item) {
        if (index > items.size()) throw std::out_of_range("GroupDataConfig::Insert: index out of range");
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    void RemoveAt(std::size_t index) {
        if (index >= items.size()) throw std::out_of_range("GroupDataConfig::RemoveAt: index out of range");
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Add(T item) { items.push_back(std::move(item)); }
    void Clear() { items.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Copies every item into `array` from `arrayIndex` on; raises std::out_of_range when they
    // do not fit.
    void CopyTo(std::span<T> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < items.size())
            throw std::out_of_range("GroupDataConfig::CopyTo: the array is too small");
        std::copy(items.begin(), items.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    // Removes the first equal item; answers whether there was one.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    template <class F>
    void ForEach(F&& action) const {
        for (const T& item : items) action(item);
    }

    // Runs the group's own checks; also run when the asset has been loaded.
    void Validate() { ValidateInternal(); }

protected:
    virtual void ValidateInternal() {}
};

template <class T>
void from_json(const nlohmann::json& j, GroupDataConfig<T>& group) {
    DataConfigs::from_json(j, static_cast<DataConfig&>(group));
    Platform::Json::ReadOptional(j, "items", group.items);
    group.Validate();
}

}  // namespace ZelvoCore::Game::Configs::DataConfigs::Groups
