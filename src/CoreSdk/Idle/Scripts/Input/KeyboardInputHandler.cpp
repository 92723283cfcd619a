/*
 * Builds the input vector from two axes: inversion negates both values first, then the swap
 * decides which lands on x and which on z.
 */
#include "CoreSdk/Idle/Scripts/Input/KeyboardInputHandler.h"

#include "Platform/Input/Input.h"

namespace Marvek::Idle {

glm::vec3 KeyboardInputHandler::GetInput() {
    float h = Platform::Input::GetAxis("Horizontal");
    float w = Platform::Input::GetAxis("Vertical");
    if (_inverse) {
        h = -h;
        w = -w;
    }
    return _inverseAxis ? glm::vec3(w, 0.f, h) : glm::vec3(h, 0.f, w);
}

}  // namespace Marvek::Idle
