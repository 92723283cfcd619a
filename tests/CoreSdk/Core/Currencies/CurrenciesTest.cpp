/*
 * Covers currency balances and the displays that show them. The model tests record the change,
 * earned and used signals and read the save file to see that amounts stay finite and never drop
 * below zero. The display tests bind a presenter to a model and follow an amount from Earn through
 * the presenter to each registered display, including displays added while a change is being
 * passed on. The last tests call a display directly, for its pulse and its raised sort order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../Saves/SaveFixture.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Currencies/CurrencyPresenter.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "Platform/Core/Engine.h"

using namespace CoreSdk::Core::Currencies;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Every ordered comparison with NaN is false, so a check written as a rejection, such as price >
// amount, would let it through. The tests below pass it to each way of changing a balance.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr const char* kFile = "Saves/CrossLevel/Currencies.save";

class CurrencyModelTest : public SavesTesting::SaveFolderTest {
protected:
    // A model whose signals are recorded.
    struct Recorded {
        // The handlers capture this, so a Recorded must stay where it was constructed. The tests
        // create it in place and never copy or move it.
        SoftCurrencyModel model;
        std::vector<float> changes, earned, used;
        Recorded() {
            model.onChange().On([this](const float& v) { changes.push_back(v); });
            model.earned.On([this](const float& v) { earned.push_back(v); });
            model.used.On([this](const float& v) { used.push_back(v); });
        }
    };
};

TEST_F(CurrencyModelTest, TryUseSpendsOnlyWhatTheBalanceHolds) {
    // A price is paid only if it is above zero, finite and no more than the balance: 10 - 10
    // leaves 0, 10 - 10.5 leaves 10 untouched, and a price of 0 is refused even on an empty
    // balance.
    const struct {
        float amount;
        float price;
        bool paid;
        float left;
    } cases[] = {
        {10.f, 10.f, true, 0.f},   {10.f, 10.5f, false, 10.f}, {10.f, 3.5f, true, 6.5f},
        {10.f, 0.f, false, 10.f},  {10.f, -2.f, false, 10.f},  {10.f, kNaN, false, 10.f},
        {10.f, kInf, false, 10.f}, {0.f, 0.f, false, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " - " << c.price);
        Recorded r;
        // Each case stores its own start amount, because the file may still hold what the case
        // before it left. Storing dispatches a change, which is cleared so that only TryUse is
        // counted.
        r.model.SetNewAmount(c.amount);
        r.changes.clear();
        EXPECT_EQ(r.model.TryUse(c.price), c.paid);
        EXPECT_FLOAT_EQ(r.model.amount(), c.left);
        EXPECT_EQ(r.used.size(), c.paid ? 1u : 0u);
        EXPECT_EQ(r.changes.size(), c.paid ? 1u : 0u);
    }
}

TEST_F(CurrencyModelTest, TheAmountIsNeverStoredBelowZero) {
    Recorded r;
    r.model.SetNewAmount(5.f);
    r.model.Use(8.f);
    // Unlike TryUse, Use does not refuse a price above the balance: 5 - 8 is held at 0, and the
    // used signal reports the 8 asked for, not the 5 that were there.
    EXPECT_FLOAT_EQ(r.model.amount(), 0.f);
    EXPECT_EQ(r.used, std::vector<float>{8.f});
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", kFile, -1.f), 0.f);

    r.model.SetNewAmount(-3.f);
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", kFile, -1.f), 0.f);

    // Every store dispatches, changed or not.
    r.changes.clear();
    r.model.SetNewAmount(0.f);
    EXPECT_EQ(r.changes, std::vector<float>{0.f});
}

TEST_F(CurrencyModelTest, AmountsThatAreNotFiniteAreRefused) {
    Recorded r;
    r.model.SetNewAmount(7.f);
    r.changes.clear();
    // Each way of changing the balance is tried with each value. One that slipped through would
    // either alter the 7 or leave an entry in one of the recorded lists.
    for (float bad : {kNaN, kInf, -kInf}) {
        r.model.Earn(bad);
        r.model.Use(bad);
        r.model.SetNewAmount(bad);
        EXPECT_FALSE(r.model.TryUse(bad));
    }
    r.model.amount(kNaN);
    EXPECT_FLOAT_EQ(r.model.amount(), 7.f);
    EXPECT_TRUE(r.changes.empty());
    EXPECT_TRUE(r.earned.empty());
    EXPECT_TRUE(r.used.empty());
    EXPECT_FALSE(r.model.TryUse(7.5f));  // a poisoned balance would pay for anything
}

TEST_F(CurrencyModelTest, EarnAddsPositiveAmountsAndTellsWhenAsked) {
    Recorded r;
    r.model.Earn(0.f);
    r.model.Earn(-4.f);
    // The false keeps the earned signal quiet but still adds the amount: 0 + 2.5 + 1 gives 3.5,
    // while only the 1 is reported.
    r.model.Earn(2.5f, false);
    r.model.Earn(1.f);
    EXPECT_FLOAT_EQ(r.model.amount(), 3.5f);
    EXPECT_EQ(r.earned, std::vector<float>{1.f});
    EXPECT_EQ(r.model.intAmount(), 4);

    // The top of the float range holds instead of overflowing into a value the file refuses.
    r.model.SetNewAmount(std::numeric_limits<float>::max());
    // The plain sum would be infinity, so the balance stays at the largest float. That is far
    // above the int range, where a direct conversion is undefined, so intAmount has to stop at the
    // largest int.
    r.model.Earn(std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(r.model.amount(), std::numeric_limits<float>::max());
    EXPECT_EQ(r.model.intAmount(), std::numeric_limits<int>::max());
}

TEST_F(CurrencyModelTest, EachCurrencyHasItsKeyInTheCrossLevelFile) {
    SoftCurrencyModel soft;
    HardCurrencyModel hard;
    EXPECT_EQ(soft.savePath(), kFile);
    EXPECT_EQ(hard.savePath(), kFile);
    soft.SetNewAmount(12.f);
    hard.SetNewAmount(3.f);
    // Read after the hard currency was stored, so it also shows that writing one key leaves the
    // other in the shared file alone.
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", kFile, -1.f), 12.f);
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", kFile, -1.f), 3.f);
    EXPECT_EQ(soft.currencyType(), CurrencyType::Soft);
    EXPECT_EQ(hard.currencyType(), CurrencyType::Hard);
}

TEST_F(CurrencyModelTest, ADamagedAmountInTheFileReadsAsZero) {
    // Writes past the model, which would have held the value at 0. The model then counts from 0,
    // so earning 2 gives 2 and not -38.
    Platform::SaveFiles::SaveDirect("SoftCurrencyAmount", -40.f, kFile);
    SoftCurrencyModel model;
    EXPECT_FLOAT_EQ(model.amount(), 0.f);
    EXPECT_FALSE(model.TryUse(1.f));
    model.Earn(2.f);
    EXPECT_FLOAT_EQ(model.amount(), 2.f);
}

// A display with the base format that counts what it was told.
class CountingDisplay : public CurrencyDisplay {
    PLATFORM_OBJECT(CountingDisplay, CurrencyDisplay)
    CurrencyPresenter* currencyPresenter() const override { return presenter.get(); }
    // Only records. SetAmount fills the label apart from this hook, so the text is still right
    // although the base version is not called.
    void OnSetAmount(float amount) override { amounts.push_back(amount); }
    Ref<CurrencyPresenter> presenter;
    std::vector<float> amounts;
};

class CurrencyDisplayTest : public SavesTesting::SaveFolderTest {
protected:
    template <class D>
    D& MakeDisplay(const std::string& name) {
        SceneObject& o = SceneObject::Create(name, nullptr, true);
        auto& d = o.AddComponent<D>();
        // The label sits on a child object and is assigned by hand, since no binding runs for
        // these displays.
        d._amountText =
            Ref<Platform::Label>(SceneObject::CreateChild(o, "Amount", true).AddComponent<Platform::Label>());
        return d;
    }

    Platform::Engine engine;
};

TEST_F(CurrencyDisplayTest, ThePresenterKeepsItsDisplaysInStepWithTheModel) {
    HardCurrencyModel model;
    HardCurrencyPresenter presenter;
    // The model has to be assigned before OnBind, which starts following it.
    presenter.hardCurrencyModel = Ref<HardCurrencyModel>(model);
    presenter.OnBind();
    presenter.OnBind();  // a second bind does not follow the model twice
    model.SetNewAmount(4.f);

    auto& first = MakeDisplay<CountingDisplay>("first");
    auto& second = MakeDisplay<CountingDisplay>("second");
    presenter.AddDisplay(first, true);
    presenter.AddDisplay(second, true);  // two marked main: the last one is main
    presenter.AddDisplay(first, false);  // registered already: nothing
    EXPECT_EQ(presenter.mainDisplay(), &second);
    // One entry shows that adding the display brought it the amount once, and that the repeated
    // AddDisplay neither showed it again nor took the main role from the second.
    EXPECT_EQ(first.amounts, std::vector<float>{4.f});  // the present amount at once

    model.Earn(8.9f);
    // 4 + 8.9 gives 12.9, with a single new entry. Had the second OnBind followed the model again,
    // there would be two.
    EXPECT_EQ(first.amounts, (std::vector<float>{4.f, 12.9f}));
    EXPECT_EQ(second.amounts, (std::vector<float>{4.f, 12.9f}));
    EXPECT_EQ(first._amountText->text(), "13");  // the base display rounds up

    presenter.Dispose();
    // The balance still rises, but after Dispose the presenter no longer passes the change on, so
    // the count stays at 2.
    model.Earn(1.f);
    EXPECT_EQ(first.amounts.size(), 2u);
}

// Registers more displays with its presenter the first time it is shown an amount by a change.
class RecruitingDisplay : public CountingDisplay {
    PLATFORM_OBJECT(RecruitingDisplay, CountingDisplay)
    void OnSetAmount(float amount) override {
        CountingDisplay::OnSetAmount(amount);
        // The first amount comes from this display's own registration and the second from the
        // first change. Acting on exactly the second puts the new registrations in the middle of
        // the presenter's pass, and keeps later changes from repeating them.
        if (amounts.size() != 2) return;
        for (CountingDisplay* d : recruits) presenter->AddDisplay(*d, false);
    }
    std::vector<CountingDisplay*> recruits;
};

TEST_F(CurrencyDisplayTest, ADisplayRegisteredDuringAChangeIsShownTheAmountOnce) {
    HardCurrencyModel model;
    HardCurrencyPresenter presenter;
    presenter.hardCurrencyModel = Ref<HardCurrencyModel>(model);
    presenter.OnBind();
    auto& recruiter = MakeDisplay<RecruitingDisplay>("recruiter");
    recruiter.presenter = Ref<CurrencyPresenter>(presenter);
    // Enough of them for the list to grow in the middle of the pass.
    for (int i = 0; i < 8; ++i) recruiter.recruits.push_back(&MakeDisplay<CountingDisplay>("recruit"));
    // Registered after the recruiter, so the pass has still to reach it when the list grows. A
    // pass that lost its place would skip it.
    auto& last = MakeDisplay<CountingDisplay>("last");
    presenter.AddDisplay(recruiter, true);
    presenter.AddDisplay(last, false);

    model.Earn(3.f);
    EXPECT_EQ(recruiter.amounts, (std::vector<float>{0.f, 3.f}));
    EXPECT_EQ(last.amounts, (std::vector<float>{0.f, 3.f}));  // those before the change, all of them
    // Each recruit is shown 3 once, by its own registration. The pass already under way must not
    // show it again.
    for (CountingDisplay* d : recruiter.recruits) EXPECT_EQ(d->amounts, std::vector<float>{3.f});
    // The recruiter, the last display and the 8 recruits make 10.
    ASSERT_EQ(presenter.displays().size(), 10u);

    model.Earn(1.f);
    // From the next change on the recruits are served like any other display: 3 + 1 adds one entry
    // of 4.
    for (CountingDisplay* d : recruiter.recruits) EXPECT_EQ(d->amounts, (std::vector<float>{3.f, 4.f}));
}

TEST_F(CurrencyDisplayTest, EveryAmountShownPunchesThePulserOfTheDisplay) {
    auto& display = MakeDisplay<CountingDisplay>("display");
    display.SetAmount(1.f);  // no pulser: the amount is shown all the same
    EXPECT_EQ(display._amountText->text(), "1");

    auto& pulser = display.sceneObject().AddComponent<Marvek::Core::Utilities::Pulser>();
    pulser._selfTarget = true;
    pulser._zoomDelta = 0.2f;
    pulser._maxScale = 1.5f;
    display.SetAmount(2.f);
    display.SetAmount(2.f);
    // Each call adds 0.2 to a scale of 1, even when the amount is the same: 1 + 0.2 + 0.2 = 1.4.
    // That is below the limit of 1.5, so the limit plays no part here.
    EXPECT_FLOAT_EQ(pulser.scale(), 1.4f);
}

TEST_F(CurrencyDisplayTest, TheSortOrderIsRaisedWhileAnySenderHoldsIt) {
    auto& display = MakeDisplay<CountingDisplay>("display");
    auto& canvas = display.sceneObject().AddComponent<Platform::Canvas>();
    // Plain objects are enough as senders, since a hold is tied only to who asked for it.
    Platform::Object popup, tutorial;
    display.OverrideSortOrder(popup);
    display.OverrideSortOrder(tutorial);
    EXPECT_TRUE(canvas.overrideSorting());
    // One of two holds is returned, so the canvas must stay raised until the tutorial lets go as
    // well.
    display.ReturnSortOrder(popup);
    EXPECT_TRUE(canvas.overrideSorting());
    display.ReturnSortOrder(tutorial);
    EXPECT_FALSE(canvas.overrideSorting());

    // Without a canvas the hold is still counted.
    auto& bare = MakeDisplay<CountingDisplay>("bare");
    bare.OverrideSortOrder(popup);
    EXPECT_TRUE(bare.sortingBlocker().isBlocked());
}

}  // namespace
