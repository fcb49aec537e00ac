/*
 * Runs a screen from opening to closing and keeps the application informed. ShowMenu hands a menu
 * to the application; once added to a manager, the menu registers as open and asks for the focus,
 * and gaining it reports the menu as the focus menu. The active flag, the pause setting and the
 * application's own pause together decide whether a menu is paused. The mouse mask is a stored
 * copy of that answer, so it has to be refreshed when one of them changes.
 */
#include "widgets/Menu.h"

#include "app/Cursor.h"
#include "app/GameApp.h"
#include "data/Localization.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Icon.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

namespace {

constexpr int kTranslucentOrder = 2;
constexpr size_t kTypedCodeLength = 8;

} // namespace

Menu::Menu(Image* background, bool translucent, bool centered)
    : Dialog(background, nullptr, true, L"", L"", L"", kButtonsNone), mTranslucent(translucent) {
    SetOwningScreen(this);
    mHasAlpha = mHasTransparencies = translucent;
    if (translucent)
        mPriority = mZOrder = kTranslucentOrder;

    const Rect screen = GetScreenRect();
    Rect area = background ? background->GetRect() : screen;
    if (centered) {
        // A 400 by 300 background on an 800 by 600 screen lands at (200, 150).
        area.x = screen.width / 2 - area.width / 2;
        area.y = screen.height / 2 - area.height / 2;
    }
    ResizeToRect(area);
    if (gApp)
        gApp->SetCursor(kCursorPointer);
}

Menu::~Menu() = default;

void Menu::Draw(Graphics* g) {
    g->DrawImage(mComponentImage, 0, 0);
}

bool Menu::IsPaused() const {
    // A pause of the whole application overrides everything below, even for an active menu.
    if (gGameApp && gGameApp->IsFocusPaused())
        return true;
    // A menu outside a manager is not paused by being inactive, and neither is one in a
    // screensaver preview.
    return mPauseWhenInactive && mWidgetManager && !mActive && !(gApp && gApp->HasScreensaverPreview());
}

void Menu::OnGotFocus() {
    Dialog::OnGotFocus();
    if (gGameApp)
        gGameApp->SetFocusMenu(this);
    MarkDirty();
}

void Menu::OnKeyChar(wchar_t character) {
    Dialog::OnKeyChar(character);
    if (character == L' ' && gApp)
        gApp->EnableCustomCursors(!gApp->AreCustomCursorsEnabled());

    mTypedCharacters += character;
    // The window slides by one character: after "abcdefghi" it holds "bcdefghi". From the eighth
    // character on, the application is asked at every key, so a code is found whatever was typed
    // before it.
    if (mTypedCharacters.size() > kTypedCodeLength)
        mTypedCharacters.erase(0, 1);
    if (mTypedCharacters.size() == kTypedCodeLength && gGameApp)
        gGameApp->OnTypedCode(mTypedCharacters);
}

void Menu::OnMouseButtonDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {
    // Unlike a dialog, a menu cannot be dragged.
    if (IsPaused() && mWidgetManager) {
        // Taking the focus can change whether the menu is paused, so the mask is refreshed after
        // it and not before.
        mWidgetManager->SetFocus(this);
        RefreshMouseMask();
    }
}

void Menu::AddedToManager(WidgetManager* manager) {
    // Registering comes before the base call, because a child may close the menu during that call.
    // In the other order the closed menu would be entered as open after it had been taken out.
    if (gGameApp)
        gGameApp->AddOpenMenu(this);
    Dialog::AddedToManager(manager);
    // A child may have closed the menu meanwhile.
    if (mWidgetManager)
        manager->SetFocus(this);
}

void Menu::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    if (gGameApp)
        gGameApp->RemoveOpenMenu(this);
}

// `mParent` is still read after RemoveDialog, so the application must not delete the menu within
// that call.
void Menu::RemoveFromParent() {
    mPendingRemoval = true;
    if (gApp)
        gApp->RemoveDialog(this);
    // Still there when it was added to a container directly instead of being filed with the application.
    if (mParent)
        Dialog::RemoveFromParent();
}

void Menu::SetActive(bool active) {
    mActive = active;
    RefreshMouseMask();
}

void Menu::SetPauseWhenInactive(bool pause) {
    mPauseWhenInactive = pause;
    RefreshMouseMask();
}

void Menu::RefreshMouseMask() {
    BlockMouse(IsPaused());
}

// Only the mouse flag is touched, so other flags removed from the menu stay as they are.
void Menu::BlockMouse(bool block) {
    if (block)
        mFlagsMod.removed |= WidgetFlags::AllowMouse;
    else
        mFlagsMod.removed &= ~WidgetFlags::AllowMouse;
}

ButtonWidget* Menu::AddImageButton(const std::wstring& label, int x, int y, Image* up, Image* down,
                                   Image* over, Image* disabled) {
    auto* button = new ButtonWidget(label, x, y, up, down, over, disabled);
    AddWidget(button);
    return button;
}

ButtonWidget* Menu::AddNamedButton(int x, int y, const std::wstring& imageBaseName, const std::wstring& label,
                                   bool localize) {
    auto* button = new ButtonWidget(x, y, imageBaseName, label, localize);
    AddWidget(button);
    return button;
}

ButtonWidget* Menu::AddButton(int x, int y, const std::wstring& labelKey) {
    return AddOrMakeButton(gGameApp ? gGameApp->MakeImageButton(x, y, labelKey) : nullptr, x, y, labelKey);
}

ButtonWidget* Menu::AddTextButton(int x, int y, const std::wstring& labelKey) {
    return AddOrMakeButton(gGameApp ? gGameApp->MakeTextButton(x, y, labelKey) : nullptr, x, y, labelKey);
}

ButtonWidget* Menu::AddOrMakeButton(ButtonWidget* button, int x, int y, const std::wstring& labelKey) {
    // Without a factory button, the label text is looked up by its key and shown on a button with
    // no images.
    if (!button)
        return AddImageButton(GetRequiredText(labelKey, this), x, y, nullptr, nullptr, nullptr, nullptr);
    AddWidget(button);
    return button;
}

Icon* Menu::AddIcon(int x, int y, Image* image) {
    auto* icon = new Icon(x, y, image, 0);
    AddWidget(icon);
    return icon;
}

void Menu::TakeSnapshot(bool redraw) {
    if (!redraw) {
        // Without a device the snapshot becomes null and the previous picture is dropped.
        D3DInterface* device = D3DInterface::GetCurrent();
        mSnapshot = device ? device->CaptureScreen() : nullptr;
        return;
    }

    // The old snapshot lives until the end: a widget on the screen may be showing it.
    auto picture = std::make_unique<Image>();
    picture->Create(mWidth, mHeight);
    picture->SetAlphaFlags(false, false);
    if (gApp) {
        // The picture has the size of the menu, but what is drawn into it is the application's
        // whole widget tree, not just this menu. Without an application it stays undrawn.
        Graphics g(picture.get());
        gApp->mWidgetManager->DrawTopWidgetsTo(&g);
    }
    mSnapshot = std::move(picture);
}

Rect GetScreenRect() {
    // The fixed size lets a menu be laid out before there is an application.
    return gApp ? Rect(0, 0, gApp->mWidth, gApp->mHeight) : Rect(0, 0, 800, 600);
}

void ShowMenu(Menu* menu) {
    // The wrapper takes the menu's place and is what the application gets to show. Unlike the
    // wrapping, the call below needs an application to exist.
    if (menu->mShowThroughTransition && gGameApp)
        menu = gGameApp->WrapMenu(menu);
    gApp->AddDialog(menu);
}

} // namespace larkmead
