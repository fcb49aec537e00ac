/*
 * Paints the title screen and leads from it into the game. The loading bar is drawn until
 * CreatePlayButton sets mPlayButton, which both Draw and OnButtonClick test.
 */
#include "menus/MyTitleScreen.h"

#include "app/GameApp.h"
#include "data/ResourceTables.h"
#include "menus/EnterNameMenu.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"

namespace larkmead {

namespace {

constexpr int kLogoY = 130;
constexpr int kPlayButtonY = 440;
constexpr int kLoadingBarY = 450;

/// Draws the left share of an image that is centred on the screen.
void DrawCentered(Graphics* g, const wchar_t* imageName, int y, double share = 1) {
    Image* image = LookupImage(imageName);
    if (!image)
        return;
    // The position uses the full width and the crop the share, so the left edge stays put as the
    // bar grows. On a screen 800 wide, a 400 wide image at 0.25 shows 100 pixels from x 200.
    const int width = static_cast<int>(share * image->GetWidth());
    if (width > 0)
        g->DrawImagePart(image, (gApp->mWidth - image->GetWidth()) / 2, y, {0, 0, width, image->GetHeight()});
}

} // namespace

MyTitleScreen::MyTitleScreen() : TitleScreen(LookupImage(L"table_top")) {}

void MyTitleScreen::Draw(Graphics* g) {
    TitleScreen::Draw(g);
    DrawCentered(g, L"GameLogo", kLogoY);
    if (mPlayButton)
        return;
    DrawCentered(g, L"Loadingbar_base", kLoadingBarY);
    DrawCentered(g, L"Loadingbar_Top", kLoadingBarY, gApp->GetLoadingProgress());
}

void MyTitleScreen::CreatePlayButton() {
    mPlayButton = AddNamedButton(mWidth / 2, kPlayButtonY, L"PlayGame", L"", true);
}

void MyTitleScreen::OnButtonClick(int id) {
    TitleScreen::OnButtonClick(id);
    if (!mPlayButton || id != mPlayButton->mId)
        return;
    // Without a player name the name menu comes first, and it is given this screen.
    if (gGameApp && !gGameApp->mPlayerName.empty())
        StartGame();
    else
        ShowMenu(new EnterNameMenu(this));
}

} // namespace larkmead
