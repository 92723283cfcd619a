#include "TweenFixture.h"

namespace Platform::Tweening::testing {
namespace {

class SequenceTest : public TweenTest {
protected:
    // A linear 0 -> 1 tween of `duration` on `v`, with its own start delay.
    Tweener<float> Probe(float& v, float duration, float delay = 0.f) {
        return Tweens::To<float>(Get(v), Set(v), 1.f, duration).SetEase(Ease::Linear).SetDelay(delay);
    }
};

TEST_F(SequenceTest, JoinedTweenStartsAtThePreviousStartPlusItsOwnDelay) {
    // Show: a lead-in interval, the first member appended after it, the others joined, two of
    // them with their own delays. The delays add up along the list.
    float a = 0.f, b = 0.f, c = 0.f;
    Sequence s = Tweens::Sequence()
                     .AppendInterval(0.5f)
                     .Append(Probe(a, 1.f))
                     .Join(Probe(b, 1.f, 0.2f))
                     .Join(Probe(c, 1.f, 0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.8f);  // c starts at 0.8 and lasts 1 s
    Frames(60);                           // t = 1.0
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.3f, 1e-4f);
    EXPECT_NEAR(c, 0.2f, 1e-4f);
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWhereTheIntervalStarts) {
    // Hide: tweens joined to a leading interval start at once; the interval only makes the
    // sequence last at least that long.
    float a = 0.f;
    bool done = false;
    Tweens::Sequence().AppendInterval(1.f).Join(Probe(a, 0.35f)).OnComplete([&] { done = true; });
    Frames(21);
    EXPECT_EQ(a, 1.f);
    EXPECT_FALSE(done);
    Frames(38);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheNextUpdateNotAtCreation) {
    int completed = 0;
    Sequence s = Tweens::Sequence().OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(s.active());
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.active());
}

TEST_F(SequenceTest, LengthIsTheLongestMemberAndCompletionFollowsIt) {
    // Fall: growth of 0.3 s joined to a move of 0.5 s; the squash appended after both.
    float grow = 0.f, move = 0.f, squash = 0.f;
    double squashStart = -1.0;
    Sequence s = Tweens::Sequence()
                     .Append(Probe(grow, 0.3f))
                     .Join(Probe(move, 0.5f))
                     .Append(Probe(squash, 0.2f).OnStart([&] { squashStart = engine.time().time; }));
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    Frames(30);
    EXPECT_NEAR(squashStart, 0.5, 1e-6);
    Frames(12);
    EXPECT_TRUE(s.completed());
    EXPECT_EQ(squash, 1.f);
}

TEST_F(SequenceTest, InsertAndCallbacksRunInTimelineOrder) {
    float a = 0.f;
    Tweens::Sequence()
        .AppendCallback([&] { log.push_back("first"); })
        .Append(Probe(a, 0.5f).OnComplete([&] { log.push_back("member done"); }))
        .AppendCallback([&] { log.push_back("after member"); })
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .Insert(0.f, Tweens::DelayedCall(0.1f, [&] { log.push_back("inserted at 0"); }))
        .OnComplete([&] { log.push_back("sequence done"); });
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "inserted at 0", "quarter", "member done",
                                             "after member", "sequence done"}));
}

TEST_F(SequenceTest, NestedSequencesAndSequenceEase) {
    float a = 0.f, b = 0.f, c = 0.f;
    Sequence inner = Tweens::Sequence().Append(Probe(a, 0.5f)).Append(Probe(b, 0.5f));
    Tweens::Sequence().AppendInterval(0.5f).Append(inner);
    Tweens::Sequence().Append(Probe(c, 1.f)).SetEase(Ease::InQuad);
    Frames(60);  // t = 1.0: inner at 0.5
    EXPECT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(b, 1.f, 1e-4f);
    EXPECT_EQ(c, 1.f);
    // The sequence's ease maps its whole timeline: half time is a quarter of the way.
    Tweens::Sequence().Append(Probe(c, 1.f).From(0.f)).SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(c, 0.25f, 1e-3f);
}

TEST_F(SequenceTest, MembersFollowTheSequenceClock) {
    engine.timeScale(0.f);
    float a = 0.f, b = 0.f;
    bool call = false;
    // A member that asked for unscaled time runs on the scaled sequence's clock.
    Tweens::Sequence()
        .Append(Probe(a, 0.5f).SetUnscaled())
        .Append(Tweens::DelayedCall(
            0.f, [&] { call = true; }, true));
    Sequence unscaled = Tweens::Sequence().Append(Probe(b, 0.5f)).SetUnscaled();
    Frames(30);
    EXPECT_EQ(a, 0.f);
    EXPECT_FALSE(call);
    EXPECT_EQ(b, 1.f);
    engine.timeScale(1.f);
    float c = 0.f;
    Sequence paused = Tweens::Sequence().Append(Probe(c, 0.5f));
    Frames(15);
    paused.Pause();
    const float held = c;
    Frames(15);
    EXPECT_EQ(c, held);
    EXPECT_GT(held, 0.f);
}

TEST_F(SequenceTest, LaterMemberOnTheSameValueIsNotOverwrittenByAFinishedOne) {
    // A fade-in placed first at 0.5 s, then a fade-out inserted at 0 that ends at 0.25 s: the
    // finished fade-out, moved after the fade-in each frame, must not write its end again.
    float alpha = 1.f;
    Tweens::Sequence()
        .Insert(0.5f, Tweens::To<float>(Get(alpha), Set(alpha), 1.f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.f, Tweens::To<float>(Get(alpha), Set(alpha), 0.f, 0.25f).SetEase(Ease::Linear));
    Frames(45);  // 0.25 s into the fade-in, which started from 0
    EXPECT_NEAR(alpha, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, LoopingSequencesReplayMembersAndCallbacks) {
    float a = 0.f;
    int memberDone = 0, calls = 0;
    Tweens::Sequence()
        .Append(Probe(a, 0.5f).OnComplete([&] { ++memberDone; }))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    Frames(40);
    EXPECT_NEAR(a, 1.f / 3.f, 1e-3f);  // restarted from 0
    EXPECT_EQ(memberDone, 1);
    Frames(50);
    EXPECT_EQ(memberDone, 3);
    EXPECT_EQ(calls, 3);

    float y = 0.f;
    Sequence yoyo = Tweens::Sequence().Append(Probe(y, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Frames(45);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(y, 0.f);
    EXPECT_TRUE(yoyo.completed());
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRunAndChangesAfterItsStart) {
    Log::Quiet(true);
    Log::ResetCounters();
    float a = 0.f, b = 0.f, c = 0.f;
    Tween running = Probe(a, 1.f);
    Frames(1);
    Sequence s = Tweens::Sequence().Append(running);
    EXPECT_EQ(s.memberCount(), 0u);
    EXPECT_FALSE(running.nested());
    s.Append(Probe(b, 1.f));
    EXPECT_EQ(s.memberCount(), 1u);
    Frames(1);
    s.Append(Probe(c, 1.f));
    EXPECT_EQ(s.memberCount(), 1u);
    Sequence self = Tweens::Sequence();
    self.Append(self);
    EXPECT_EQ(self.memberCount(), 0u);
    EXPECT_EQ(Log::errorCount(), 3);
    Log::Quiet(false);
    Log::ResetCounters();
}

TEST_F(SequenceTest, MembersCannotBeControlledOnTheirOwn) {
    float a = 0.f;
    Tweener<float> member = Probe(a, 0.5f).SetId("member");
    Sequence s = Tweens::Sequence().Append(member);
    member.Kill();
    EXPECT_TRUE(member.active());
    EXPECT_EQ(Tweens::Kill("member"), 0);
    Frames(30);
    EXPECT_EQ(a, 1.f);
    EXPECT_TRUE(member.completed());
    EXPECT_FALSE(member.active());  // gone with its sequence
    EXPECT_FALSE(s.active());
}

}  // namespace
}  // namespace Platform::Tweening::testing
