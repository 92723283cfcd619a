/*
 * Checks how the input system turns queued touch and mouse events into per-frame state, and how it
 * handles axes and ordered stages. Tests write through InputSystem::current(), step the engine,
 * then read through the static Input calls, which describe the frame last stepped. A press and a
 * release of the same touch or button never share a frame, so a burst of events can take several
 * steps to play out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Input/Input.h"

using namespace Platform;

namespace {
// What the tests compare for one frame, taken from the touch at index 0.
struct Frame {
    int touches;
    TouchPhase phase;  // of the first touch, when there is one
    glm::vec2 delta;
};

// With no touch down, the phase reads Canceled and the delta zero, so a wrong expectation fails as
// a comparison instead of GetTouch throwing.
Frame Read() {
    Frame f{Input::touchCount(), TouchPhase::Canceled, glm::vec2(0.f)};
    if (f.touches > 0) {
        f.phase = Input::GetTouch(0).phase;
        f.delta = Input::GetTouch(0).deltaPosition;
    }
    return f;
}
}  // namespace

TEST(InputTest, BeganAndEndedLastExactlyOneFrame) {
    Engine engine;
    auto& input = InputSystem::current();
    input.PressTouch(0, {10.f, 10.f});
    EXPECT_EQ(Input::touchCount(), 0) << "events apply at the start of the next frame";

    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Began);
    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Stationary);
    input.MoveTouch(0, {15.f, 30.f});
    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: (15 - 10, 30 - 10). It falls back to
    // zero in the next frame without a move.
    EXPECT_EQ(Read().delta, glm::vec2(5.f, 20.f));
    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Stationary);
    EXPECT_EQ(Read().delta, glm::vec2(0.f));
    input.ReleaseTouch(0);
    engine.Step();
    // A lifted touch is still counted for this one frame and keeps its last position; the
    // following step removes it.
    EXPECT_EQ(Read().phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(15.f, 30.f));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, EventsOfOneFrameThatNeedTwoAreSpreadNotLost) {
    Engine engine;
    auto& input = InputSystem::current();
    // A whole tap between two frames: down, a move and up.
    input.PressTouch(4, {0.f, 0.f});
    input.MoveTouch(4, {3.f, 4.f});
    input.ReleaseTouch(4);
    input.PressMouseButton(0);
    input.ReleaseMouseButton(0);

    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Ended);
    // The move shares the frame of the release, so the Ended touch carries the delta (3, 4) and
    // the movement is not lost.
    EXPECT_EQ(Read().delta, glm::vec2(3.f, 4.f));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // The same finger can go down again in the frame after it was lifted.
    input.PressTouch(4, {1.f, 1.f});
    // These three events need three frames: Began at (1, 1), Ended, then Began at (2, 2). Stepping
    // two frames therefore lands on Ended.
    input.ReleaseTouch(4);
    input.PressTouch(4, {2.f, 2.f});
    engine.StepFrames(2);
    EXPECT_EQ(Read().phase, TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(2.f, 2.f));
}

TEST(InputTest, SenselessEventsAreDroppedAndBadReadsAreSafe) {
    Engine engine;
    auto& input = InputSystem::current();
    input.MoveTouch(9, {1.f, 1.f});             // not down
    input.ReleaseTouch(9);                      // not down
    input.PressTouch(1, {std::nanf(""), 0.f});  // no position
    input.PressMouseButton(7);                  // no such button
    input.ReleaseMouseButton(1);                // not held
    input.PressTouch(2, {5.f, 5.f});
    engine.Step();
    input.PressTouch(2, {6.f, 6.f});  // already down
    engine.Step();
    // The five calls before the valid press of touch 2 count, and so does its second press, which
    // also leaves the position at (5, 5).
    EXPECT_EQ(input.droppedEvents(), 6);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(5.f, 5.f));
    // GetTouch takes an index into the current touches and throws outside it, while a search for
    // an absent finger answers with an empty optional.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
    EXPECT_FALSE(Input::FindTouch(9).has_value());
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));

    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // Values are clamped to at most 1, so 3 reads back as 1. The NaN below is ignored and leaves
    // -0.25 in place.
    Input::SetAxis("Horizontal", 3.f);
    Input::SetAxis("Vertical", -0.25f);
    Input::SetAxis("Vertical", std::nanf(""));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.f);
}

TEST(InputTest, StagesRunByOrderAsTheFrameFoundThem) {
    Engine engine;
    auto& input = InputSystem::current();
    std::vector<std::string> log;
    int late = 0;
    const int fiveA = input.AddStage(5, [&] { log.push_back("5a"); });
    input.AddStage(1, [&] { log.push_back("1"); });
    input.AddStage(5, [&] { log.push_back("5b"); });
    int self = 0;
    // The lambda captures self by reference because the id is known only once AddStage returns;
    // the stage first runs in a later step, when it is set.
    self = input.AddStage(3, [&] {
        log.push_back("3");
        input.RemoveStage(self);   // removing itself while it runs
        input.RemoveStage(fiveA);  // a later stage of this frame
        late = input.AddStage(0, [&] { log.push_back("0"); });
    });
    engine.Step();
    // Stage 3 removes 5a before its turn, so 5b follows directly. The new stage has the lowest
    // order but is not run in this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "3", "5b"})) << "a stage added while running waits a frame";
    log.clear();
    engine.Step();
    // Stage 3 is gone, so nothing more is added, and the stage of order 0 now runs first.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "5b"}));
    input.RemoveStage(late);
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "5b"}));
}
