/*
 * Steps an engine frame by frame and checks when the SDK system becomes initialised, how often its
 * listeners hear of it, and what its record holds. Each test builds its own Engine and fetches the
 * system from it, so frames count from 0. Checkpoints, design events and the initialisation itself
 * share one ordered list, which the filtered views and the printed text are compared with.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Platform/Core/Engine.h"
#include "Platform/Devices/PublisherSdk.h"

using namespace Platform;

TEST(PublisherSdkTest, BecomesInitialisedAfterTheConfiguredFramesAndSaysSoOnce) {
    Engine engine;
    auto& sdk = engine.System<PublisherSdk>();
    sdk.initializationFrames(3);
    int raised = 0;
    sdk.initialized.Add([&] {
        ++raised;
        EXPECT_TRUE(sdk.isInitialized()) << "already initialised for its listeners";
    });
    // Two of the three configured frames leave the flag false; the next step sets it, and five
    // more must not raise the event again.
    engine.StepFrames(2);
    EXPECT_FALSE(sdk.isInitialized());
    engine.Step();
    EXPECT_TRUE(sdk.isInitialized());
    engine.StepFrames(5);
    EXPECT_EQ(raised, 1);
}

TEST(PublisherSdkTest, ZeroFramesInitialisesAtOnce) {
    Engine engine;
    auto& sdk = engine.System<PublisherSdk>();
    int raised = 0;
    sdk.initialized.Add([&] { ++raised; });
    // The listener has to be in place already, because a count of 0 raises the event inside this
    // call, with no Engine step.
    sdk.initializationFrames(0);
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(raised, 1);
}

TEST(PublisherSdkTest, RecordsEveryEventInOrder) {
    Engine engine;
    auto& sdk = engine.System<PublisherSdk>();
    sdk.initializationFrames(1);
    sdk.SendCheckpoint("early");
    engine.Step();
    sdk.SendCheckpoint("FirstLaunch");
    sdk.SendDesignEvent("L1:Complete");
    sdk.SendDesignEvent("L1:Complete");

    const auto& events = sdk.events();
    // Two checkpoints, two design events and the initialisation entry make five; the checkpoint
    // sent before initialisation is kept, and equal names are not merged.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, SdkEventKind::Checkpoint);
    EXPECT_EQ(events[0].name, "early");
    EXPECT_EQ(events[0].frame, 0);
    EXPECT_EQ(events[1].kind, SdkEventKind::Initialized);
    EXPECT_EQ(events[1].frame, 1);
    EXPECT_EQ(events[2].name, "FirstLaunch");
    EXPECT_EQ(events[4].kind, SdkEventKind::DesignEvent);
    EXPECT_EQ(sdk.checkpoints(), (std::vector<std::string>{"early", "FirstLaunch"}));
    EXPECT_EQ(sdk.designEvents(), (std::vector<std::string>{"L1:Complete", "L1:Complete"}));

    std::ostringstream out;
    sdk.PrintRecord(out);
    EXPECT_EQ(out.str(),
              "[frame 0] checkpoint early\n[frame 1] initialized\n[frame 1] checkpoint FirstLaunch\n"
              "[frame 1] design event L1:Complete\n[frame 1] design event L1:Complete\n");
}
