/*
 * Exercises the single views, alone and inside a presenter, by reading the component or object
 * they act on. The fixture builds an object, adds the view and configures it within the build; a
 * test then calls Show, Hide or ForceHide and steps the engine to just before or just after the
 * moment a change is due. A check with no step in front of it is deliberate, as it shows that the
 * change happens inside the call. The later tests also destroy targets and presenters in mid-show
 * to see that pending work does not touch them.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Views/AlphaView.h"
#include "CoreSdk/Core/Views/ColliderView.h"
#include "CoreSdk/Core/Views/EventCameraView.h"
#include "CoreSdk/Core/Views/ParticleView.h"
#include "CoreSdk/Core/Views/RotateView.h"
#include "CoreSdk/Core/Views/SoundView.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "CoreSdk/Core/Views/ZoomView.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Physics/Colliders.h"
#include "Platform/Tweening/Tweens.h"

using namespace CoreSdk::Core::Views;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Compares component by component with an absolute tolerance, so it suits values around 1 such as
// the scales here.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. For unit
    // quaternions the limit allows a difference of about half a degree.
    return std::abs(glm::dot(a, b)) > 1.f - 1e-5f;
}

class ViewsTest : public ::testing::Test {
protected:
    // `configure` runs while the object is being built, with the view already added, so it can add
    // the components the view needs and store references to them. Without it the view keeps its
    // defaults.
    template <class V>
    V& Make(std::function<void(SceneObject&, V&)> configure = {}) {
        SceneObject& o = engine.Build("view", [&](SceneObject& r) {
            auto& v = r.AddComponent<V>();
            if (configure) configure(r, v);
        });
        return *o.GetComponent<V>();
    }

    Platform::Engine engine;
    Platform::Object sender;
};

}  // namespace

TEST_F(ViewsTest, AlphaViewFadesAndSetsInteractableAtTheEnd) {
    struct Case {
        const char* name;
        bool inverted, changeInteractable;
        float shownAlpha, hiddenAlpha;
        bool shownInteractable, hiddenInteractable;
    };
    for (const Case& c : {Case{"plain", false, true, 1.f, 0.f, true, false},
                          Case{"inverted", true, true, 0.f, 1.f, false, true},
                          Case{"interactable left alone", false, false, 1.f, 0.f, true, true}}) {
        SCOPED_TRACE(c.name);
        auto& view = Make<AlphaView>([&c](SceneObject& o, AlphaView& v) {
            v._canvasGroup = Ref<Platform::CanvasGroup>(&o.AddComponent<Platform::CanvasGroup>());
            v._inverted = c.inverted;
            v._changeInteractable = c.changeInteractable;
        });
        auto& group = *view._canvasGroup;
        // Starting halfway leaves the alpha something to cover in either direction, so the
        // inverted case cannot pass by already being at its goal.
        group.alpha(0.5f);
        view.Show();
        engine.StepSeconds(0.3);
        EXPECT_NE(group.alpha(), c.shownAlpha);
        EXPECT_TRUE(group.interactable()) << "changed only at the end";
        engine.StepSeconds(0.1);
        EXPECT_EQ(group.alpha(), c.shownAlpha);
        EXPECT_EQ(group.interactable(), c.shownInteractable);
        view.Hide();
        engine.StepSeconds(0.4);
        EXPECT_EQ(group.alpha(), c.hiddenAlpha);
        EXPECT_EQ(group.interactable(), c.hiddenInteractable);
        // Both values are moved away from the hidden state, so the checks see what ForceHide
        // itself writes. No step follows, because it has to act at once. In the inverted case it
        // gives 0 although Hide ends on 1.
        group.alpha(0.5f);
        group.interactable(true);
        view.ForceHide();
        EXPECT_EQ(group.alpha(), 0.f) << "whichever way it is inverted";
        EXPECT_EQ(group.interactable(), !c.changeInteractable);
    }
    // Without a group nothing is touched and the view still answers a tween.
    auto& bare = Make<AlphaView>();
    // With no group to fade, a valid tween must still come back, so that a caller can go on using
    // the result.
    EXPECT_TRUE(bare.Show().valid());
    bare.ForceHide();
}

TEST_F(ViewsTest, ZoomAndRotateSnapToTheirStartWhenTheShowIsMade) {
    // With a custom axis the show jumps to the start scale 0.2 and grows to 1.5, and the hide
    // returns to 0.2. Without it the configured scales are ignored: the show begins at the current
    // 0.7 and grows to 1, and the hide shrinks to 0.
    struct Case {
        const char* name;
        bool customAxis;
        glm::vec3 showStart, shown, hidden;
    };
    for (const Case& c : {Case{"custom axis", true, glm::vec3(0.2f), glm::vec3(1.5f), glm::vec3(0.2f)},
                          Case{"plain", false, glm::vec3(0.7f), glm::vec3(1.f), glm::vec3(0.f)}}) {
        SCOPED_TRACE(c.name);
        auto& zoom = Make<ZoomView>([&c](SceneObject&, ZoomView& v) {
            v._customAxis = c.customAxis;
            v._startScale = glm::vec3(0.2f);
            v._endScale = glm::vec3(1.5f);
            v._duration = 0.2f;
        });
        zoom.transform().localScale(glm::vec3(0.7f));
        zoom.Show();
        EXPECT_TRUE(Near(zoom.transform().localScale(), c.showStart)) << "before any frame";
        engine.StepSeconds(0.25);
        EXPECT_TRUE(Near(zoom.transform().localScale(), c.shown));
        zoom.Hide();
        engine.StepSeconds(0.25);
        EXPECT_TRUE(Near(zoom.transform().localScale(), c.hidden));
        // A scale far from every expected value, so the next check can pass only if ForceHide
        // writes the hidden scale.
        zoom.transform().localScale(glm::vec3(3.f));
        zoom.ForceHide();
        EXPECT_TRUE(Near(zoom.transform().localScale(), c.hidden));
    }

    // Without a custom axis a rotation goes to (0, 0, 0) both ways.
    const glm::quat identity(1.f, 0.f, 0.f, 0.f);
    auto& plain = Make<RotateView>([](SceneObject&, RotateView& v) { v._duration = 0.2f; });
    for (bool show : {true, false}) {
        // The turn is set anew for both directions; otherwise the hide would start where the show
        // ended and prove nothing.
        plain.transform().localEulerAngles({0.f, 90.f, 0.f});
        show ? plain.Show() : plain.Hide();
        engine.StepSeconds(0.25);
        EXPECT_TRUE(SameRotation(plain.transform().localRotation(), identity));
    }
    auto& custom = Make<RotateView>([](SceneObject&, RotateView& v) {
        v._duration = 0.2f;
        v._customAxis = true;
        v._startRotation = {0.f, 0.f, 45.f};
        v._endRotation = {0.f, 0.f, 10.f};
    });
    custom.Show();
    // The show has already put the rotation on its start of 45 degrees before any frame has run.
    // It then goes to 10, and the hide goes back to 45.
    EXPECT_TRUE(SameRotation(custom.transform().localRotation(), Platform::Math::Euler(0.f, 0.f, 45.f)));
    engine.StepSeconds(0.25);
    EXPECT_TRUE(SameRotation(custom.transform().localRotation(), Platform::Math::Euler(0.f, 0.f, 10.f)));
    custom.Hide();
    engine.StepSeconds(0.25);
    EXPECT_TRUE(SameRotation(custom.transform().localRotation(), Platform::Math::Euler(0.f, 0.f, 45.f)));
}

TEST_F(ViewsTest, DelayedCallsIgnoreTheTimeScaleUnlessInAPresentersSequence) {
    auto configure = [](SceneObject& o, ColliderView& v) {
        v._collider = Ref<Platform::Collider>(&o.AddComponent<Platform::BoxCollider>());
        v._showDelay = 0.2f;
        v._disableDelay = 0.1f;
    };
    auto& alone = Make<ColliderView>(configure);
    alone.ForceHide();
    EXPECT_FALSE(alone._collider->enabled());
    // Scaled time now stands still while frames still count 1/60 s of real time, so whatever
    // changes below runs on real time.
    engine.timeScale(0.f);
    alone.Show();
    // 10 frames are 0.167 s, short of the 0.2 s delay, and 4 more make 0.233 s. For the hide, 8
    // frames are 0.133 s, past its 0.1 s.
    engine.StepFrames(10);
    EXPECT_FALSE(alone._collider->enabled());
    engine.StepFrames(4);
    EXPECT_TRUE(alone._collider->enabled()) << "on after 0.2 s of real time";
    alone.Hide();
    engine.StepFrames(8);
    EXPECT_FALSE(alone._collider->enabled());

    auto& inside = Make<ColliderView>(configure);
    auto& presenter = inside.sceneObject().AddComponent<ViewPresenter>();
    presenter.ForceHide();
    presenter.Show(sender);
    // The time scale is still 0. 30 frames are 0.5 s of real time, well over the 0.2 s delay, so
    // the collider would be on by now if the call still ran on real time within the sequence.
    engine.StepFrames(30);
    EXPECT_FALSE(inside._collider->enabled()) << "the sequence is paused by the time scale";
    engine.timeScale(1.f);
    engine.StepSeconds(0.25);
    EXPECT_TRUE(inside._collider->enabled());
}

TEST_F(ViewsTest, ParticleViewPlaysAndStopsAfterItsDelays) {
    auto& view = Make<ParticleView>([](SceneObject& o, ParticleView& v) {
        // The system must not start by itself, or isPlaying would not show that the view started
        // it.
        o.AddComponent<Platform::ParticleSystem>().main().playOnAwake = false;
        v._useDelay = true;
        v._startDelay = 0.3f;
        v._stopDelay = 0.1f;
    });
    Platform::ParticleSystem& system = *view.particle();
    view.Show();
    // The checks come at 0.25 s and 0.35 s, on either side of the 0.3 s start delay.
    engine.StepSeconds(0.25);
    EXPECT_FALSE(system.isPlaying());
    engine.StepSeconds(0.1);
    EXPECT_TRUE(system.isPlaying());
    view.Hide();
    engine.StepSeconds(0.15);
    EXPECT_FALSE(system.isPlaying());
    // Started again directly, so that ForceHide has a playing system to stop. It does so within
    // the call and without waiting for `_stopDelay`.
    system.Play();
    view.ForceHide();
    EXPECT_TRUE(system.isStopped()) << "stopped and cleared";

    // Without `_useDelay`, at once (on the next update); a missing system is skipped.
    view._useDelay = false;
    view.Show();
    engine.Step();
    EXPECT_TRUE(system.isPlaying());
    // With `_getFromComponent` off and no system assigned the view has nothing to play. The calls
    // and the step only have to run through.
    auto& none = Make<ParticleView>([](SceneObject&, ParticleView& v) { v._getFromComponent = false; });
    none.Show();
    none.ForceHide();
    engine.Step();
}

TEST_F(ViewsTest, SoundPlaysOnceWhenTheShowIsBuiltBeforeThePresentersDelay) {
    auto& presenter = Make<ViewPresenter>([](SceneObject& o, ViewPresenter& p) {
        auto& source = o.AddComponent<Platform::AudioSource>();
        source.playOnAwake(false);
        source.clip(Platform::AudioClip::Create("ping", 1.0));
        auto& view = o.AddComponent<SoundView>();
        view._source = Ref<Marvek::Core::Fx::Effects::SoundEffect>(
            &o.AddComponent<Marvek::Core::Fx::Effects::SoundEffect>());
        // The long delay separates the two possible moments: sound heard right after Show must
        // come from building the sequence, since its first second has not yet passed.
        p._showDelay = 1.f;
    });
    auto& source = *presenter.GetComponent<Platform::AudioSource>();
    auto& audio = engine.System<Platform::AudioSystem>();
    presenter.ForceHide();
    // The record is emptied so that the single entry expected below belongs to this show.
    audio.ClearRecord();
    presenter.Show(sender);
    EXPECT_TRUE(source.isPlaying()) << "at once, not after the delay";
    EXPECT_EQ(audio.record().size(), 1u) << "a view on the presenter's own object is shown once";
    // The hide comes while the show is still in its delay, and it silences the source without a
    // step.
    presenter.Hide(sender);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(ViewsTest, EventCameraViewFlashesItsTarget) {
    SceneObject& flash = engine.Build("flash", [](SceneObject&) {});
    auto& view = Make<EventCameraView>([&flash](SceneObject&, EventCameraView& v) {
        // Makes the view act on `_target`, a separate object, and not on the one it sits on.
        v._seftTarget = false;
        v._target = Ref<SceneObject>(&flash);
        v._showDelay = 0.2f;
        v._hideDelay = 0.3f;
        v._triggerOnShow = true;
    });
    view.ForceHide();
    EXPECT_FALSE(flash.activeSelf());
    view.Show();
    // The target goes on at 0.2 s and off 0.3 s later, at 0.5 s. The checks at 0.15, 0.25 and 0.55
    // s fall before, during and after the flash.
    engine.StepSeconds(0.15);
    EXPECT_FALSE(flash.activeSelf());
    engine.StepSeconds(0.1);
    EXPECT_TRUE(flash.activeSelf());
    engine.StepSeconds(0.3);
    EXPECT_FALSE(flash.activeSelf());
    // No flash on hide without `_triggerOnHide`.
    EXPECT_EQ(view.Hide().Duration(), 0.f);
    engine.StepSeconds(0.6);
    EXPECT_FALSE(flash.activeSelf());

    // A target destroyed mid-flash is left alone.
    view.Show();
    flash.Destroy();
    // Both switches, at 0.2 s and 0.5 s, come due within this step with the target gone. There is
    // no expectation to check: the test passes if they run without touching it.
    engine.StepSeconds(0.6);
}

TEST_F(ViewsTest, ViewsWriteNothingToObjectsThatAreGone) {
    // A zoom of another object that goes mid-show: the sequence goes on and completes.
    SceneObject& other = engine.Build("other", [](SceneObject&) {});
    auto& presenter = Make<ViewPresenter>([&other](SceneObject& o, ViewPresenter&) {
        auto& zoom = o.AddComponent<ZoomView>();
        zoom._targetCurrentTransform = false;
        zoom._target = Ref<Platform::Transform>(&other.transform());
        zoom._duration = 0.5f;
        auto& alpha = o.AddComponent<AlphaView>();
        // The alpha view works on the same foreign object, so destroying it takes the targets of
        // both views away at once.
        alpha._canvasGroup = Ref<Platform::CanvasGroup>(&other.AddComponent<Platform::CanvasGroup>());
    });
    presenter.ForceHide();
    bool shown = false;
    presenter.Show(sender, [&] { shown = true; });
    engine.StepSeconds(0.1);
    // Destroyed at 0.1 s of a 0.5 s zoom. The presenter's object lives on, so its sequence keeps
    // its length and the completion is still due by 0.7 s.
    other.Destroy();
    engine.StepSeconds(0.6);
    EXPECT_TRUE(shown);

    // The presenter itself goes mid-show: its sequence dies with it.
    presenter.Hide(sender);
    presenter.Show(sender);
    presenter.sceneObject().Destroy();
    // Counted after the destroy but before the step, so the drop shows that the step removes the
    // tweens of the destroyed presenter.
    const int before = Platform::Tweening::Tweens::activeCount();
    engine.Step();
    EXPECT_LT(Platform::Tweening::Tweens::activeCount(), before);
    // Gives any callback left over from the destroyed presenter time to come due; running through
    // without a failure is the check.
    engine.StepSeconds(1.0);
}
