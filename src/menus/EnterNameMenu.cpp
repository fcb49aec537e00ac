/*
 * Takes a name from an edit field and turns it into a player profile. The field asks AllowKey,
 * AllowChar and AllowText before it accepts input, so typing and pasting obey the same character
 * rule, and Return runs the same code as the OK button. That code creates a profile while a slot
 * is free, or else selects the slot that already bears the name; it then saves, closes the box and
 * has the owner start the game.
 */
#include "menus/EnterNameMenu.h"

#include "app/GameApp.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "platform/os/Keys.h"
#include "render/Graphics.h"
#include "widgets/ButtonWidget.h"
#include "widgets/EditWidget.h"
#include "widgets/NoticeMenu.h"
#include "widgets/RequiredAssets.h"
#include "widgets/TitleScreen.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr size_t kMaxNameLength = 10;
constexpr wchar_t kLowestNameChar = 32;
constexpr Color kHighlightColor{250, 203, 25};
constexpr Color kClear{0, 0, 0, 0};
constexpr Rect kEditRect{14, 44, 232, 30};
constexpr int kOkX = 271;
constexpr int kOkY = 40;
constexpr int kPromptY = 31;

// Compares names exactly, so upper and lower case differ, and returns the first match. An unused
// slot has an empty name, which is why HasFreeSlot can search for one with L"".
int FindSlotNamed(const std::wstring& name) {
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        if (ProfileList.slots[slot].name == name)
            return slot;
    }
    return kNoProfile;
}

bool HasFreeSlot() {
    return FindSlotNamed(L"") != kNoProfile;
}

} // namespace

bool IsNameCharAllowed(const std::wstring& text, wchar_t ch) {
    if (text.size() >= kMaxNameLength || ch == L'"' || ch == L'\\')
        return false;
    // The first character must lie above 32, the blank; later ones may be a blank too. "A b"
    // passes, while " Ab" fails at its first character.
    return ch >= (text.empty() ? kLowestNameChar + 1 : kLowestNameChar);
}

bool IsNameAllowed(const std::wstring& text) {
    if (text.empty() || text.size() > kMaxNameLength)
        return false;
    // Replays the text as if it were typed: each character is judged against those before it, so
    // the stricter rule for the first character applies to that one alone.
    std::wstring prefix;
    return std::ranges::all_of(text, [&prefix](wchar_t ch) {
        const bool allowed = IsNameCharAllowed(prefix, ch);
        prefix += ch;
        return allowed;
    });
}

EnterNameMenu::EnterNameMenu(TitleScreen* owner)
    : Menu(GetRequiredImage(L"EnterName"), true, true), mOwner(owner) {
    mEdit = new EditWidget(this);
    mEdit->SetFont(GetRequiredFont(L"medium_light"));
    mEdit->SetColor(EditWidget::kColorBackground, kClear);
    mEdit->SetColor(EditWidget::kColorFrame, kClear);
    mEdit->SetColor(EditWidget::kColorText, kWhite);
    mEdit->SetColor(EditWidget::kColorSelection, kHighlightColor);
    mEdit->SetColor(EditWidget::kColorSelectedText, kWhite);
    mEdit->ResizeToRect(kEditRect);
    mEdit->SetVisible(true);
    AddWidget(mEdit);
    mOkButton = AddNamedButton(kOkX, kOkY, L"EnterNameOk", L"", true);
}

void EnterNameMenu::AddedToManager(WidgetManager* manager) {
    Menu::AddedToManager(manager);
    manager->SetFocus(mEdit);
}

void EnterNameMenu::OnGotFocus() {
    Menu::OnGotFocus();
    if (mWidgetManager)
        mWidgetManager->SetFocus(mEdit);
}

void EnterNameMenu::Draw(Graphics* g) {
    Menu::Draw(g);
    g->SetFont(GetRequiredFont(L"medium_light"));
    g->SetColor(kWhite);
    g->WriteText(GetLocalizedString(L"enter_name_menu"), mWidth / 2, kPromptY, 0, kJustifyCentre);
}

bool EnterNameMenu::AllowKey(int id, int key) {
    // Return counts as a click on OK only when there is a name; with an empty field the key is let
    // through like any other.
    if (id == mEdit->mId && key == os::VK_RETURN && !mEdit->mText.empty()) {
        OnButtonClick(mOkButton->mId);
        return false;
    }
    return true;
}

bool EnterNameMenu::AllowChar(int id, wchar_t character) {
    return id != mEdit->mId || IsNameCharAllowed(mEdit->mText, character);
}

bool EnterNameMenu::AllowText(int id, const std::wstring& text) {
    // A paste adds its characters in one go; what counts is the name it leaves.
    return id != mEdit->mId || text.empty() || IsNameAllowed(text);
}

void EnterNameMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    const std::wstring name = mEdit->mText;
    if (id != mOkButton->mId || name.empty() || !mWidgetManager)
        return;
    if (!HasFreeSlot()) {
        // Every slot belongs to a player. Taking one over would erase that player's progress: the name of
        // an existing player continues as that player, any other name is refused.
        const int slot = FindSlotNamed(name);
        if (slot == kNoProfile) {
            ShowMenu(new NoticeMenu(L"profiles_full"));
            return;
        }
        SelectProfile(slot);
        gGameApp->mPlayerName = name;
    } else {
        CreateProfile(name);
    }
    SaveProfiles();
    RemoveFromParent();
    if (mOwner)
        mOwner->StartGame();
}

} // namespace larkmead
