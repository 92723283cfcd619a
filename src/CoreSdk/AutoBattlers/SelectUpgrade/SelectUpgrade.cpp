/*
 * Reads the upgrade selection's data from JSON (rarities, drop chances, visuals, upgrades and
 * their groups) and runs the composite executor. An upgrade's executor is built by its "type" name
 * from a shared registry, and a composite builds its children through the same registry, so
 * executors can nest. Problems are handled in two ways: Json::Fail gives up on the value being
 * read, while ReadProblems::Add notes the problem and reading goes on. The modifiers an executor
 * reports end up as the numbers in the upgrade's description.
 */
#include <map>
#include <set>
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
#include "Platform/Json/ObjectFields.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

namespace Json = Platform::Json;
using Json::Bound;
using Json::ObjectFields;
using Json::ReadProblems;
using Marvek::Core::Extentions::TextFormatter;

namespace Settings {

// These names are also what the JSON reader matches against, so changing one changes which files
// can be read. A value outside the three cases gives "Fine".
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

// Takes a name or a number. Names must match exactly: "Rare" is read, "rare" is refused. A number
// from 0 to 2 is cast straight to the enum, so renumbering the enum would change the meaning of
// existing files.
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

// With two entries for one rarity the first counts; a rarity without an entry has chance 0.
float UpgradeDropChances::GetChange(Rarity rarity) const {
    for (const DropChance& c : _chances) {
        if (c.rarity == rarity) return c.chance;
    }
    return 0.f;
}

namespace {
constexpr Bound kChance{0, 1, "a chance is the fraction of the rolls that reach the rarity"};
constexpr Bound kRarityEntries{1, 30, "one entry per rarity is read, the first of each"};

// A colour as the colour readers take it ([r, g, b], [r, g, b, a] or its named channels).
void ReadColour(ObjectFields& f, const char* key, glm::vec4& out) {
    const nlohmann::json* v = f.Member(key, false);
    // A missing colour keeps the value already in `out`.
    if (!v) return;
    try {
        out = v->get<glm::vec4>();
    } catch (const nlohmann::json::exception& e) {
        // Caught here so that one malformed colour does not stop the rest of the record from being
        // read.
        ReadProblems::Add(*v, Json::PlainText(e));
    }
}
}  // namespace

void from_json(const nlohmann::json& j, DropChance& chance) {
    ObjectFields f(j);
    f.Required("rarity", chance.rarity);
    f.Required("chance", chance.chance, kChance);
    f.End();
}

void from_json(const nlohmann::json& j, UpgradeDropChances& chances) {
    ObjectFields f(j);
    chances._chances.clear();
    f.Required("_chances", chances._chances, kRarityEntries);
    f.End();
    // The check below goes over the raw JSON, not the parsed entries, so an entry whose rarity was
    // refused is not counted under whatever value its struct was left with.
    const nlohmann::json* list = j.is_object() && j.contains("_chances") ? &j.at("_chances") : nullptr;
    // A missing, wrongly typed or empty list is left to the read above; going on would add a note
    // for each of the three rarities as well.
    if (!list || !list->is_array() || list->empty()) return;
    for (Rarity r : {Rarity::Fine, Rarity::Rare, Rarity::Epic}) {
        bool found = false;
        for (const nlohmann::json& e : *list) {
            const auto rarity = e.is_object() ? e.find("rarity") : e.end();
            if (rarity == e.end()) continue;
            Rarity read = Rarity::Fine;
            try {
                from_json(*rarity, read);
            } catch (const nlohmann::json::exception&) {
                continue;  // refused above
            }
            // Repeated entries pass. A list with Fine and Epic gets one note, for Rare.
            found = found || read == r;
        }
        if (!found) ReadProblems::Add(*list, "has no chance for the rarity " + std::string(RarityName(r)));
    }
}

void from_json(const nlohmann::json& j, RarityVisualData& d) {
    ObjectFields f(j);
    f.Required("rarity", d.rarity);
    f.Optional("title", d.title);
    f.Optional("bgIcon", d.bgIcon);
    f.Optional("rarityBgIcon", d.rarityBgIcon);
    ReadColour(f, "baseColor", d.baseColor);
    ReadColour(f, "effectColor", d.effectColor);
    ReadColour(f, "outlineColor", d.outlineColor);
    f.End();
}

RarityVisualData SelectUpgradeSettings::GetRarityVisualData(Rarity rarity) const {
    for (const RarityVisualData& d : rarityVidsualDataList) {
        if (d.rarity == rarity) return d;
    }
    // A rarity without a record gets default visuals, not an error.
    return {};
}

void from_json(const nlohmann::json& j, SelectUpgradeSettings& settings) {
    ObjectFields f(j);
    f.Required("selectableUpgradeConfigsGroup", settings.selectableUpgradeConfigsGroup);
    // Cleared first because the member is optional: reading a file without it into used settings
    // must not keep the old records.
    settings.rarityVidsualDataList.clear();
    f.Optional("rarityVidsualDataList", settings.rarityVidsualDataList, kRarityEntries);
    f.End();
}

}  // namespace Settings

namespace {
std::map<std::string, UpgradeExecutorKinds::Factory, std::less<>>& Kinds() {
    // Created on the first call, so a kind can be registered during static initialisation whatever
    // order the source files are initialised in.
    static std::map<std::string, UpgradeExecutorKinds::Factory, std::less<>> kinds;
    return kinds;
}

// Refuses an empty id, one with a slash, backslash or colon, and one with two dots in a row:
// "fire.2" passes, "fire..2" does not.
bool PathSafe(const std::string& id) {
    return !id.empty() && id.find_first_of("/\\:") == std::string::npos && id.find("..") == std::string::npos;
}
}  // namespace

void UpgradeExecutorKinds::Register(const std::string& type, Factory factory) {
    // Registering a name again replaces its factory.
    Kinds()[type] = std::move(factory);
}

bool UpgradeExecutorKinds::Has(const std::string& type) {
    return Kinds().contains(type);
}

// Builds an executor in two steps: the factory makes a blank one, then its Read fills it from the
// same object. The composite registers itself on demand here, so it is known even if no other kind
// is. The lookups after each Fail rely on Fail not returning.
ExecutorPtr UpgradeExecutorKinds::Create(const nlohmann::json& j) {
    if (!Has(Scripts::Executors::CompositeUpgradeExecutor::StaticType().name()))
        Register<Scripts::Executors::CompositeUpgradeExecutor>();
    if (!j.is_object()) Json::Fail(j, "an executor must be an object");
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) Json::Fail(j, "an executor needs its \"type\"");
    const auto it = Kinds().find(type->get<std::string>());
    if (it == Kinds().end()) {
        std::set<std::string> known;
        for (const auto& [name, factory] : Kinds()) known.insert(name);
        Json::Fail(*type, "unknown executor type \"" + type->get<std::string>() + "\" (did you mean '" +
                              Json::Nearest(type->get<std::string>(), known) + "'?)");
    }
    ExecutorPtr executor = it->second();
    executor->Read(j);
    return executor;
}

void UpgradeExecutorKinds::DeclareSections(Json::Sections& sections) {
    if (!Has(Scripts::Executors::CompositeUpgradeExecutor::StaticType().name()))
        Register<Scripts::Executors::CompositeUpgradeExecutor>();
    for (const auto& [name, factory] : Kinds()) {
        // A structured binding to the map's key; the lambda gets its own copy of the string.
        const std::string kind = name;
        // Runs each kind's Read on an object holding just its type, so a Read must be able to get
        // through its field calls with the other members absent.
        Json::DeclareSection(sections, kind, [kind] { Create(nlohmann::json{{"type", kind}}); });
    }
}

// The starting point for an executor's Read. Create has already used "type", so it is declared
// here as a permitted member that the executor itself does not read.
ObjectFields ExecutorFields(const nlohmann::json& j) {
    ObjectFields f(j);
    f.Allowed("type");
    return f;
}

namespace Scripts::Executors {

// One refusal blocks the whole composite; an empty composite can execute.
bool CompositeUpgradeExecutor::CanExecute() const {
    for (const ExecutorPtr& e : _executors) {
        if (!e->CanExecute()) return false;
    }
    return true;
}

// Runs the children in list order without asking CanExecute, so the caller has to ask first.
void CompositeUpgradeExecutor::Execute(const Platform::Object& sender) {
    for (const ExecutorPtr& e : _executors) e->Execute(sender);
}

// Keeps the children's order. GetDescription passes the values on in this order, so reordering the
// executors in the JSON reorders the numbers given to the text.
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
    ObjectFields f = ExecutorFields(j);
    // Without the list the composite is valid and empty.
    if (const nlohmann::json* list = f.Member("_executors", false)) {
        if (!list->is_array()) Json::Fail(*list, "_executors must be an array");
        for (const nlohmann::json& e : *list) _executors.push_back(UpgradeExecutorKinds::Create(e));
    }
    f.End();
}

}  // namespace Scripts::Executors

namespace Configs {

std::string SelectableUpgradeConfig::GetDescription() const {
    const std::vector<FloatModifier> modifiers =
        executor ? executor->GetModifiers() : std::vector<FloatModifier>{};
    // With no executor, or one that reports no modifiers, the text is returned as written, without
    // going through InsertValues.
    if (modifiers.empty()) return description;
    std::vector<std::string> values;
    values.reserve(modifiers.size());
    for (const FloatModifier& m : modifiers) {
        // One string per modifier, each wrapped in its own colour and size markup so that the
        // number stands out from the text around it.
        values.push_back("<color=#3BB143><size=135%>" + TextFormatter::ToBuffString(m, roundValues, suffix) +
                         "</size></color>");
    }
    return TextFormatter::InsertValues(description, values);
}

void from_json(const nlohmann::json& j, SelectableUpgradeConfig& config) {
    ObjectFields f(j);
    f.Required("id", config.id);
    // Looks at the id's form only when it is a string; a missing or wrongly typed id is already
    // covered by Required and would otherwise be noted twice.
    if (j.is_object() && j.contains("id") && j.at("id").is_string() && !PathSafe(config.id))
        ReadProblems::Add(j.at("id"), "an upgrade id must be non-empty and path-safe: \"" + config.id + "\"");
    f.Optional("upgradeName", config.upgradeName);
    f.Optional("rarity", config.rarity);
    f.Optional("icon", config.icon);
    f.Optional("description", config.description);
    f.Optional("roundValues", config.roundValues);
    f.Optional("suffix", config.suffix);
    if (const nlohmann::json* executor = f.Member("executor", true)) {
        config.executor = UpgradeExecutorKinds::Create(*executor);
    } else if (Json::Sections* sections = ObjectFields::recordingSections()) {
        // While sections are being recorded there may be no executor object to read, so every
        // registered kind is declared instead.
        UpgradeExecutorKinds::DeclareSections(*sections);
    }
    f.End();
}

SelectableUpgradeConfigPtr SelectableUpgradeConfigsGroup::Find(std::string_view id) const {
    for (const SelectableUpgradeConfigPtr& c : items) {
        // Null entries are skipped, and the first match wins if an id is repeated.
        if (c && c->id == id) return c;
    }
    return nullptr;
}

void from_json(const nlohmann::json& j, SelectableUpgradeConfigsGroup& group) {
    constexpr Bound kUpgrades{0, 1000, "every upgrade of a group is offered, drawn or shown"};
    ObjectFields f(j);
    group.items.clear();
    f.Optional("items", group.items, kUpgrades);
    f.End();
    std::unordered_set<std::string> ids;
    // Relies on items holding one element per JSON entry, in the same order, so that index i finds
    // the entry to attach the note to.
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const SelectableUpgradeConfigPtr& config = group.items[i];
        // An empty id was already noted when the upgrade was read; without this test a second
        // empty one would also be called repeated.
        if (config->id.empty()) continue;
        // The insert fails from the second use of an id on, so with three equal ids the second and
        // third are noted. They all stay in the group.
        if (!ids.insert(config->id).second)
            ReadProblems::Add(j.at("items").at(i).at("id"),
                              "the upgrade id \"" + config->id + "\" is repeated");
    }
}

}  // namespace Configs

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade
