/*
 * Keeps an object hidden under a box until it has been revealed once, and remembers that in a
 * saved flag. Initialize hides the object; OnEnable then shows it if the flag is set, or else asks
 * the thrower for a box whose reveal callback sets the flag. Initialize has to come before
 * OnEnable, or it would hide an object already shown.
 */
#include "GameCore/Game/BuyObjects/Box/FirstShowBox.h"

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"

namespace Game::BuyObjects::Box {

namespace {
// Every set writes the file at once, so the save registry's flush has nothing to add; left out of
// it, a value that was only read is never written.
constexpr bool kRegistered = false;
}  // namespace

FirstShowBox::FirstShowBox() {
    frameCalls(Platform::FrameCalls::None);
}
FirstShowBox::~FirstShowBox() = default;

void FirstShowBox::DeclareBinds(Platform::BindTable<FirstShowBox>& t) {
    t.Add(&FirstShowBox::level, "level");
    t.Add(&FirstShowBox::boxThrower, "boxThrower");
}

// Built on first use: the level id and _boxName are read then, and later changes to them have no
// effect.
Marvek::Core::Saves::TheSaveProperty<bool>& FirstShowBox::showedProperty() const {
    if (!_showed) {
        std::string file;
        if (level && !level->id().empty())
            file = Marvek::Core::Utilities::SavePaths::GetLevelFile(level->id(), kSaveFile);
        _showed =
            std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(_boxName, file, kRegistered, false);
    }
    return *_showed;
}

bool FirstShowBox::showed() const {
    return showedProperty().value();
}

void FirstShowBox::Initialize() {
    if (auto* o = _gameObject.get()) o->SetActive(false);
}

void FirstShowBox::OnEnable() {
    Platform::SceneObject* target = _gameObject.get();
    if (!target) return;
    if (showed()) {
        target->SetActive(true);
        return;
    }
    Platform::Ref<FirstShowBox> self(this);
    // Saved at the reveal, not at the throw, so leaving before the tap brings the box back next
    // time.
    auto onShow = [self] {
        if (FirstShowBox* box = self.get()) box->showedProperty().value(true);
    };
    // Without a thrower the object still appears, but the flag stays unset.
    if (auto* thrower = boxThrower.get())
        thrower->ShowBox(transform().position(), *target, onShow, false);
    else
        target->SetActive(true);
}

}  // namespace Game::BuyObjects::Box
