#pragma once

#include <memory>

#include "GameCore/Game/Scripts/Characters/Character.h"

namespace GameCore::Game::Scripts::Workers {

class WorkerModel;

// A shop worker. `inWork` marks one that has a job; the job itself is kept here while it runs.
class Worker : public ::Game::Characters::Core::Character {
    PLATFORM_OBJECT(Worker, ::Game::Characters::Core::Character)

    bool inWork = false;

    // Takes the world's worker speed modifiers, then joins the world's workers.
    void StartWork();

    const std::shared_ptr<WorkerModel>& job() const { return _job; }
    void job(std::shared_ptr<WorkerModel> value);

private:
    std::shared_ptr<WorkerModel> _job;
    // The job before, kept until the next one ends (it may still be on the call stack).
    std::shared_ptr<WorkerModel> _lastJob;
};

}  // namespace GameCore::Game::Scripts::Workers
