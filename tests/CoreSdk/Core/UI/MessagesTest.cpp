/*
 * Checks the life of a pooled message panel: taken from the pool, faded in, hidden by a timer,
 * faded out and returned. The presenter hands out a model that writes to the panel until the panel
 * goes back, after which the model holds null and its setters do nothing. Tests move time with
 * engine steps and watch the panel's alpha, its active state and the pool's idle count. Others
 * compare tween random numbers, warm-up timing and allocations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/UI/MessagePresenter.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/CanvasGroup.h"

using Marvek::Core::UI::MessagePresenter;
using Marvek::Core::UI::MessageViewModel;
using Marvek::Core::UI::Elements::IconLabelDataPanel;
using Platform::SceneObject;

namespace {

// A presenter whose pool copies a panel template: a canvas group, a world-position linker, an
// icon and a label.
MessagePresenter& MakePresenter(Platform::Engine& engine) {
    SceneObject& panelTemplate = engine.Build(
        "panel",
        [](SceneObject& p) {
            p.AddComponent<Platform::CanvasGroup>();
            p.AddComponent<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker>();
            auto& panel = p.AddComponent<IconLabelDataPanel>();
            panel._icon = &SceneObject::CreateChild(p, "icon", true).AddComponent<Platform::Image>();
            panel._txtLabel = &SceneObject::CreateChild(p, "label", true).AddComponent<Platform::Label>();
        },
        nullptr, true);
    // The template is switched off as a source for copies; a panel handed out with a message is
    // active.
    panelTemplate.SetActive(false);
    SceneObject& host = engine.Build(
        "messages", [](SceneObject&) {}, nullptr, true);
    // The host is already active here, so the presenter comes on before its template is set and
    // makes no pool yet. The first message makes it, with the fields filled in below.
    auto& presenter = host.AddComponent<MessagePresenter>();
    presenter._panelsPool._itemTemplate = panelTemplate.GetComponent<IconLabelDataPanel>();
    presenter._panelsPool._parent = &host.transform();
    // One panel to start with: a lone message reuses it each time, while two messages at once make
    // the pool grow to two.
    presenter._panelsPool._startSize = 1;
    return presenter;
}

class MessagesTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    MessagePresenter* presenter = nullptr;

    void SetUp() override { presenter = &MakePresenter(engine); }

    static float Alpha(const IconLabelDataPanel& p) {
        return p.sceneObject().GetComponent<Platform::CanvasGroup>()->alpha();
    }
    std::size_t Idle() { return presenter->_panelsPool.pool().idleCount(); }
};

}  // namespace

TEST_F(MessagesTest, AMessageFadesInHidesAtTheDefaultDurationAndGoesBackAfterItsFadeOut) {
    auto model = presenter->GetMessageView();
    IconLabelDataPanel* panel = model->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(*panel), 0.f);
    int hides = 0;
    model->onHide.On([&] { ++hides; });

    engine.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Alpha(*panel), 1.f);
    engine.StepSeconds(0.6);  // 0.95 s
    EXPECT_EQ(hides, 0);
    engine.StepSeconds(0.1);  // 1.05 s: the 2 s of the model was replaced by the presenter's 1 s
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(model->onHide.count(), 0);  // subscribers dropped
    EXPECT_LT(Alpha(*panel), 1.f);
    // Hidden does not mean returned: the panel stays taken until the fade-out ends, so no other
    // message can get it while it is still visible.
    EXPECT_TRUE(panel->isTook());
    engine.StepSeconds(0.25);  // 1.3 s
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    engine.StepSeconds(0.1);  // 1.4 s
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    EXPECT_FALSE(panel->isTook());
    EXPECT_EQ(Idle(), 1u);
    EXPECT_EQ(model->panel(), nullptr);
    EXPECT_EQ(hides, 1);
}

// The presenter's message makes one hide timer where it used to make a first one and replace it
// at once; the tweens made after it must still draw the numbers they drew then (a shake's path).
TEST(MessageTweenNumbersTest, AShakeAfterAPresentersMessageTakesThePathItTookWhenTwoTimersWereMade) {
    enum class Message { Presenter, TwoTimers, OneTimer };
    const auto shakeAfter = [](Message message) {
        // A fresh engine for each run, so the runs differ just in the tweens made before the
        // shake.
        Platform::Engine engine;
        MessagePresenter& presenter = MakePresenter(engine);
        if (message == Message::Presenter) {
            presenter.GetMessageView();
        } else {
            auto model = MessageViewModel::Create(presenter._panelsPool.Get(), 2.f);
            // Replaces the 2 s timer made by Create, so this run makes two timers before the
            // shake; OneTimer skips this step.
            if (message == Message::TwoTimers) model->SetDuration(presenter._defaultHideDuraion);
        }
        Platform::Transform& shaken = engine
                                          .Build(
                                              "shaken", [](SceneObject&) {}, nullptr, true)
                                          .transform();
        Platform::Tweening::Tweens::ShakePosition(shaken, 1.f, glm::vec3(1.f), 20, 90.f, true);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 20; ++i) {
            engine.Step();
            path.push_back(shaken.localPosition());
        }
        return path;
    };
    const auto before = shakeAfter(Message::TwoTimers);
    EXPECT_EQ(shakeAfter(Message::Presenter), before);
    // Shows that the check above can fail: if the number of earlier tweens had no effect on the
    // path, the equality would prove nothing.
    EXPECT_NE(shakeAfter(Message::OneTimer), before) << "one tween fewer shifts the shake's numbers";
}

TEST_F(MessagesTest, SetDurationRestartsTheTimerFromThatCallAndAModelNobodyKeepsStillHides) {
    // The returned model is destroyed at the end of this statement, yet its panel must still fade
    // out and go back.
    presenter->GetMessageView();  // dropped at once
    auto model = presenter->GetMessageView();
    engine.StepSeconds(0.5);
    // Called at 0.5 s, so the hide falls due at 3.5 s. Counted from the message's start it would
    // come at 3.0 s, and the check at 3.4 s would fail.
    model->SetDuration(3.f);
    engine.StepSeconds(2.9);  // 3.4 s in all: the first model is long back
    EXPECT_FALSE(model->hidden());
    EXPECT_EQ(Idle(), 1u);
    engine.StepSeconds(0.2);  // 3.6 s: this one fades out
    EXPECT_TRUE(model->hidden());
    // The idle panel is the first message's; the second is hidden but still fading, and joins it
    // by 3.9 s.
    EXPECT_EQ(Idle(), 1u);
    engine.StepSeconds(0.3);
    EXPECT_EQ(Idle(), 2u);
}

TEST_F(MessagesTest, AReturnedPanelLosesItsColourAndALateModelCannotWriteIntoItsNextMessage) {
    auto first = presenter->GetMessageView();
    IconLabelDataPanel* panel = first->panel();
    first->SetMessage("+5").SetColor({1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(panel->_txtLabel->color(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    // Past the hide at 1 s and the fade-out, so the panel is back in the pool and the first model
    // has let go of it.
    engine.StepSeconds(1.4);
    EXPECT_EQ(panel->_txtLabel->color(), glm::vec4(1.f)) << "the pool's return hook resets the colour";

    auto second = presenter->GetMessageView(glm::vec3(1.f, 2.f, 3.f));
    ASSERT_EQ(second->panel(), panel);  // the same panel serves the next message
    second->SetMessage("+7");
    // Each setter must cope with a null panel and still return the model so the chain goes on. The
    // 0.1 s duration would have run out well within the 0.5 s stepped below.
    first->SetMessage("late").SetColor({0.f, 1.f, 0.f, 1.f}).SetIcon("coin").SetDuration(0.1f);
    EXPECT_EQ(panel->_txtLabel->text(), "+7");
    EXPECT_EQ(panel->_txtLabel->color(), glm::vec4(1.f));
    EXPECT_NE(panel->_icon->sprite(), "coin");
    engine.StepSeconds(0.5);
    EXPECT_TRUE(panel->sceneObject().activeSelf()) << "the late timer did not hide the new message";
    EXPECT_TRUE(panel->GetComponent<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker>()->magnet());
}

TEST_F(MessagesTest, IconOrNoneSetsTheIconAndTheLabelAlignment) {
    auto model = presenter->GetMessageView();
    IconLabelDataPanel* panel = model->panel();
    model->SetIcon("coin");
    EXPECT_TRUE(panel->_icon->sceneObject().activeSelf());
    EXPECT_EQ(panel->_icon->sprite(), "coin");
    EXPECT_EQ(panel->_txtLabel->alignment(), Platform::TextAlignment::MidlineLeft);
    model->SetIcon("");
    EXPECT_FALSE(panel->_icon->sceneObject().activeSelf());
    EXPECT_EQ(panel->_txtLabel->alignment(), Platform::TextAlignment::Center);

    // The first model still holds its panel, so this one comes from a pool that has to grow. This
    // form of Create takes the text and the icon directly.
    auto withIcon = MessageViewModel::Create(presenter->_panelsPool.Get(), "x2", "gem");
    EXPECT_EQ(withIcon->message(), "x2");
    EXPECT_EQ(withIcon->panel()->_icon->sprite(), "gem");
}

// A presenter set up while its object is off makes its panels when it comes on, not in the frame
// of its first message; one that comes on before it has a template makes none it cannot fill.
TEST_F(MessagesTest, APresenterWarmsItsPanelsUpWhenItComesOn) {
    SceneObject& host = engine.Build(
        "later", [](SceneObject&) {}, nullptr, true);
    host.SetActive(false);
    // Added while the host is off, which leaves time to set the template, parent and start size
    // before the presenter comes on.
    auto& later = host.AddComponent<MessagePresenter>();
    later._panelsPool._itemTemplate = presenter->_panelsPool._itemTemplate;
    later._panelsPool._parent = &host.transform();
    later._panelsPool._startSize = 3;
    EXPECT_EQ(host.childCount(), 0u);
    host.SetActive(true);
    EXPECT_EQ(host.childCount(), 3u) << "made as it came on";
    EXPECT_EQ(later._panelsPool.pool().idleCount(), 3u);

    EXPECT_EQ(presenter->sceneObject().childCount(), 0u) << "on before its template was set: no pool yet";
    auto model = presenter->GetMessageView();
    EXPECT_NE(model->panel(), nullptr) << "its pool is made on first use, with the template";
}

TEST_F(MessagesTest, WithoutAPanelTheModelDoesNothing) {
    presenter->_panelsPool._itemTemplate = nullptr;
    // A second presenter with a pool of its own, whose template is not set, so it has no panel to
    // hand out.
    MessagePresenter& bare = presenter->sceneObject().AddComponent<MessagePresenter>();
    auto model = bare.GetMessageView(glm::vec3(0.f));
    EXPECT_EQ(model->panel(), nullptr);
    model->SetMessage("x").SetDuration(0.f);
    engine.StepSeconds(0.5);
    EXPECT_FALSE(model->hidden());
    // Even a duration of zero must start no timer when there is no panel, which is also why hidden
    // stays false above.
    EXPECT_EQ(Platform::Tweening::Tweens::activeCount(), 0);
}

TEST_F(MessagesTest, AMessageOnAWarmPoolAllocatesNothingFromItsStartToItsPanelsReturn) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    auto show = [&] {
        // The model is a temporary, so the measured round also covers its release while the panel
        // is still showing.
        presenter->GetMessageView(glm::vec3(1.f, 2.f, 3.f))->SetMessage("-3").SetColor(glm::vec4(1.f));
        engine.StepSeconds(1.5);  // faded in, hidden, faded out and back in the pool
    };
    // Two unmeasured rounds let the pool be made and storage that grows on first use reach its
    // size; the third round is the one counted.
    show();
    show();
    test_alloc::AllocationCount count;
    show();
    EXPECT_EQ(count.Stop(), 0u);
    // Read after the count has stopped; one idle panel shows that the three rounds shared it and
    // the last one gave it back.
    EXPECT_EQ(Idle(), 1u);
}
