#pragma once

#include "anim/Animation.h"
#include "widgets/Menu.h"

namespace larkmead {

/// Made with a script name.
using MenuAnimation = Animation<Menu>;
/// Made with a script name, a background image and the translucent flag.
using ImageMenuAnimation = Animation<Menu>;

/// A scripted screen. Subclasses add their commands through `HandleCustomCommand`. The screen and its
/// objects stay when the script ends.
class InterpreterMenu : public MenuAnimation {
public:
    explicit InterpreterMenu(const std::wstring& scriptName) : MenuAnimation(scriptName) {}
};

} // namespace larkmead
