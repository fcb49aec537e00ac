/*
 * Sets up the base transition first, then adds the new screen as a dialog.
 */
#include "menus/ScreenTransition.h"

#include "app/AppBase.h"

namespace larkmead {

ScreenTransition::ScreenTransition(Menu* screen) : Transition(L"transition") {
    gApp->AddDialog(screen);
}

} // namespace larkmead
