/*
 * Runs the talent feature on a stepped engine and a save folder, from a single rarity roll up to
 * the cards on screen. A manager is parsed from JSON, its models save their copy counts under
 * their ids, the drawer picks a model by rarity, and the draw button charges the hard currency and
 * upgrades that model. The badge, popups and collection are then checked against the same models
 * and balance. Several components are built switched off, wired through their fields and only then
 * switched on, and a frame has to pass before the deferred ones respond.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../Core/Saves/SaveFixture.h"
#include "CoreSdk/AutoBattlers/Talents/CardDrawNotification.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardInfoPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsCollectionPresenter.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Button.h"

namespace {

using namespace CoreSdk::AutoBattlers;
using SelectUpgrade::Configs::SelectableUpgradeConfigsGroup;
using SelectUpgrade::Settings::Rarity;
using SelectUpgrade::Settings::UpgradeDropChances;
using Talents::TalentModel;

// Holds one integer per talent, keyed by the talent's id. The button's number of draws is kept
// apart from it, in the game's default save file.
constexpr const char* kTalentsFile = "Saves/Game/Talents.save";

// Records the senders it runs for; shows one multiply modifier of 1.1.
class CountingExecutor : public SelectUpgrade::SelectableUpgradeExecutor {
    PLATFORM_OBJECT(CountingExecutor, SelectUpgrade::SelectableUpgradeExecutor)
    static inline std::vector<const Platform::Object*> senders;
    // Keeps the sender's address, so a test can compare it with a model pointer and see which
    // talent granted the bonus. The list is static and outlives a test, hence the clear in SetUp.
    void Execute(const Platform::Object& sender) override { senders.push_back(&sender); }
    // One copy reads as +10% in the descriptions. Three copies read as +30%, because the bonus
    // grows by the same step per copy: compounding would give 1.1 * 1.1 * 1.1 = 1.331, or +33%.
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(1.1f, NumericAction::Multiply)};
    }
    void Read(const nlohmann::json&) override {}
};

// Gives the tests a manager, a drop table and a pick with a chosen roll. Counts belong to the save
// folder rather than to a manager, so a second manager built in the same test starts from what was
// saved under the same ids.
class TalentsTest : public SavesTesting::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // Has to come before Manager(), whose JSON names this executor by its type.
        SelectUpgrade::UpgradeExecutorKinds::Register<CountingExecutor>();
        CountingExecutor::senders.clear();
        // The chances act as separate thresholds on a roll of 0 to 99 and are not added up: Epic
        // takes 0 to 10, Rare takes 11 to 30 (not up to 40), and Fine takes the rest, including 61
        // to 99, which lie above its own 0.6.
        chances = std::make_shared<UpgradeDropChances>(Platform::Assets::Parse<UpgradeDropChances>(
            R"({"_chances": [{"rarity": "Epic", "chance": 0.1}, {"rarity": "Rare", "chance": 0.3},
                             {"rarity": "Fine", "chance": 0.6}]})",
            "chances"));
    }

    // A manager over talents of the given rarities, ids "t0", "t1", ...
    Talents::TalentsManager& Manager(const std::vector<std::string>& rarities) {
        // The position in the list becomes the id, and models() keeps that order, so models()[i]
        // is the talent "t" + i throughout the tests.
        nlohmann::json items = nlohmann::json::array();
        for (std::size_t i = 0; i < rarities.size(); ++i) {
            items.push_back({{"id", "t" + std::to_string(i)},
                             {"rarity", rarities[i]},
                             {"description", "Bonus {value}"},
                             {"roundValues", true},
                             {"executor", {{"type", "CountingExecutor"}}}});
        }
        auto group = std::make_shared<SelectableUpgradeConfigsGroup>(
            Platform::Assets::Parse<SelectableUpgradeConfigsGroup>(nlohmann::json{{"items", items}}.dump(),
                                                                   "talents"));
        auto& manager =
            Platform::SceneObject::Create("talents", nullptr, true).AddComponent<Talents::TalentsManager>();
        // The collection must be in place before Initialize, which builds the models from it and
        // reads their saved counts.
        manager._collection = group;
        manager.Initialize();
        return manager;
    }
    // Adds copies straight on the model, with no roll, price or draw count involved. Each copy is
    // still saved, and three is the most a talent can hold.
    static void Own(Talents::TalentsManager& m, std::size_t i, int copies) {
        for (int c = 0; c < copies; ++c) m.models()[i]->Upgrade();
    }
    std::string Picked(const Talents::TalentsManager& m, int roll) const {
        // The last argument chooses among the candidates of the picked rarity. Returning index 0
        // makes the result depend on the roll and the counts alone.
        TalentModel* t =
            Talents::TalentDrawer::Pick(m, *chances, roll, [](std::size_t) { return std::size_t{0}; });
        return t ? t->id() : "none";
    }

    Platform::Engine engine{Platform::EngineSettings{1.0 / 60.0, 0.02, dir}};
    std::shared_ptr<UpgradeDropChances> chances;
};

TEST_F(TalentsTest, RollsPickByThresholdsFromTheRarestDownAndTheFirstDrawIsEpic) {
    auto& m = Manager({"Epic", "Rare", "Fine"});
    EXPECT_EQ(Picked(m, 99), "t0");  // nothing owned yet
    // One owned copy, of whatever rarity, ends the first-draw rule; from here on the roll decides.
    Own(m, 2, 1);
    for (int roll = 0; roll < 100; ++roll) {
        const std::string expected = roll <= 10 ? "t0" : roll <= 30 ? "t1" : "t2";
        EXPECT_EQ(Picked(m, roll), expected) << roll;
    }
    // Roll 5 would be Epic, but with that threshold gone the next one that covers it is Rare's 30.
    Own(m, 0, 3);  // Epic maxed: its threshold is skipped
    EXPECT_EQ(Picked(m, 5), "t1");
    // Together with the copy owned above this makes three, the maximum.
    Own(m, 2, 2);  // Fine maxed: a Fine roll falls back to the rarer ones
    EXPECT_EQ(Picked(m, 80), "t1");
    Own(m, 1, 3);
    EXPECT_EQ(Picked(m, 80), "none");
}

TEST_F(TalentsTest, AnEmptyRarityFallsBackToTheMoreCommonOnesFirst) {
    // The first draw wants an Epic; without one the next rarity down serves, not the commonest.
    auto& m = Manager({"Fine", "Rare"});
    // The Rare is listed second, so neither list order nor a search from the common end would give
    // this result.
    EXPECT_EQ(Picked(m, 0), "t1");
    // A roll that matches no threshold is Fine; with every Fine maxed the rarer ones serve.
    auto& n = Manager({"Epic", "Fine"});
    // The owned copies also switch off the first-draw rule, so the Epic below is reached by the
    // fallback and not by being the first draw.
    Own(n, 1, 3);
    EXPECT_EQ(Picked(n, 99), "t0");
}

TEST_F(TalentsTest, CopiesAreSavedAppliedOncePerCopyAndDescribedTimesTheCopies) {
    {
        auto& m = Manager({"Epic", "Fine"});
        Own(m, 0, 3);
        // The overload with a number describes that many copies; the one without it uses the
        // copies owned, here three.
        EXPECT_EQ(m.models()[0]->GetDescription(1, "#FFF"), "Bonus <color=#FFF>+10%</color>");
        EXPECT_EQ(m.models()[0]->GetDescription("#FFF"), "Bonus <color=#FFF>+30%</color>");
        m.ApplyAll();
        // ApplyAll runs the executor once per copy with the model itself as sender: three entries
        // for t0, and none for t1, which has no copies.
        EXPECT_EQ(CountingExecutor::senders, (std::vector<const Platform::Object*>(3, m.models()[0].get())));
    }
    EXPECT_EQ(Disk<int>("t0", kTalentsFile, -1), 3);
    EXPECT_FALSE(DiskHas("t1", kTalentsFile));

    // More than three copies is a damaged count: reported, and it grants none.
    Platform::SaveFiles::SaveDirect<int>("t1", 9, kTalentsFile);
    // Values held in memory are dropped after the damaged count is written, so the next manager
    // has to read both counts from disk.
    Platform::SaveFiles::DropAll();
    Marvek::Core::Saves::SavesStorage::ClearCash();
    // The damaged count is meant to log an error. The log is silenced for it, and the counters
    // start from zero so that the check below counts this error alone.
    Platform::Log::Quiet(true);
    Platform::Log::ResetCounters();
    // The same rarities in the same order give the same ids, so t0 finds its 3 and t1 the 9. Three
    // is still a valid count, which is why a single error is expected.
    auto& again = Manager({"Epic", "Fine"});
    EXPECT_EQ(again.models()[0]->count(), 3);
    EXPECT_EQ(again.models()[1]->count(), 0);
    EXPECT_EQ(Platform::Log::errorCount(), 1);
    Platform::Log::Quiet(false);
}

class DrawTalentButtonTest : public TalentsTest {
protected:
    // Builds a drawer and a button over the given manager. Prices are taken by draw number, and
    // the last one repeats once the list runs out: with {3, 5, 8} the fourth draw costs 8 again.
    Talents::DrawTalentButton& Button(Talents::TalentsManager& m, std::vector<float> prices) {
        auto& drawerObject = Platform::SceneObject::Create("drawer", nullptr, true);
        drawer = &drawerObject.AddComponent<Talents::TalentDrawer>();
        drawer->_dropChances = chances;
        drawer->upgradeManager = &m;
        auto& o = Platform::SceneObject::Create("draw");
        o.SetActive(false);  // switched on once wired, as a built level is
        o.AddComponent<Platform::Button>();
        auto& b = o.AddComponent<Talents::DrawTalentButton>();
        b._prices = std::move(prices);
        b._drawer = drawer;
        b.currencyModel = &hard;
        b.upgradeManager = &m;
        o.SetActive(true);
        // Its first frame registers it with the running executor: the deferred activation.
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        engine.Step();
        return b;
    }
    // Reads the state the button component keeps up to date by itself, so it also shows whether a
    // change of balance reached it.
    bool Clickable(Talents::DrawTalentButton& b) {
        return b.sceneObject().GetComponent<Platform::Button>()->interactable();
    }

    // One balance for the whole test: buttons and badges built in it share this model and react to
    // its changes.
    CoreSdk::Core::Currencies::HardCurrencyModel hard;
    Talents::TalentDrawer* drawer = nullptr;
};

// Only the first draw has a known rarity. The later ones may give any of the three talents, so the
// checks on them look at prices and counts; nine copies are available, so three draws cannot run
// out of talents.
TEST_F(DrawTalentButtonTest, DrawsPayTheRisingPriceSaveTheCountAndGrantTheCopyAtOnce) {
    auto& m = Manager({"Epic", "Rare", "Fine"});
    hard.SetNewAmount(20.f);
    auto& b = Button(m, {3.f, 5.f, 8.f});
    std::vector<float> balanceAtDraw;
    // onDraw fires before the price is taken: the recorded balances are 20, 17 and 12, not 17, 12
    // and 4.
    b.onDraw.On([this, &balanceAtDraw] { balanceAtDraw.push_back(hard.amount()); });

    TalentModel* first = b.Draw();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->config()->rarity, Rarity::Epic);
    EXPECT_EQ(first->count(), 1);
    EXPECT_EQ(Disk<int>(first->id(), kTalentsFile, 0), 1);  // saved at the click
    EXPECT_EQ(Disk<int>("Draws_Count", "Saves/Game/Default.save", 0), 1);
    EXPECT_FLOAT_EQ(hard.amount(), 17.f);
    EXPECT_EQ(drawer->targetModel(), first);

    std::vector<float> paid;
    // The third pass is refused and returns null, so it adds no entry to the paid prices.
    for (int i = 0; i < 3; ++i) {
        const float before = hard.amount();
        if (b.Draw()) paid.push_back(before - hard.amount());
    }
    EXPECT_EQ(paid, (std::vector<float>{5.f, 8.f}));  // 4 left cannot pay the last price again
    EXPECT_EQ(balanceAtDraw, (std::vector<float>{20.f, 17.f, 12.f}));
    EXPECT_EQ(b.drawsCount(), 3);
    EXPECT_FALSE(Clickable(b));
    // 4 + 10 = 14 covers the price of 8. No frame is stepped in between, so the button reacts to
    // the balance change itself.
    hard.Earn(10.f);
    EXPECT_TRUE(Clickable(b));  // follows the balance
}

TEST_F(DrawTalentButtonTest, AClickDrawsWhileTheButtonIsOnAndNotOnceItIsOff) {
    auto& m = Manager({"Epic", "Fine"});
    hard.SetNewAmount(10.f);
    auto& b = Button(m, {4.f});
    Platform::Button& button = *b.sceneObject().GetComponent<Platform::Button>();
    button.onClick().Invoke();  // no popup storage in this scene: the draw stands alone
    EXPECT_EQ(b.drawsCount(), 1);
    // The 6 left would still pay the price of 4, so the unchanged count below comes from the
    // switch-off and not from a lack of money.
    b.sceneObject().SetActive(false);
    button.onClick().Invoke();
    EXPECT_EQ(b.drawsCount(), 1);
    EXPECT_FLOAT_EQ(hard.amount(), 6.f);
}

TEST_F(DrawTalentButtonTest, NothingIsChargedWhenEveryTalentIsMaxed) {
    auto& m = Manager({"Epic", "Fine"});
    Own(m, 0, 3);
    Own(m, 1, 3);
    hard.SetNewAmount(50.f);
    auto& b = Button(m, {5.f});
    int draws = 0;
    b.onDraw.On([&draws] { ++draws; });
    // A balance of 50 covers the price of 5; the button is off only because nothing is left to
    // draw.
    EXPECT_FALSE(Clickable(b));
    EXPECT_EQ(b.Draw(), nullptr);
    EXPECT_FLOAT_EQ(hard.amount(), 50.f);
    EXPECT_EQ(b.drawsCount(), 0);
    EXPECT_EQ(draws, 0);
}

// A price of 0 draws for free, and `onDraw` announces only a draw that happens.
TEST_F(DrawTalentButtonTest, AFreeDrawDrawsAndOnlyADrawThatHappensIsAnnounced) {
    struct Case {
        const char* name;
        float price;
        float balance;
        bool draws;
    };
    for (const Case& c : {Case{"free with nothing", 0.f, 0.f, true}, Case{"free", 0.f, 7.f, true},
                          Case{"too dear", 5.f, 4.f, false}}) {
        SCOPED_TRACE(c.name);
        // Copies saved by an earlier case carry over, but at most two are drawn in all, so neither
        // talent is maxed and the last case is refused for its price alone.
        auto& m = Manager({"Epic", "Fine"});
        hard.SetNewAmount(c.balance);
        auto& b = Button(m, {c.price});
        const int before = b.drawsCount();  // the count is game-wide: the cases share it
        int announced = 0;
        b.onDraw.On([&announced] { ++announced; });
        EXPECT_EQ(Clickable(b), c.draws);
        TalentModel* drawn = b.Draw();
        EXPECT_EQ(drawn != nullptr, c.draws);
        EXPECT_EQ(announced, c.draws ? 1 : 0);
        EXPECT_EQ(b.drawsCount(), before + (c.draws ? 1 : 0));
        // The balance stays put in each case: a free draw takes 0 and a refused one takes nothing.
        EXPECT_FLOAT_EQ(hard.amount(), c.balance);
    }
}

// A card with a front, a back and three stars.
Talents::TalentCardView& MakeCard(Platform::SceneObject& o) {
    // The title and the stars sit under the front, so they go out of sight with it when the card
    // lies face down.
    auto& card = o.AddComponent<Talents::TalentCardView>();
    card._front = Platform::Ref(&Platform::SceneObject::CreateChild(o, "front"));
    card._title = Platform::Ref(&card._front->AddComponent<Platform::Label>());
    card._back = Platform::Ref(&Platform::SceneObject::CreateChild(o, "back"));
    for (int i = 0; i < 3; ++i)
        card._stars.emplace_back(&Platform::SceneObject::CreateChild(*card._front, "star"));
    return card;
}

// Puts a card into one short string: "back" when face down, otherwise the id and the stars, as in
// "t0*2". A face-up card with no config reads as "?".
std::string Shown(const Talents::TalentCardView& card) {
    if (!card.faceUp()) return "back";
    return (card.config() ? card.config()->id : std::string("?")) + "*" + std::to_string(card.stars());
}

TEST_F(DrawTalentButtonTest, TheDrawPopupShowsTheDrawnTalentWithItsNewCount) {
    auto& m = Manager({"Epic", "Fine"});
    hard.SetNewAmount(100.f);
    auto& b = Button(m, {5.f});
    auto card = [](const char* name) {
        return Platform::Ref(&MakeCard(Platform::SceneObject::Create(name, nullptr, true)));
    };
    drawer->_resultCard = card("result");
    drawer->_ownCard = card("own");
    drawer->_upgradedCard = card("upgraded");
    drawer->_descriptionTitle = Platform::Ref(&drawer->sceneObject().AddComponent<Platform::Label>());

    ASSERT_EQ(b.Draw(), m.models()[0].get());  // the first draw: the Epic, new
    EXPECT_EQ(Shown(*drawer->_resultCard), "t0*1");
    EXPECT_EQ(drawer->_ownCard->config(), nullptr) << "a new talent has no old card";
    EXPECT_EQ(drawer->_descriptionTitle->text(), "Bonus <color=#3BB143>+10%</color>");

    // With the Fine maxed, whatever the roll, the fallback ends at t0, so the second draw is
    // certain without fixing the roll.
    Own(m, 1, 3);  // only t0 is left to draw
    ASSERT_EQ(b.Draw(), m.models()[0].get());
    EXPECT_EQ(Shown(*drawer->_ownCard), "t0*1");
    EXPECT_EQ(Shown(*drawer->_upgradedCard), "t0*2");
    // The result card stands for the single copy just drawn and keeps one star; the total of two
    // is shown on the upgraded card.
    EXPECT_EQ(Shown(*drawer->_resultCard), "t0*1");
    EXPECT_EQ(drawer->_descriptionTitle->text(), "Bonus <color=#3BB143>+20%</color>")
        << "the bonus after the draw";
}

TEST_F(DrawTalentButtonTest, TheDrawBadgeFollowsTheHardBalanceAndTheNextPrice) {
    auto& m = Manager({"Epic", "Fine"});
    hard.SetNewAmount(9.f);
    auto& b = Button(m, {10.f, 20.f});
    auto& o = Platform::SceneObject::Create("badge");
    o.SetActive(false);
    auto& view = o.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    auto& badge = o.AddComponent<Talents::CardDrawNotification>();
    badge._view = Platform::Ref(&view);
    badge._drawButton = Platform::Ref(&b);
    badge.currency = Platform::Ref(&hard);
    o.SetActive(true);
    engine.Step();  // its first frame
    EXPECT_FALSE(view.showed());
    // 9 + 1 = 10 equals the price, and reaching it is enough.
    hard.Earn(1.f);
    EXPECT_TRUE(view.showed()) << "shown as the balance reaches the price";
    // Brings the balance to 25, so the draw leaves 15: enough for the old price of 10 but not for
    // the next one.
    hard.Earn(15.f);
    ASSERT_NE(b.Draw(), nullptr);
    EXPECT_FALSE(view.showed()) << "15 left: the next draw costs 20";
    hard.SetNewAmount(20.f);
    EXPECT_TRUE(view.showed());
}

TEST_F(DrawTalentButtonTest, TheInfoPopupShowsTheBonusOfTheOwnedCopies) {
    auto& m = Manager({"Epic"});
    auto& o = Platform::SceneObject::Create("info", nullptr, true);
    auto& popup = o.AddComponent<Talents::TalentCardInfoPopup>();
    popup._content = Platform::Ref(&Platform::SceneObject::CreateChild(o, "content"));
    popup._card = Platform::Ref(&MakeCard(*popup._content));
    popup._description = Platform::Ref(&popup._content->AddComponent<Platform::Label>());
    popup.upgradeManager = Platform::Ref(&m);
    // With no copies owned the popup shows what a first copy would give, so 0 and 1 share a text.
    for (const auto& [copies, text] :
         std::vector<std::pair<int, std::string>>{{0, "+10%"}, {1, "+10%"}, {2, "+20%"}}) {
        while (m.models()[0]->count() < copies) m.models()[0]->Upgrade();
        // Each pass starts from a hidden popup, so Show has to fill in the text again for the new
        // count.
        popup.ForceHide();
        popup.Show(m.models()[0]->config());
        EXPECT_FALSE(popup.isHidden());
        EXPECT_EQ(popup._description->text(), "Bonus <color=#3BB143>" + text + "</color>") << copies;
        // Compares the id and leaves the stars out. It also proves the card is face up, since a
        // face-down one would give "ba".
        EXPECT_EQ(Shown(*popup._card).substr(0, 2), "t0");
    }
}

// A collection screen over four talents, with a pool of cards.
class CollectionTest : public TalentsTest {
protected:
    Talents::TalentsCollectionPresenter& Collection(Talents::TalentsManager& m) {
        auto& o = Platform::SceneObject::Create("collection");
        o.SetActive(false);
        auto& presenter = o.AddComponent<Talents::TalentsCollectionPresenter>();
        presenter._cardShowDelay = 0.1f;
        presenter.upgradeManager = Platform::Ref(&m);
        auto& card =
            Platform::SceneObject::BuildChild(o, "card", [](Platform::SceneObject& c) { MakeCard(c); });
        card.SetActive(false);
        presenter._cardPool._itemTemplate = Platform::Ref(card.GetComponent<Talents::TalentCardView>());
        presenter._cardPool._parent =
            Platform::Ref(&Platform::SceneObject::CreateChild(o, "cards").transform());
        // Fewer than the four cards one of the tests deals, so the pool has to grow there.
        presenter._cardPool._startSize = 2;
        presenter.Initialize();
        o.SetActive(true);
        engine.Step();  // its first frame registers the deferred callbacks
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        return presenter;
    }
    // The dealt cards in sibling order.
    static std::vector<std::string> Cards(const Talents::TalentsCollectionPresenter& p) {
        std::vector<std::pair<int, std::string>> found;
        // Face-up and face-down cards are kept in two lists, and only the sibling index tells how
        // they lie relative to each other on screen. Both are gathered with that index and sorted
        // by it.
        for (const auto& d : p.usedCards())
            found.emplace_back(d.card->transform().GetSiblingIndex(), Shown(*d.card));
        for (const auto& c : p.unavailableCards())
            found.emplace_back(c->transform().GetSiblingIndex(), Shown(*c));
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }
};

TEST_F(CollectionTest, OwnedCardsComeFirstAndCardsTurnAsCopiesAreWon) {
    auto& m = Manager({"Epic", "Rare", "Fine", "Fine"});
    Own(m, 2, 2);
    auto& p = Collection(m);
    // Half of the 0.1 s delay: the first card is dealt at once and the second is not due yet. The
    // 0.5 s that follows covers the remaining three.
    engine.StepSeconds(0.05);
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t2*2"})) << "one card per delay";
    engine.StepSeconds(0.5);
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t2*2", "back", "back", "back"}));

    // t3 takes the second place although t0 and t1 come before it in the collection: the card is
    // turned where it lies and nothing is reordered.
    m.models()[3]->Upgrade();  // a new talent turns the first face-down card
    m.models()[2]->Upgrade();  // a further copy adds a star
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t2*3", "t3*1", "back", "back"}));
    m.models()[3]->Upgrade();
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t2*3", "t3*2", "back", "back"})) << "one star per copy";

    p.sceneObject().SetActive(false);
    EXPECT_TRUE(p.usedCards().empty());
    EXPECT_TRUE(p.unavailableCards().empty());
    // Won while the screen is off. The rebuild reads the counts afresh, so t0 now comes first
    // among the owned cards instead of in the order of winning.
    m.models()[0]->Upgrade();  // no longer listened to
    p.sceneObject().SetActive(true);
    engine.StepSeconds(1.0);
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t0*1", "t2*3", "t3*2", "back"})) << "rebuilt at switch-on";
}

TEST_F(CollectionTest, ATalentWonBeforeItsCardIsDealtIsDealtFaceUp) {
    auto& m = Manager({"Epic", "Fine"});
    Own(m, 0, 1);
    auto& p = Collection(m);
    engine.StepSeconds(0.05);
    // Falls between the two deals: t0 is on the table and the card for t1 is still waiting for its
    // delay. The deal has to look at the count when it reaches t1, or a face-down card would
    // appear for an owned talent.
    m.models()[1]->Upgrade();  // its face-down card is not dealt yet
    engine.StepSeconds(0.5);
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t0*1", "t1*1"}));
    m.models()[1]->Upgrade();
    EXPECT_EQ(Cards(p), (std::vector<std::string>{"t0*1", "t1*2"})) << "listened to once";
}

}  // namespace
