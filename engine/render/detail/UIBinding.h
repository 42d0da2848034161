#pragma once
// What a UI control (a button, a slider) does when the player uses it: run its bound operation
// on the first component of the receiver that has one.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts {

// The receiver is `target`, or the control's own object when no target is set. A receiver
// without the operation is logged as an error naming the control (`kind` says what it is).
void CallBoundOperation(Component& control, const Ref<GameObject>& target,
                        const std::string& operation, const char* kind);

}  // namespace ts
