#pragma once

#include <cstdint>
#include <memory>

namespace Marvek::Core::Saves {

// A value kept between runs, as the registry of save properties sees it.
class ISaveProperty {
public:
    virtual ~ISaveProperty() = default;
    ISaveProperty(const ISaveProperty&) = delete;
    ISaveProperty& operator=(const ISaveProperty&) = delete;

    // Every Save() also stores the file.
    virtual bool autoSave() const = 0;
    virtual void Save() = 0;
    virtual void Store() = 0;
    virtual void ClearCash() = 0;

    // Expires when the property is destroyed, so that the registry never reaches a dead one
    // (nor a new property that happens to reuse its address).
    std::weak_ptr<const void> life() const { return _life; }

    // Properties built so far in this process, those that live in memory only included: what
    // must build none (a level root being prepared) can be checked against it.
    static std::uint64_t built() { return builtCount(); }

protected:
    ISaveProperty() { ++builtCount(); }

private:
    static std::uint64_t& builtCount() {
        static std::uint64_t count = 0;
        return count;
    }

    std::shared_ptr<const void> _life = std::make_shared<const char>('\0');
};

}  // namespace Marvek::Core::Saves
