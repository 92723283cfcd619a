#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Executors/CompositeUpgradeExecutor.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/Rarity.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "Platform/Json/Fields.h"
#include "Platform/Json/Glm.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

namespace Json = Platform::Json;
using Marvek::Core::Extentions::TextFormatter;

namespace Settings {

std::string_view RarityName(Rarity rarity) {
    switch (rarity) {
        case Rarity::Rare:
            return "Rare";
        case Rarity::Epic:
            return "Epic";
        case Rarity::Fine:
            break;
    }
    return "Fine";
}

void from_json(const nlohmann::json& j, Rarity& rarity) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (Rarity r : {Rarity::Fine, Rarity::Rare, Rarity::Epic}) {
            if (name == RarityName(r)) {
                rarity = r;
                return;
            }
        }
        Json::Fail(j, "unknown rarity \"" + name + "\"");
    }
    const int n = Json::Get<int>(j);
    if (n < 0 || n > 2) Json::Fail(j, "rarity " + std::to_string(n) + " is out of range");
    rarity = static_cast<Rarity>(n);
}

float UpgradeDropChances::GetChange(Rarity rarity) const {
    for (const DropChance& c : _chances) {
        if (c.rarity == rarity) return c.chance;
    }
    return 0.f;
}

void from_json(const nlohmann::json& j, UpgradeDropChances& chances) {
    if (!j.is_object()) Json::Fail(j, "drop chances must be an object");
    const nlohmann::json& list = j.at("_chances");
    if (!list.is_array()) Json::Fail(list, "_chances must be an array");
    chances._chances.clear();
    for (const nlohmann::json& e : list) {
        DropChance c;
        c.rarity = e.at("rarity").get<Rarity>();
        c.chance = Json::Get<float>(e.at("chance"));
        if (!(c.chance >= 0.f && c.chance <= 1.f))
            Json::Fail(e.at("chance"), "a chance lies between 0 and 1");
        chances._chances.push_back(c);
    }
    for (Rarity r : {Rarity::Fine, Rarity::Rare, Rarity::Epic}) {
        bool found = false;
        for (const DropChance& c : chances._chances) found = found || c.rarity == r;
        if (!found) Json::Fail(list, "no chance for the rarity " + std::string(RarityName(r)));
    }
}

RarityVisualData SelectUpgradeSettings::GetRarityVisualData(Rarity rarity) const {
    for (const RarityVisualData& d : rarityVidsualDataList) {
        if (d.rarity == rarity) return d;
    }
    return {};
}

void from_json(const nlohmann::json& j, SelectUpgradeSettings& settings) {
    if (!j.is_object()) Json::Fail(j, "settings must be an object");
    settings.selectableUpgradeConfigsGroup = std::make_shared<const Configs::SelectableUpgradeConfigsGroup>(
        j.at("selectableUpgradeConfigsGroup").get<Configs::SelectableUpgradeConfigsGroup>());
    settings.rarityVidsualDataList.clear();
    if (const auto it = j.find("rarityVidsualDataList"); it != j.end()) {
        if (!it->is_array()) Json::Fail(*it, "rarityVidsualDataList must be an array");
        for (const nlohmann::json& e : *it) {
            RarityVisualData d;
            d.rarity = e.at("rarity").get<Rarity>();
            d.title = e.value("title", std::string());
            d.bgIcon = e.value("bgIcon", std::string());
            d.rarityBgIcon = e.value("rarityBgIcon", std::string());
            if (e.contains("baseColor")) d.baseColor = e.at("baseColor").get<glm::vec4>();
            if (e.contains("effectColor")) d.effectColor = e.at("effectColor").get<glm::vec4>();
            if (e.contains("outlineColor")) d.outlineColor = e.at("outlineColor").get<glm::vec4>();
            settings.rarityVidsualDataList.push_back(std::move(d));
        }
    }
}

}  // namespace Settings

namespace {
std::map<std::string, UpgradeExecutorKinds::Factory, std::less<>>& Kinds() {
    static std::map<std::string, UpgradeExecutorKinds::Factory, std::less<>> kinds;
    return kinds;
}

bool PathSafe(const std::string& id) {
    return !id.empty() && id.find_first_of("/\\:") == std::string::npos && id.find("..") == std::string::npos;
}
}  // namespace

void UpgradeExecutorKinds::Register(const std::string& type, Factory factory) {
    Kinds()[type] = std::move(factory);
}

bool UpgradeExecutorKinds::Has(const std::string& type) {
    return Kinds().contains(type);
}

ExecutorPtr UpgradeExecutorKinds::Create(const nlohmann::json& j) {
    if (!Has(Scripts::Executors::CompositeUpgradeExecutor::StaticType().name()))
        Register<Scripts::Executors::CompositeUpgradeExecutor>();
    if (!j.is_object()) Json::Fail(j, "an executor must be an object");
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) Json::Fail(j, "an executor needs its \"type\"");
    const auto it = Kinds().find(type->get<std::string>());
    if (it == Kinds().end()) Json::Fail(*type, "unknown executor type \"" + type->get<std::string>() + "\"");
    ExecutorPtr executor = it->second();
    executor->Read(j);
    return executor;
}

namespace Scripts::Executors {

bool CompositeUpgradeExecutor::CanExecute() const {
    for (const ExecutorPtr& e : _executors) {
        if (!e->CanExecute()) return false;
    }
    return true;
}

void CompositeUpgradeExecutor::Execute(const Platform::Object& sender) {
    for (const ExecutorPtr& e : _executors) e->Execute(sender);
}

std::vector<FloatModifier> CompositeUpgradeExecutor::GetModifiers() const {
    std::vector<FloatModifier> out;
    for (const ExecutorPtr& e : _executors) {
        const std::vector<FloatModifier> part = e->GetModifiers();
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

void CompositeUpgradeExecutor::Read(const nlohmann::json& j) {
    _executors.clear();
    if (const auto it = j.find("_executors"); it != j.end()) {
        if (!it->is_array()) Json::Fail(*it, "_executors must be an array");
        for (const nlohmann::json& e : *it) _executors.push_back(UpgradeExecutorKinds::Create(e));
    }
}

}  // namespace Scripts::Executors

namespace Configs {

std::string SelectableUpgradeConfig::GetDescription() const {
    const std::vector<FloatModifier> modifiers =
        executor ? executor->GetModifiers() : std::vector<FloatModifier>{};
    if (modifiers.empty()) return description;
    std::vector<std::string> values;
    values.reserve(modifiers.size());
    for (const FloatModifier& m : modifiers) {
        values.push_back("<color=#3BB143><size=135%>" + TextFormatter::ToBuffString(m, roundValues, suffix) +
                         "</size></color>");
    }
    return TextFormatter::InsertValues(description, values);
}

void from_json(const nlohmann::json& j, SelectableUpgradeConfig& config) {
    ZelvoCore::Game::Configs::DataConfigs::from_json(
        j, static_cast<ZelvoCore::Game::Configs::DataConfigs::DataConfig&>(config));
    config.id = Json::Get<std::string>(j.at("id"));
    if (!PathSafe(config.id))
        Json::Fail(j.at("id"), "an upgrade id must be non-empty and path-safe: \"" + config.id + "\"");
    config.upgradeName = j.value("upgradeName", std::string());
    if (const auto it = j.find("rarity"); it != j.end()) config.rarity = it->get<Settings::Rarity>();
    config.icon = j.value("icon", std::string());
    config.description = j.value("description", std::string());
    config.roundValues = Json::Value(j, "roundValues", false);
    config.suffix = j.value("suffix", std::string());
    config.executor = UpgradeExecutorKinds::Create(j.at("executor"));
}

SelectableUpgradeConfigPtr SelectableUpgradeConfigsGroup::Find(std::string_view id) const {
    for (const SelectableUpgradeConfigPtr& c : items) {
        if (c && c->id == id) return c;
    }
    return nullptr;
}

void from_json(const nlohmann::json& j, SelectableUpgradeConfigsGroup& group) {
    ZelvoCore::Game::Configs::DataConfigs::from_json(
        j, static_cast<ZelvoCore::Game::Configs::DataConfigs::DataConfig&>(group));
    group.items.clear();
    const auto it = j.find("items");
    if (it == j.end()) return;
    if (!it->is_array()) Json::Fail(*it, "items must be an array");
    std::unordered_set<std::string> ids;
    for (const nlohmann::json& e : *it) {
        auto config = std::make_shared<const SelectableUpgradeConfig>(e.get<SelectableUpgradeConfig>());
        if (!ids.insert(config->id).second)
            Json::Fail(e.at("id"), "the upgrade id \"" + config->id + "\" is repeated");
        group.items.push_back(std::move(config));
    }
}

}  // namespace Configs

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade
