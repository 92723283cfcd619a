#pragma once

#include <filesystem>
#include <memory>

namespace Platform {

// The owner of the engine's process-wide save and asset state: the save files' copies, settings,
// pending changes, recorded failures and their writer thread, the copies' layouts, and the data
// assets' root and cache. The game and each test create one and drop it when done; SaveFiles'
// and Assets' functions reach the innermost live session (a process-wide one when none is).
//
// Creating a session starts fresh: no copies, the data folder following the engine, the default
// file "SaveFile.save", the asset root of the session around it with an empty cache. What the
// session around it still had pending is written first and its copies are forgotten, so that
// nothing is lost and nothing stale is read when it resumes. Dropping a session writes and
// flushes everything pending, ends its writer thread, forgets its copies (holders see them dead)
// and gives the session around it back its asset root. Sessions nest strictly: drop them in the
// reverse order of their creation, on the thread that created them.
class SaveSession {
public:
    SaveSession();
    ~SaveSession();
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    // The save library's own: what a session holds (SaveSessionState.h), and that of the
    // innermost live session, else of the process-wide one (made on first use, never dropped).
    struct State;
    static State& CurrentState();

private:
    explicit SaveSession(bool processWide);

    std::unique_ptr<State> _state;
    SaveSession* _outer = nullptr;
    std::filesystem::path _outerAssetsRoot;
};

}  // namespace Platform
