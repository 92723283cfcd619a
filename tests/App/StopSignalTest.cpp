// The built executable stopped by a signal mid-level: it ends through its quit, and a relaunch
// resumes the level with everything it had.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "App/GameFixture.h"
#include "App/GameRun.h"

using namespace AppTesting;
namespace fs = std::filesystem;

namespace {

// The outcome of one run. A default-made value already has status -1, so a pipe that could not be
// opened reads as a failed run.
struct Stopped {
    int status = -1;  // -1: not a normal exit
    std::string out;
};

class StopSignalTest : public GameTest {
protected:
    // The shipped assets with a first level of many waves, so that a signal sent at any moment of
    // the first waves lands while the level is still in play.
    void SetUp() override {
        GameTest::SetUp();
        const fs::path shipped(SHOPLANES_ASSETS_DIR);
        // The tests edit a copy, so the shipped assets stay as they are for other tests.
        fs::copy(shipped, assets(), fs::copy_options::recursive);
        nlohmann::json config = nlohmann::json::parse(ReadText(assets() / "Levels/Level1.json"));
        nlohmann::json waves = nlohmann::json::array();
        // The level's own waves are repeated in order, so three waves would become thirty.
        for (int round = 0; round < 10; ++round) {
            for (const auto& wave : config["waves"]) waves.push_back(wave);
        }
        config["waves"] = waves;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a game reads it.
        std::ofstream(assets() / "Levels/Level1.json", std::ios::binary) << config.dump();
    }
    fs::path assets() const { return scratch.path() / "assets"; }

    // Runs the game on `folder` and sends `signal` once a line of its story contains `trigger`.
    Stopped RunAndSignal(const std::string& trigger, int signal, const fs::path& folder) const {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return {};
        const std::string dataArg = folder.string();
        const std::string assetsArg = assets().string();
        const pid_t pid = fork();
        if (pid == 0) {
            // The child's standard output becomes the pipe. Both original descriptors can then be
            // closed, as the copy made by dup2 stays open.
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            execl(SHOPLANES_BINARY, SHOPLANES_BINARY, "--data", dataArg.c_str(), "--assets",
                  assetsArg.c_str(), "--seed", "7", "--levels", "2", static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and buffered output
            // that the child inherited from the test process, and 127 shows up as the run's
            // status.
            _exit(127);
        }
        // The parent must drop its own write end, or read would never report the end of the output
        // and the loop below would hang after the game has ended.
        close(pipeFds[1]);
        Stopped result;
        bool sent = false;
        char buffer[4096];
        ssize_t n = 0;
        // Reading goes on after the signal until the game closes its output, which collects the
        // lines it prints while quitting and keeps it from blocking on a full pipe.
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            result.out.append(buffer, static_cast<std::size_t>(n));
            // The whole text so far is searched, not just the new piece, because a trigger may be
            // split between two reads. sent keeps the signal to a single one.
            if (!sent && result.out.find(trigger) != std::string::npos) {
                kill(pid, signal);
                sent = true;
            }
        }
        close(pipeFds[0]);
        int rc = 0;
        waitpid(pid, &rc, 0);
        EXPECT_TRUE(sent) << "the story never said \"" << trigger << "\":\n" << result.out;
        // A process killed outright by the signal has no exit status and gives -1, so a status of
        // 143 shows that the game ended by its own exit.
        result.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        return result;
    }

    TestSupport::TempDataFolder scratch;
};

TEST_F(StopSignalTest, ASigtermMidLevelQuitsAsTheAppWouldAndARelaunchResumesTheLevel) {
    const Stopped run = RunAndSignal("Burger producer upgraded to level 2", SIGTERM, data.path());
    // 143 is 128 plus 15, the number of SIGTERM.
    ASSERT_EQ(run.status, 143) << run.out;
    const std::regex interrupted(
        R"(the run is interrupted by SIGTERM in level 1, wave (\d+): soft currency (\S+)\n)");
    std::smatch told;
    ASSERT_TRUE(std::regex_search(run.out, told, interrupted)) << run.out;
    const std::string wave = told[1];
    const std::string soft = told[2];
    const std::size_t flushed = run.out.find("saves flushed\n");
    ASSERT_NE(flushed, std::string::npos) << run.out;
    // find returns the first match, so this also fails if the flush was told before the
    // interruption.
    EXPECT_GT(flushed, static_cast<std::size_t>(told.position(0)));

    // What the story told before the signal is on disk: the producers' last levels, the zones.
    std::map<std::string, int> producerLevels;
    const std::regex upgraded(R"((\w+) producer upgraded to level (\d+))");
    // Matches come in the order they were told and each overwrites the one before, so a producer
    // upgraded to 2 and then 3 is kept as 3.
    for (std::sregex_iterator i(run.out.begin(), run.out.end(), upgraded), end; i != end; ++i)
        producerLevels[(*i)[1]] = std::stoi((*i)[2]);
    ASSERT_FALSE(producerLevels.empty());
    for (const auto& [item, level] : producerLevels) {
        // The story counts levels from 1 and the save from 0, so "level 2" must be stored as 1.
        EXPECT_EQ(Disk<int>(item + "_upgradeLevel", "Saves/Level1/ProducersUpgrade.save", -1), level - 1)
            << item;
    }
    const nlohmann::json layout = nlohmann::json::parse(ReadText(assets() / "Shop/Level1.json"));
    std::vector<std::string> zonesTold;
    for (const auto& zone : layout["buyZones"]) {
        const std::string line = "zone \"" + zone["name"].get<std::string>() + "\" bought";
        const bool told = run.out.find(line) != std::string::npos;
        if (told) zonesTold.push_back(line);
        // This works in both directions: a zone told as bought must be saved, and one not told
        // must be absent or false.
        EXPECT_EQ(Disk<bool>(zone["id"].get<std::string>(), "Saves/Level1/BuyZones.save", false), told)
            << zone["id"];
    }
    EXPECT_FALSE(zonesTold.empty());

    // The relaunch goes on in the same wave with the same wallet, and buys no zone again.
    const fs::path out = scratch.path() / "relaunch.txt";
    // The same data folder is what makes this a resume. The quotes keep paths with spaces whole in
    // the shell, and 2>&1 comes after the file so that errors land there too.
    const std::string command = "'" + std::string(SHOPLANES_BINARY) + "' --data '" + data.path().string() +
                                "' --assets '" + assets().string() + "' --seed 7 --seconds 3 >'" +
                                out.string() + "' 2>&1";
    const int rc = std::system(command.c_str());
    const std::string relaunch = ReadText(out);
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 3) << relaunch;
    // The closing comma ends the number, so a wallet of 12 can't match a resumed 120.
    EXPECT_NE(relaunch.find("level 1 \"Level 1\" (Level1) starts, resumed: soft currency " + soft + ","),
              std::string::npos)
        << relaunch;
    EXPECT_NE(relaunch.find("] wave " + wave + " starts"), std::string::npos) << relaunch;
    for (const std::string& zone : zonesTold) EXPECT_EQ(relaunch.find(zone), std::string::npos) << relaunch;
}

TEST_F(StopSignalTest, CtrlCAndAHangUpStopTheRunAlikeWithTheirOwnStatus) {
    for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        // Each signal gets its own data folder, so the second run starts fresh and does not resume
        // the first.
        const Stopped run = RunAndSignal("wave 2 starts", signal, scratch.path() / name);
        // The expected status follows the signal number: 130 for SIGINT, which is 2, and 129 for
        // SIGHUP, which is 1.
        EXPECT_EQ(run.status, 128 + signal) << run.out;
        const std::size_t told =
            run.out.find(std::string("the run is interrupted by ") + name + " in level 1");
        EXPECT_NE(told, std::string::npos) << run.out;
        EXPECT_GT(run.out.find("saves flushed\n"), told) << run.out;
    }
}

}  // namespace
