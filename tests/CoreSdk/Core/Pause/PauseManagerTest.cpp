/*
 * Checks that a pause lasts as long as some sender holds it, and that registered users are told of
 * changes in the order they were added. The walkers log each call along with their flag at that
 * moment, which shows that the manager sets the flag before it calls Pause or Unpause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "Platform/Core/Engine.h"

using namespace CoreSdk::Core::Pause;

namespace {

std::vector<std::string> g_log;

class Walker : public Platform::Component, public IPaused {
    PLATFORM_OBJECT(Walker, Platform::Component, IPaused)
    std::string tag;
    bool _p = false;
    bool paused() const override { return _p; }
    void paused(bool v) override { _p = v; }
    void Pause() override { g_log.push_back(tag + (_p ? ".pause(paused)" : ".pause")); }
    void Unpause() override { g_log.push_back(tag + (_p ? ".unpause(still paused)" : ".unpause")); }
};

class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

}  // namespace

TEST(PauseManagerTest, HeldBySendersAndUsersToldInRegistrationOrder) {
    Platform::Engine engine;
    g_log.clear();
    PauseManager manager;
    auto& o = Platform::SceneObject::Create("o");
    auto& a = o.AddComponent<Walker>();
    a.tag = "a";
    auto& b = o.AddComponent<Walker>();
    b.tag = "b";
    manager.Add(a);
    manager.Add(b);
    Sender popup, tutorial;

    manager.Pause(popup);
    // The same sender twice counts as one hold, so a single Unpause releases it.
    manager.Pause(popup);
    manager.Pause(tutorial);
    // Three Pause calls give one round of notifications, made when the first hold is taken.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.pause(paused)", "b.pause(paused)"}));
    manager.Unpause(popup);
    EXPECT_TRUE(manager.isPaused()) << "the tutorial still holds it";
    manager.Unpause(tutorial);
    EXPECT_FALSE(manager.isPaused());
    EXPECT_EQ(g_log.back(), "b.unpause");

    // A user added while paused is paused at once; Unpause while running is ignored.
    g_log.clear();
    // Nothing is paused at this point, so the call leaves no entry in the log.
    manager.Unpause(popup);
    manager.Pause(popup);
    auto& c = o.AddComponent<Walker>();
    c.tag = "c";
    manager.Add(c);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.pause(paused)", "b.pause(paused)", "c.pause(paused)"}));
    manager.Remove(c);
    EXPECT_FALSE(c.paused()) << "removed users are cleared without a resume call";

    // With no level running the static entry points do nothing.
    PauseManager::PauseStatic(popup);
    PauseManager::UnpauseStatic(popup);
}
