/*
 * Hides an object when the scene initializes, then on activation either shows it, if the saved
 * flag is set, or gives it to the box thrower with a callback that sets the flag. Initialize has
 * to run before OnActivate, or its hiding would undo the showing.
 */
#include "GameCore/Game/BuyObjects/Box/FirstShowBox.h"

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"

namespace Game::BuyObjects::Box {

FirstShowBox::FirstShowBox() {
    frameCalls(Platform::FrameCalls::None);
}
FirstShowBox::~FirstShowBox() = default;

void FirstShowBox::DeclareBinds(Platform::BindTable<FirstShowBox>& t) {
    t.Add(&FirstShowBox::level, "level");
    t.Add(&FirstShowBox::boxThrower, "boxThrower");
}

// Built on the first call and kept, so a level bound after that no longer changes the file.
Marvek::Core::Saves::TheSaveProperty<bool>& FirstShowBox::showedProperty() const {
    if (!_showed) {
        std::string file;
        if (level && !level->id().empty())
            file = Marvek::Core::Utilities::SavePaths::GetLevelFile(level->id(), kSaveFile);
        _showed = std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(_boxName, file, false);
    }
    return *_showed;
}

bool FirstShowBox::showed() const {
    return showedProperty().value();
}

void FirstShowBox::Initialize() {
    if (auto* o = _gameObject.get()) o->SetActive(false);
}

void FirstShowBox::OnActivate() {
    Platform::SceneObject* target = _gameObject.get();
    if (!target) return;
    if (showed()) {
        target->SetActive(true);
        return;
    }
    // The callback may outlive this component; the Ref then gives null and no flag is stored.
    Platform::Ref<FirstShowBox> self(this);
    auto onShow = [self] {
        if (FirstShowBox* box = self.get()) box->showedProperty().value(true);
    };
    // Without a thrower the object appears but the flag stays unset.
    if (auto* thrower = boxThrower.get())
        thrower->ShowBox(transform().position(), *target, onShow, false);
    else
        target->SetActive(true);
}

}  // namespace Game::BuyObjects::Box
