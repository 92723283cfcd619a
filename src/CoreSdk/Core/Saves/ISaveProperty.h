#pragma once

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

protected:
    ISaveProperty() = default;

private:
    std::shared_ptr<const void> _life = std::make_shared<const char>('\0');
};

}  // namespace Marvek::Core::Saves
