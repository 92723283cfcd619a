// The built executable refuses options it cannot mean, before it touches any data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "App/GameRun.h"
#include "CoreSdk/TempDataFolder.h"

namespace fs = std::filesystem;
using AppTesting::ReadText;

namespace {

// One bad command line. `name` becomes the suffix of the test's name, so it must be unique and
// made of letters, digits or underscores. `options` goes into the shell command as it stands,
// quotes included, and `message` is a fragment expected on stderr.
struct RefusedOption {
    const char* name;
    const char* options;
    const char* message;
};

// A new fixture object is built for each parameter, so no case sees files that another one left
// behind.
class CommandLineTest : public ::testing::TestWithParam<RefusedOption> {
protected:
    TestSupport::TempDataFolder scratch;
};

TEST_P(CommandLineTest, IsRefusedWithAClearMessageAndTouchesNoData) {
    // HOME and XDG_DATA_HOME point into the scratch folder: a fallback to the default folder shows.
    const fs::path home = scratch.path() / "home";
    // Only `home` is created, not the `data` folder below it that XDG_DATA_HOME names. Anything
    // the run makes under either variable therefore leaves `home` non-empty.
    fs::create_directories(home);
    const fs::path out = scratch.path() / "stdout.txt";
    const fs::path err = scratch.path() / "stderr.txt";
    // The paths are quoted but the options are not, so the shell splits them: `--seconds 1 --data
    // ''` arrives as four arguments, the last one empty.
    const std::string command = "HOME='" + home.string() + "' XDG_DATA_HOME='" + (home / "data").string() +
                                "' '" + SHOPLANES_BINARY + "' " + GetParam().options + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int rc = std::system(command.c_str());

    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2) << "the status of a bad option";
    EXPECT_NE(ReadText(err).find(GetParam().message), std::string::npos) << ReadText(err);
    EXPECT_EQ(ReadText(out).find("saves flushed"), std::string::npos) << ReadText(out);
    EXPECT_TRUE(fs::is_empty(home)) << "the run wrote under the default data folder";
}

TEST(CommandLineHelpTest, HelpIsNoErrorAndStartsNoGame) {
    TestSupport::TempDataFolder scratch;
    const fs::path out = scratch.path() / "stdout.txt";
    // The order of the redirections matters: stdout goes to the file first, then `2>&1` sends
    // stderr to the same place, so the checks below see both streams.
    const std::string command = "HOME='" + scratch.path().string() + "' '" + SHOPLANES_BINARY +
                                "' --help >'" + out.string() + "' 2>&1";
    const int rc = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_NE(ReadText(out).find("--seconds"), std::string::npos) << ReadText(out);
    EXPECT_EQ(ReadText(out).find("data folder:"), std::string::npos) << ReadText(out);
}

// Values are given both as a separate argument and joined with `=`. 1e7 is a well-formed finite
// number, so that case tests the upper limit and not the parsing. The closing function turns
// `name` into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(RefusedOption{"SecondsNan", "--seconds nan", "seconds must be a number"},
                      RefusedOption{"SecondsUpperNan", "--seconds NaN", "seconds must be a number"},
                      RefusedOption{"SecondsInf", "--seconds inf", "seconds must be a number"},
                      RefusedOption{"SecondsNegativeInf", "--seconds=-inf", "seconds must be a number"},
                      RefusedOption{"SecondsNegative", "--seconds=-1", "seconds must be a number"},
                      RefusedOption{"SecondsBeyondTheCap", "--seconds 1e7", "seconds must be a number"},
                      RefusedOption{"SecondsNotANumber", "--seconds five", "seconds must be a number"},
                      RefusedOption{"DataEmpty", "--seconds 1 --data ''",
                                    "the data folder must not be empty"},
                      RefusedOption{"DataEmptyJoined", "--seconds 1 --data=", "--data"},
                      RefusedOption{"LevelsZero", "--levels 0", "--levels"},
                      RefusedOption{"LevelsNotANumber", "--levels two", "--levels"},
                      RefusedOption{"VerbosityTooHigh", "--verbosity 3", "--verbosity"},
                      RefusedOption{"SeedNegative", "--seed -1", "--seed"}),
    [](const ::testing::TestParamInfo<RefusedOption>& info) { return std::string(info.param.name); });

}  // namespace
