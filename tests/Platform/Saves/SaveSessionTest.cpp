/*
 * Checks what a SaveSession carries over and what it leaves behind when it ends or when another
 * one opens inside it. The tests reach the save state through SaveFiles' static calls, so the
 * scope of a local SaveSession decides which state those calls see. Each session is given the
 * test's folder before it touches a file, and values are read back past the copies or through a
 * fresh copy to tell disk from memory.
 */
#include "Platform/Saves/SaveSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Assets/Assets.h"
#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/TestFolder.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class SaveSessionTest : public ::testing::Test {
protected:
    void SetUp() override { dir = TestSupport::FreshTestFolder("session"); }
    // Sessions are locals of the test bodies, so they have ended, and done their last writes,
    // before the folder goes.
    void TearDown() override { fs::remove_all(dir); }

    // Reads through a short session of its own, so call it only between sessions: opened inside
    // another, it would make that one write its changes first. A missing key gives -1.
    int OnDisk(const std::string& key, const std::string& file) const {
        SaveSession look;
        SaveFiles::dataPath(dir);
        return SaveFiles::LoadDirect(key, -1, file);
    }

    fs::path dir;
};

TEST_F(SaveSessionTest, DroppingASessionWritesWhatIsPendingAndTheNextOneStartsFresh) {
    // Outlives the session, so that the copy can still be asked whether it is live.
    std::shared_ptr<SaveFileCopy> held;
    {
        SaveSession first;
        SaveFiles::dataPath(dir);
        SaveFiles::defaultFile("Other.save");
        SaveFiles::Save("coins", 5, "Saves/A.save");
        SaveFiles::StoreLater("Saves/A.save");
        held = SaveFiles::CopyOf("Saves/A.save", false);
        Log::Quiet(true);
        // NaN is refused with an exception and leaves a failed file behind, which gives the second
        // session's empty list something to prove.
        EXPECT_THROW(SaveFiles::Save("bad", std::nan(""), "Saves/B.save"), SaveFileError);
        Log::Quiet(false);
        EXPECT_FALSE(SaveFiles::failedFiles().empty());
    }
    EXPECT_FALSE(held->live()) << "holders of a copy see it gone";
    EXPECT_EQ(OnDisk("coins", "Saves/A.save"), 5) << "written when the session ended";

    SaveSession second;
    EXPECT_EQ(SaveFiles::defaultFile(), "SaveFile.save");
    EXPECT_THROW(SaveFiles::dataPath(), SaveFileError) << "no engine, no folder of its own";
    SaveFiles::dataPath(dir);
    EXPECT_FALSE(SaveFiles::HasCopy("Saves/A.save"));
    EXPECT_EQ(SaveFiles::pendingCount(), 0u);
    EXPECT_TRUE(SaveFiles::failedFiles().empty());
    // No copy was held, so the 5 can only come from disk; a lost write would give the default 0.
    EXPECT_EQ(SaveFiles::Load("coins", 0, *SaveFiles::CopyOf("Saves/A.save", false)), 5);
}

// A slot remembers where a number sits in one copy; a copy of a later session must never take it
// for its own, or the set would land in the dropped copy and be lost.
TEST_F(SaveSessionTest, ASlotOfAnEarlierSessionNeverWritesIntoACopyOfALaterOne) {
    SaveFileSlot slot;
    std::shared_ptr<SaveFileCopy> old;  // kept, so that a stale slot has somewhere to land
    {
        SaveSession first;
        SaveFiles::dataPath(dir);
        old = SaveFiles::CopyOf("Saves/A.save", true);
        SaveFiles::Save("coins", 1, *old, slot);
    }
    // The same steps give the new copy the shape the old one had when the slot was taken.
    SaveSession second;
    SaveFiles::dataPath(dir);
    auto copy = SaveFiles::CopyOf("Saves/B.save", true);
    // Puts another key first, where "coins" stood in the old copy. A slot trusted by position
    // alone would hit "gems" or the old copy, and the reads below would not give 2 and 1.
    SaveFiles::Save("gems", 0, *copy);
    SaveFiles::Save("coins", 2, *copy, slot);
    EXPECT_EQ(SaveFiles::Load("coins", 0, *copy), 2);
    EXPECT_EQ(SaveFiles::Load("coins", 0, *old), 1);
}

TEST_F(SaveSessionTest, AnInnerSessionWritesTheOuterOnesChangesFirstAndGivesItsAssetRootBack) {
    SaveSession outer;
    Assets::root(dir / "assets");
    SaveFiles::dataPath(dir);
    SaveFiles::Save("level", 3, "Saves/Outer.save");
    SaveFiles::StoreLater("Saves/Outer.save");
    {
        SaveSession inner;
        EXPECT_EQ(Assets::root(), dir / "assets") << "the asset root in use goes on";
        SaveFiles::dataPath(dir);
        // The outer change was only queued, so 3 here rather than -1 shows that opening the inner
        // session wrote it.
        EXPECT_EQ(SaveFiles::LoadDirect("level", -1, "Saves/Outer.save"), 3);
        // Changes the disk behind the outer session's copy, which held 3; the last read gives 4
        // only if that copy was dropped.
        SaveFiles::SaveDirect("level", 4, "Saves/Outer.save");
        Assets::root(dir / "other");
    }
    EXPECT_EQ(Assets::root(), dir / "assets");
    EXPECT_FALSE(SaveFiles::HasCopy("Saves/Outer.save")) << "nothing stale is read after it";
    EXPECT_EQ(SaveFiles::Load("level", 0, *SaveFiles::CopyOf("Saves/Outer.save", false)), 4);
}

}  // namespace
}  // namespace Platform
