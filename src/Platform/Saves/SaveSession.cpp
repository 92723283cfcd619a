#include "Platform/Saves/SaveSession.h"

#include <atomic>
#include <exception>

#include "Platform/Assets/Assets.h"
#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveSessionState.h"

namespace Platform {

namespace {
SaveSession* g_current = nullptr;
SaveSession* g_processWide = nullptr;
std::atomic<std::uint64_t> g_sessions{0};

void FlushGuarded() {
    try {
        SaveFiles::Flush();
    } catch (...) {
        Log::Exception(std::current_exception(), "save session");
    }
}
}  // namespace

SaveSession::SaveSession(bool) : _state(std::make_unique<State>()) {
    _state->layouts = g_sessions.fetch_add(1) << 40;
}

SaveSession::SaveSession() : SaveSession(false) {
    _outer = g_current;
    if (_outer || g_processWide) {
        // Nothing of the session around it is lost, and nothing of it is read stale later.
        FlushGuarded();
        SaveFiles::DropAll();
    }
    _outerAssetsRoot = Assets::root();
    Assets::Clear();
    g_current = this;
}

SaveSession::~SaveSession() {
    SaveSession* const current = g_current;
    g_current = this;  // what is written and forgotten is this session's
    FlushGuarded();
    SaveFiles::DropAll();
    if (current == this) {
        g_current = _outer;
        Assets::root(_outerAssetsRoot);
        return;
    }
    // Dropped out of order: the sessions inside it go on, around what was around it.
    g_current = current;
    for (SaveSession* s = current; s; s = s->_outer) {
        if (s->_outer == this) {
            s->_outer = _outer;
            break;
        }
    }
}

SaveSession::State& SaveSession::CurrentState() {
    if (g_current) return *g_current->_state;
    if (!g_processWide) g_processWide = new SaveSession(true);  // lives as long as the process
    return *g_processWide->_state;
}

}  // namespace Platform
