#pragma once

#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Executors {

// Several executors as one: {"type": "CompositeUpgradeExecutor", "_executors": [{...}, ...]}.
class CompositeUpgradeExecutor : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(CompositeUpgradeExecutor, SelectableUpgradeExecutor)

    std::vector<ExecutorPtr> _executors;

    // Every listed executor can run (true for none).
    bool CanExecute() const override;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override;
    void Read(const nlohmann::json& j) override;
};

// An executor made in code around a callback; nothing in the game data names it.
class DelegateExecutor : public Platform::Object, public IUpgradeExecutor {
    PLATFORM_OBJECT(DelegateExecutor, Platform::Object, IUpgradeExecutor)

    using ExecuteCallback = std::function<void(const Platform::Object&)>;
    using DescriptionGetter = std::function<std::string(int)>;

    explicit DelegateExecutor(ExecuteCallback executeCallback)
        : _executeCallback(std::move(executeCallback)) {}

    DelegateExecutor& SetBuffGetter(DescriptionGetter getter) {
        _descriptionGetter = std::move(getter);
        return *this;
    }
    void Execute(const Platform::Object& sender) override {
        if (_executeCallback) _executeCallback(sender);
    }
    std::string GetBuffString(int multiplier) const {
        return _descriptionGetter ? _descriptionGetter(multiplier) : std::string();
    }

private:
    ExecuteCallback _executeCallback;
    DescriptionGetter _descriptionGetter;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Executors
