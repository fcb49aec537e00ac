#pragma once

#include "anim/InterpreterMenu.h"

namespace larkmead {

/// A scripted screen over a picture of the screen before it, which the script knows as "screenshot". It
/// removes itself when the script ends.
class Transition : public ImageMenuAnimation {
public:
    explicit Transition(const std::wstring& scriptName);

    void UpdateSelf() override;
    void OnScriptFinished() override;
};

} // namespace larkmead
