/*
 * Closes an intro screen when its updates run out or a button other than the right one is pressed,
 * and then asks the application for the next screen.
 */
#include "app/IntroScreen.h"

#include "app/GameApp.h"

namespace larkmead {

namespace {

constexpr int kDistributorUpdates = 400;

} // namespace

void IntroScreen::Update() {
    Menu::Update();
    if (mUpdatesLeft-- == 0)
        CloseIntroScreen();
}

void IntroScreen::OnMouseDown(int x, int y, int clickCode) {
    Menu::OnMouseDown(x, y, clickCode);
    if (ButtonOfClickCode(clickCode) != kMouseRight)
        CloseIntroScreen();
}

void IntroScreen::CloseIntroScreen() {
    RemoveFromParent();
    gGameApp->ShowNextIntroScreen();
}

// The base class is initialised first, so it gets the raw pointer before ownership moves into
// `mPicture`.
DistributorScreen::DistributorScreen(std::unique_ptr<Image> picture)
    : IntroScreen(picture.get(), kDistributorUpdates), mPicture(std::move(picture)) {
    mPicture->AddTextureFlags(kTextureNever565);
}

} // namespace larkmead
