/*
 * Tells a running game as timestamped text lines and gathers the figures for a closing summary of
 * the level. AttachLevel walks the level's components once, then subscribes handlers to the
 * signals of its parts; these handlers share the _level summary, the tower reference and the list
 * of pending perks. DetachLevel ends the subscriptions but leaves the summary readable. Decided
 * freezes most counters once the level is won or the tower is dead, so that what happens on the
 * end screen does not alter them. Verbosity affects the lines told, not the figures gathered.
 */
#include "Headless/GameStory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/Talents/TalentModel.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "Headless/HeadlessGame.h"
#include "Platform/Core/ComponentCast.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace Headless {

using GameCore::Game::Loading::LevelLoader;

using Platform::SceneObject;

namespace {

// Looked up anew at each call and checked for null by the callers, which then show an amount of 0.
CoreSdk::Core::Currencies::SoftCurrencyModel* Soft() {
    return CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
}
CoreSdk::Core::Currencies::HardCurrencyModel* Hard() {
    return CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::HardCurrencyModel>();
}

// The classic locale keeps a point as the decimal sign and no digit grouping, whatever the global
// locale: Fixed(1234.56, 1) gives "1234.6".
std::string Fixed(double value, int decimals) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << std::fixed << std::setprecision(decimals) << value;
    return s.str();
}

// "1 zone", "2 zones".
std::string Count(int n, const std::string& thing) {
    // Zero takes the plural too ("0 zones"); only words that form it with a plain s fit here.
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

}  // namespace

// The stream is held by reference and must outlive the story. At verbosity 0 the level's start and
// end, the tower's fall and the summary are still told; 1 adds the other events, and 2 tells
// customers one by one.
GameStory::GameStory(Platform::Engine& engine, std::ostream& out, int verbosity)
    : _engine(engine), _out(out), _verbosity(verbosity) {}

GameStory::~GameStory() = default;

// The narrowing to float keeps about seven significant digits, enough for a shortened display but
// not for sums.
std::string GameStory::Amount(double value) {
    return Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(static_cast<float>(value));
}

// Formats in a stream of its own, so width and precision settings do not stick to the shared
// output. At 3.5 seconds the line begins "[   3.50 s] ".
void GameStory::Line(const std::string& text) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << '[' << std::setw(7) << std::fixed << std::setprecision(2) << _engine.time().time << " s] " << text
      << '\n';
    _out << s.str();
    // Flushed line by line, so the story so far can be read while the game runs or after it stops
    // abruptly.
    _out.flush();
}

void GameStory::Step(const LoadingStep& step) {
    // The end screen prepares the next root while its level's story goes on: its steps are told
    // when a change starts that root, and never for a root that does not start.
    const LevelLoader* loader = LevelLoader::instance();
    if (loader && loader->showsProgressAhead() &&
        (loader->currentLevelObject() || loader->isLoadingLevel())) {
        _stepsAhead.push_back(step);
        return;
    }
    // The held steps leave the queue in either case: told in the order they came if the prepared
    // root is the one starting, dropped if it is not.
    std::vector<LoadingStep> ahead = std::move(_stepsAhead);
    _stepsAhead.clear();
    if (loader && loader->startsRootPreparedAhead()) {
        for (const LoadingStep& s : ahead) Tell(s);
    }
    Tell(step);
}

// Compares with the last step passed here, not with all earlier ones, so a caption and progress
// pair that returns after a different step is told again.
void GameStory::Tell(const LoadingStep& step) {
    // A level change and the boot both complete the screen: one line is enough.
    if (step.caption == _lastCaption && step.progress == _lastProgress) return;
    _lastCaption = step.caption;
    _lastProgress = step.progress;
    // Progress is a fraction: 0.5 is told as "(50%)". The last step is remembered above even when
    // nothing is printed.
    if (_verbosity >= 1) Line("loading: " + step.caption + " (" + Fixed(step.progress * 100.0, 0) + "%)");
}

// Gives "tower 80/100", current health before maximum, both rounded to whole points. A level
// without a tower, or a tower without a health module, gives "no tower" instead.
std::string GameStory::Tower() const {
    const auto* tower = _tower.get();
    auto* health = tower ? tower->healthModule.get() : nullptr;
    if (!health) return "no tower";
    return "tower " + Fixed(health->amount(), 0) + "/" + Fixed(health->maxHealthAmount(), 0);
}

// Plain pointers found in one walk, meant for use during AttachLevel only. Handlers that run later
// capture a Platform::Ref or read a member instead, since a part may be gone by then.
struct GameStory::LevelParts {
    std::vector<GameCore::Game::Scripts::Orders::OrderPoint*> orderPoints;
    std::vector<GameCore::Game::Scripts::Producers::ProducersUpgradePoint*> producers;
    std::vector<::Game::BuyObjects::BuyZone*> zones;
    GameCore::Game::Scripts::Combat::Tower::PlayerTower* tower = nullptr;
    GameCore::Game::Scripts::Combat::Waves::WaveStarter* starter = nullptr;
    GameCore::Game::Scripts::Combat::Waves::WavesIncome* income = nullptr;
    ::Game::Level::LevelCompletePopup* completePopup = nullptr;
    std::vector<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp*> perkPopups;
    std::vector<CoreSdk::AutoBattlers::Talents::TalentsManager*> talents;

    // Each list in the order GetComponentsInChildren(true) gives, each single part the first of
    // its type, from one walk of the level rather than one per type.
    static LevelParts Of(const SceneObject& levelObject) {
        LevelParts parts;
        levelObject.ForEachComponentInChildren<Platform::Component>(
            [&parts](Platform::Component& c) {
                // Read once per component and shared by the nine casts that follow.
                const std::uint32_t slot = c.typeSlot();
                Add(parts.orderPoints, c, slot);
                Add(parts.producers, c, slot);
                Add(parts.zones, c, slot);
                First(parts.tower, c, slot);
                First(parts.starter, c, slot);
                First(parts.income, c, slot);
                First(parts.completePopup, c, slot);
                Add(parts.perkPopups, c, slot);
                Add(parts.talents, c, slot);
            },
            true);
        return parts;
    }

private:
    template <class T>
    static void Add(std::vector<T*>& list, Platform::Component& c, std::uint32_t slot) {
        // The lists do not exclude one another: a component that casts to several of the types is
        // entered under each.
        if (T* t = Platform::ComponentCast::To<T>(&c, slot)) list.push_back(t);
    }
    template <class T>
    static void First(T*& first, Platform::Component& c, std::uint32_t slot) {
        // A pointer already set is left alone, so later parts of the same type are ignored and the
        // first in walk order wins.
        if (!first) first = Platform::ComponentCast::To<T>(&c, slot);
    }
};

// Must run for each new level before its signals matter, as events from before the subscriptions
// are not caught up. The old level is detached first, so its handlers cannot write into the fresh
// summary.
void GameStory::AttachLevel(SceneObject& levelObject, int number) {
    DetachLevel();
    _level = LevelSummary{};
    _level.number = number;
    _level.startTime = _engine.time().time;
    auto* level = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::GameLevel>();
    // Decided reads this reference, so it is set before any handler is connected.
    _gameLevel = Platform::Ref<GameCore::Game::Scripts::Level::GameLevel>(level);
    if (level) {
        _level.id = level->id();
        _level.name = level->leveName();
    }
    auto* soft = Soft();
    auto* hard = Hard();
    Line("level " + std::to_string(number) + " \"" + _level.name + "\" (" + _level.id + ") starts" +
         (level && level->isFirstLaunch() ? ", first launch" : ", resumed") + ": soft currency " +
         Amount(soft ? soft->amount() : 0.0) + ", hard currency " + Amount(hard ? hard->amount() : 0.0));

    if (soft) {
        // The only place that raises _level.income; money earned after the outcome is left out of
        // it.
        _connections.emplace_back(soft->earned.On(*this, [this](const float& amount) {
            if (!Decided()) _level.income += amount;
        }));
    }
    const LevelParts parts = LevelParts::Of(levelObject);
    FollowOrders(parts);
    FollowProducers(parts);
    FollowZones(parts);
    FollowBattle(parts);
    FollowWaveIncome(parts);
    FollowLevelEnd(parts);
    FollowPerksAndTalents(parts);
}

// Leaves _level untouched, so SummaryLine still works after the level is gone; AttachLevel is what
// resets it. Pending perks are dropped untold.
void GameStory::DetachLevel() {
    _connections.clear();
    _orders.clear();
    _tower = nullptr;
    _completePopup = nullptr;
    _gameLevel = nullptr;
    _pendingPerks.clear();
}

// Polled by the handlers before they count. The answer latches: once the level is completed or the
// tower found dead, it stays true until the next AttachLevel, even if the tower's health were to
// rise again.
bool GameStory::Decided() {
    if (_level.decided) return true;
    const auto* level = _gameLevel.get();
    auto* health = _tower ? _tower->healthModule.get() : nullptr;
    _level.decided = (level && level->completed()) || (health && health->isDead());
    return _level.decided;
}

// Works in two layers: a lasting subscription on the point hands over each new order, and a
// one-time subscription on that order reports its completion. An order set before the level was
// attached is not followed.
void GameStory::FollowOrders(const LevelParts& parts) {
    using GameCore::Game::Scripts::Orders::OrderModelPtr;
    using GameCore::Game::Scripts::Orders::OrderPoint;
    for (OrderPoint* point : parts.orderPoints) {
        _connections.emplace_back(
            point->onSetOrder.On(*this, [this](OrderPoint* const&, const OrderModelPtr& order) {
                if (!order || order->completed()) return;
                // The handler is kept by the order's own signal, so a shared pointer in it would
                // make the order keep itself alive.
                const std::weak_ptr<GameCore::Game::Scripts::Orders::OrderModel> weak = order;
                // Keyed by instance id: setting the same order again replaces its connection
                // rather than adding one, and the customer is counted once.
                _orders[order->instanceId()] = order->onComplete.Once(*this, [this, weak] {
                    const OrderModelPtr done = weak.lock();
                    if (!done) return;
                    // Done before the Decided check, so finished orders leave the map even when
                    // they no longer count.
                    _orders.erase(done->instanceId());
                    if (Decided()) return;
                    ++_level.customers;
                    const std::string item = done->config() ? done->config()->id : std::string("?");
                    auto* soft = Soft();
                    const std::string balance = "soft currency " + Amount(soft ? soft->amount() : 0.0);
                    if (_verbosity >= 2) {
                        // At verbosity 2 every served customer gets a line; at 1 only a count
                        // divisible by kCustomersPerLine does, with the running income in place of
                        // the item.
                        Line("customer served: " + std::to_string(done->startAmount()) + " " + item + ", " +
                             balance);
                    } else if (_verbosity >= 1 && _level.customers % kCustomersPerLine == 0) {
                        Line(std::to_string(_level.customers) + " customers served, income " +
                             Amount(_level.income) + ", " + balance);
                    }
                });
            }));
    }
}

// Upgrades are counted before the reference and verbosity checks, so the summary stays right when
// no line is told.
void GameStory::FollowProducers(const LevelParts& parts) {
    using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
    for (ProducersUpgradePoint* point : parts.producers) {
        const Platform::Ref<ProducersUpgradePoint> ref(point);
        _connections.emplace_back(point->onLevelUp.On(*this, [this, ref](const int& level) {
            if (!Decided()) ++_level.upgrades;
            ProducersUpgradePoint* p = ref.get();
            if (!p || _verbosity < 1) return;
            // Levels count from zero in the signal and from one in the text: a signalled level of
            // 4 is told as level 5. Income and price are read from the point after the upgrade, so
            // they are the new ones.
            Line(p->itemId() + " producer upgraded to level " + std::to_string(level + 1) + ": income " +
                 Amount(p->GetIncome()) + " per piece, next upgrade " +
                 (p->IsFullUpgraded() ? std::string("none") : Amount(p->GetPrice())));
        }));
        // This signal carries no level, so it is read from the point, with the same shift by one.
        _connections.emplace_back(point->onReachMilestone.On(*this, [this, ref] {
            ProducersUpgradePoint* p = ref.get();
            if (!p || _verbosity < 1) return;
            Line(p->itemId() + " producer reaches a milestone at level " +
                 std::to_string(p->upgradeLevel() + 1));
        }));
    }
}

void GameStory::FollowZones(const LevelParts& parts) {
    using ::Game::BuyObjects::BuyZone;
    for (BuyZone* zone : parts.zones) {
        const Platform::Ref<BuyZone> ref(zone);
        _connections.emplace_back(zone->onComplete.On(*this, [this, ref] {
            // Counted first, so a silent run or a zone already gone still adds to the summary.
            if (!Decided()) ++_level.zones;
            BuyZone* z = ref.get();
            if (!z || _verbosity < 1) return;
            auto* soft = Soft();
            Line("zone \"" + (z->config() ? z->config()->name : std::string("?")) + "\" bought for " +
                 Amount(z->price()) + ", soft currency " + Amount(soft ? soft->amount() : 0.0));
        }));
    }
}

void GameStory::FollowBattle(const LevelParts& parts) {
    using GameCore::Game::Scripts::Combat::Waves::WaveStarter;
    // Set even when there is no tower, so that Decided, Tower and the handlers below find either
    // this level's tower or none.
    _tower = Platform::Ref<GameCore::Game::Scripts::Combat::Tower::PlayerTower>(parts.tower);
    if (auto* health = _tower ? _tower->healthModule.get() : nullptr) {
        // The starting point for the differences below: a fall from 100 to 80 gives -20 and is
        // told as "the tower is hit for 20: tower 80/100".
        _towerHealth = health->amount();
        // Told after the change, so that the line shows the health left.
        _connections.emplace_back(health->onHealthChange.On(*this, [this](const float&) {
            auto* h = _tower ? _tower->healthModule.get() : nullptr;
            if (!h) return;
            const float now = h->amount();
            const float change = now - _towerHealth;
            _towerHealth = now;
            // Between a perk's choice and the closing of its popup, healing is summed up for the
            // perk's line. A hit in that time is still told at once.
            if (!_pendingPerks.empty() && change > 0.f) {
                _healedByPerks += change;  // told with the perk
                return;
            }
            // Less than half a point would be told as 0. The stored health has already moved on,
            // so small changes do not add up: two losses of 0.4 tell nothing.
            if (_verbosity < 1 || std::fabs(change) < 0.5f) return;
            Line(change < 0.f ? "the tower is hit for " + Fixed(-change, 0) + ": " + Tower()
                              : "the tower heals by " + Fixed(change, 0) + ": " + Tower());
        }));
        _connections.emplace_back(health->onDie.On(*this, [this] { Line("the tower falls"); }));
    }
    // The tower's handlers are already connected here, so a level without waves still tells its
    // battle damage.
    WaveStarter* starter = parts.starter;
    if (!starter) return;
    const Platform::Ref<WaveStarter> ref(starter);
    // The saved wave index is one behind the number of the wave that starts (the first wave is
    // played once before the index first rises), also in a resumed level.
    _connections.emplace_back(starter->onStartNewWave.On(*this, [this, ref] {
        WaveStarter* s = ref.get();
        if (!s) return;
        // In a level resumed with an index of 4, wave 5 starts: started becomes 5 and cleared is
        // raised to 4. The max keeps a higher cleared count from being lowered.
        _level.wavesStarted = s->wave() + 1;
        // The waves before a resumed one were handed over in an earlier run.
        _level.wavesCleared = std::max(_level.wavesCleared, _level.wavesStarted - 1);
        if (_verbosity < 1) return;
        const auto* spawn = s->currentWaveSpawn();
        Line("wave " + std::to_string(_level.wavesStarted) +
             " starts: " + std::to_string(spawn ? spawn->targetCount : 0) + " enemies");
    }));
    _connections.emplace_back(starter->onWaveProgressChange.On(*this, [this, ref](const float& progress) {
        WaveStarter* s = ref.get();
        // The signal comes with partial progress too; a wave counts as cleared only from 1
        // upwards, so 0.95 passes without effect.
        if (!s || progress < 1.f) return;
        _level.wavesCleared = s->wave() + 1;
        if (_verbosity >= 1) Line("wave " + std::to_string(_level.wavesCleared) + " cleared, " + Tower());
    }));
}

void GameStory::FollowWaveIncome(const LevelParts& parts) {
    using GameCore::Game::Scripts::Combat::Waves::WavesIncome;
    WavesIncome* income = parts.income;
    if (!income) return;
    // Tells the payment only. Adding the amount to _level.income here would risk counting it
    // twice, beside the currency's own earned signal.
    _connections.emplace_back(income->onPaid.On(*this, [this](const float& amount) {
        if (_verbosity < 1) return;
        auto* soft = Soft();
        Line("wave income " + Amount(amount) + " paid, soft currency " + Amount(soft ? soft->amount() : 0.0));
    }));
}

void GameStory::FollowLevelEnd(const LevelParts& parts) {
    using ::Game::Level::LevelCompletePopup;
    LevelCompletePopup* popup = parts.completePopup;
    if (!popup) return;
    // Kept for OnLevelEnd, which reads both the result and the reward from the popup.
    _completePopup = Platform::Ref<LevelCompletePopup>(popup);
    // The result settles within the frame the popup opens (a victory can still turn into a
    // defeat): it is read when the popup has opened, and again when the reward is taken.
    _connections.emplace_back(popup->showCompleted.On(*this, [this] { OnLevelEnd(); }));
    if (auto* reward = popup->rewardView()) {
        const Platform::Ref<::Game::Level::Fx::LevelRewardView> ref(reward);
        _connections.emplace_back(reward->onApply.On(*this, [this, ref] {
            OnLevelEnd();  // the reward can be taken before the popup has fully opened
            _level.rewardTaken = true;
            // Read again although OnLevelEnd stores it too: that call does nothing once the end is
            // recorded, and the values may have changed since the popup opened.
            if (ref) _level.reward = ref->reward();
            if (auto* p = _completePopup.get())
                _level.victory = p->_victoryVariant && p->_victoryVariant->activeSelf();
            auto* hard = Hard();
            if (_verbosity >= 1) {
                Line("reward taken: " + Amount(_level.reward) + " hard currency, hard currency " +
                     Amount(hard ? hard->amount() : 0.0));
            }
        }));
    }
}

// Records the end once, whichever comes first, the popup having opened or the reward being taken.
// The ended flag turns later calls into no-ops, so the end time and the result line are not
// repeated.
void GameStory::OnLevelEnd() {
    auto* popup = _completePopup.get();
    if (!popup || _level.ended) return;
    _level.ended = true;
    _level.endTime = _engine.time().time;
    // The result is taken from what the popup shows: a victory exactly when its victory variant is
    // active.
    _level.victory = popup->_victoryVariant && popup->_victoryVariant->activeSelf();
    if (auto* reward = popup->rewardView()) _level.reward = reward->reward();
    if (auto* health = _tower ? _tower->healthModule.get() : nullptr) {
        // Copied into the summary, so the closing line does not depend on the tower still
        // existing.
        _level.towerHealth = health->amount();
        _level.towerMaxHealth = health->maxHealthAmount();
    }
    Line(std::string(_level.victory ? "victory" : "defeat") + " in level " + std::to_string(_level.number) +
         ": " + Tower() + ", reward " + Amount(_level.reward) + " hard currency, level index " +
         std::to_string(GameCore::Game::Scripts::Level::LevelManager::levelIndex().value()));
}

void GameStory::FollowPerksAndTalents(const LevelParts& parts) {
    using CoreSdk::AutoBattlers::SelectUpgrade::Configs::SelectableUpgradeConfigPtr;
    using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
    for (SelectUpgradePopUp* popup : parts.perkPopups) {
        _connections.emplace_back(popup->onSelect.On(*this, [this](const SelectableUpgradeConfigPtr& perk) {
            if (!Decided()) ++_level.perks;
            auto* health = _tower ? _tower->healthModule.get() : nullptr;
            // The first perk of a batch takes the maximum health as a baseline; further ones
            // chosen before the popup closes keep it, so the effects told are those of the whole
            // batch.
            if (_pendingPerks.empty()) {
                _maxHealthBeforePerks = health ? health->maxHealthAmount() : 0.f;
                _healedByPerks = 0.f;
            }
            _pendingPerks.push_back(perk ? perk->upgradeName : std::string("?"));
        }));
        // A chosen perk takes effect when its selection has closed (the applier listens first).
        _connections.emplace_back(popup->onClosed.On(*this, [this] { TellPerksApplied(); }));
    }
    using CoreSdk::AutoBattlers::Talents::TalentModel;
    for (auto* manager : parts.talents) {
        for (const auto& model : manager->models()) {
            if (!model) continue;
            // Unlike the other counters this one does not ask Decided, so talents drawn after the
            // outcome count too. Only models present when the level is attached are followed.
            _connections.emplace_back(model->onUpgrade.On(*this, [this](TalentModel* const& talent) {
                ++_level.talents;
                if (!talent || _verbosity < 1) return;
                auto* hard = Hard();
                Line("talent drawn: " + talent->config()->upgradeName + " (" +
                     std::to_string(talent->count()) + " of " + std::to_string(TalentModel::kMaxCount) +
                     "), hard currency " + Amount(hard ? hard->amount() : 0.0));
            }));
        }
    }
}

// Closing a popup without a choice leaves no pending perks, and nothing is told.
void GameStory::TellPerksApplied() {
    if (_pendingPerks.empty()) return;
    std::string names;
    for (const std::string& name : _pendingPerks) names += (names.empty() ? "" : ", ") + name;
    // Cleared ahead of the verbosity check: the list also marks that healing belongs to a perk,
    // and leaving it filled would keep later healing from being told on its own.
    _pendingPerks.clear();
    std::vector<std::string> effects;
    if (auto* health = _tower ? _tower->healthModule.get() : nullptr) {
        // A maximum of 100 before and 120 now gives "maximum health +20". A lowered maximum brings
        // its own minus sign, so only the plus is added by hand.
        const float raised = health->maxHealthAmount() - _maxHealthBeforePerks;
        if (std::fabs(raised) >= 0.5f)
            effects.push_back(std::string("maximum health ") + (raised > 0.f ? "+" : "") + Fixed(raised, 0));
        if (_healedByPerks >= 0.5f) effects.push_back("healed by " + Fixed(_healedByPerks, 0));
    }
    if (_verbosity < 1) return;
    std::string line = "perk chosen: " + names;
    if (!effects.empty()) {
        line += ":";
        for (std::size_t i = 0; i < effects.size(); ++i) line += (i ? ", " : " ") + effects[i];
        // Two perks A and B might read "perk chosen: A, B: maximum health +20, healed by 15: tower
        // 95/120"; with no effect on health the line stops after the names.
        line += ": " + Tower();
    }
    Line(line);
}

// Can be asked for at any time. Before the end is recorded the result reads "unfinished" and the
// time runs up to now; a level from 12.0 to 95.5 reads "after 83.5 s".
std::string GameStory::SummaryLine() const {
    const LevelSummary& l = _level;
    const double end = l.ended ? l.endTime : _engine.time().time;
    std::string result = l.ended ? (l.victory ? "victory" : "defeat") : "unfinished";
    std::string line = "summary: level " + std::to_string(l.number) + " \"" + l.name + "\": " + result +
                       " after " + Fixed(end - l.startTime, 1) + " s, waves " +
                       std::to_string(l.wavesCleared) + " cleared of " + std::to_string(l.wavesStarted) +
                       " started, " + Count(l.customers, "customer") + ", income " + Amount(l.income) + ", " +
                       Count(l.upgrades, "upgrade") + ", " + Count(l.zones, "zone") + ", " +
                       Count(l.perks, "perk") + ", " + Count(l.talents, "talent");
    // These figures are filled in when the end is recorded, so an unfinished level leaves them out
    // rather than showing zeros.
    if (l.ended) {
        line += ", tower " + Fixed(l.towerHealth, 0) + "/" + Fixed(l.towerMaxHealth, 0) + ", reward " +
                Amount(l.reward) + (l.rewardTaken ? " taken" : " not taken");
    }
    return line;
}

void GameStory::Summarize() {
    Line(SummaryLine());
}

}  // namespace Headless
