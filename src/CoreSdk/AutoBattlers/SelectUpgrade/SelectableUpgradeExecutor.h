#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"
#include "Platform/Json/ObjectFields.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

class IUpgradeExecutor {
    PLATFORM_INTERFACE(IUpgradeExecutor)

    virtual void Execute(const Platform::Object& sender) = 0;
};

// What a perk or a talent does. An executor is shared data: it changes the level's modified
// values and objects, which it finds through the module lookup when it runs, and holds no run
// state of its own (its identity may serve as a sender). A level lacking the targeted module
// makes Execute do nothing.
class SelectableUpgradeExecutor : public Platform::Object, public IUpgradeExecutor {
    PLATFORM_OBJECT(SelectableUpgradeExecutor, Platform::Object, IUpgradeExecutor)

    virtual bool CanExecute() const { return true; }
    // Applies the upgrade once; `sender` owns the modifiers it adds.
    void Execute(const Platform::Object& sender) override = 0;
    // The values shown in the description.
    virtual std::vector<FloatModifier> GetModifiers() const { return {}; }

    // Reads the configured fields from the executor's asset object (through ExecutorFields, so
    // that a key the kind does not declare is refused).
    virtual void Read(const nlohmann::json& j) = 0;
};

// The members of an executor's asset object with its "type" declared; the kind's Read declares
// the rest and calls End().
Platform::Json::ObjectFields ExecutorFields(const nlohmann::json& j);

using ExecutorPtr = std::shared_ptr<SelectableUpgradeExecutor>;

// The executor kinds an asset may name in its "type" field. The framework registers its own
// kinds; the game registers the kinds that reach its modules before any perk asset loads.
class UpgradeExecutorKinds {
public:
    UpgradeExecutorKinds() = delete;

    using Factory = std::function<ExecutorPtr()>;

    static void Register(const std::string& type, Factory factory);
    template <class T>
    static void Register() {
        Register(T::StaticType().name(), [] { return std::make_shared<T>(); });
    }
    static bool Has(const std::string& type);
    // {"type": "<kind>", ...fields}: a new executor of that kind with its fields read. An
    // unknown or missing type is an error naming the field.
    static ExecutorPtr Create(const nlohmann::json& j);
    // Records the section of every registered kind (its name, the fields its Read declares).
    static void DeclareSections(Platform::Json::Sections& sections);
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade
