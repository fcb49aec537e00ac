/*
 * Keeps the slot buttons, the stored profiles and the current player's name in step while the
 * player picks, names or deletes a slot. A click on a slot makes it active; a free one then takes
 * the keyboard focus, and its widget collects the typed name until Return or the OK button calls
 * FinishEditing. ApplySelection is the one place that writes the widget's name to the profile list
 * and saves it. Both it and the widgets rely on mEmpty, which tells a real name from a prompt in
 * the label.
 */
#include "menus/PlayerSelectMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "menus/EnterNameMenu.h"
#include "platform/os/Keys.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

namespace {

constexpr int kSlotX = 550;
constexpr int kFirstSlotY = 140;
constexpr int kSlotSpacing = 42;
constexpr int kOkX = 744;
constexpr int kButtonY = 520;
constexpr int kTitleY = 65;

// Gives an empty name when no slot is active, so ApplySelection can compare names without checking
// the index itself.
std::wstring GetSlotName(int slot) {
    return IsProfileSlot(slot) ? ProfileList.slots[slot].name : L"";
}

} // namespace

ProfileNameWidget::ProfileNameWidget(int centreX, int y, const Profile& profile, PlayerSelectMenu* owner)
    : ButtonWidget(owner), mEmpty(profile.name.empty()), mOwner(owner) {
    InitFromImages(mEmpty ? GetLocalizedString(L"no_profile") : profile.name, centreX, y,
                   GetRequiredImage(L"ProfileButtonUp"), GetRequiredImage(L"ProfileButtonDown"),
                   GetRequiredImage(L"ProfileButtonOver"), nullptr);
    SetFont(GetRequiredFont(L"medium_light"));
}

void ProfileNameWidget::ShowActive() {
    // The hover image is replaced too, so the active slot keeps its pressed look under the
    // pointer. mDownImage is never changed, and RemoveFromParent fetches the other two again.
    mUpImage = mOverImage = mDownImage;
    if (mEmpty)
        mLabel = GetLocalizedString(L"enter_name");
    MarkDirty();
}

// Does not call the base method, because that would take the button off the menu. A typed name
// stays in the label; only a free slot goes back to its prompt.
void ProfileNameWidget::RemoveFromParent() {
    mUpImage = GetRequiredImage(L"ProfileButtonUp");
    mOverImage = GetRequiredImage(L"ProfileButtonOver");
    if (mEmpty)
        mLabel = GetLocalizedString(L"no_profile");
    MarkDirty();
}

// While mEmpty is set the label holds a prompt, which must go before a character is added. Typing
// "A" on a free slot gives "A" and clears mEmpty; a backspace then empties the label, sets mEmpty
// again and brings the prompt back. A refused character also ends with the prompt restored.
void ProfileNameWidget::OnKeyChar(wchar_t character) {
    if (mEmpty)
        mLabel.clear();
    if (IsNameCharAllowed(mLabel, character)) {
        mLabel += character;
        mEmpty = false;
    } else if (character == os::VK_BACK) {
        if (!mLabel.empty())
            mLabel.pop_back();
        mEmpty = mLabel.empty();
    } else if (character == os::VK_RETURN) {
        if (mLabel.empty())
            mLabel = GetLocalizedString(L"enter_name");
        // The owner reads mEmpty and mLabel here, so both must be final before this call.
        mOwner->FinishEditing();
        MarkDirty();
        return;
    }
    if (mLabel.empty())
        mLabel = GetLocalizedString(L"enter_name");
    MarkDirty();
}

PlayerSelectMenu::PlayerSelectMenu()
    : ChefMenu(GetRequiredImage(L"MainMenu"), L"happy", false, nullptr), mActiveSlot(ProfileList.selected) {
    mCancelButton = AddButton(400, kButtonY, L"player_select_cancel");
    mDeleteButton = AddButton(550, kButtonY, L"player_select_delete");
    mPlayButton = AddButton(700, kButtonY, L"player_select_play");
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        // Rows run downwards from the first: slot 3 is at 140 + 3 * 42 = 266. The OK button shares
        // its slot's row and stays hidden until that slot is being named.
        const int y = kFirstSlotY + kSlotSpacing * slot;
        mSlotWidgets[slot] = new ProfileNameWidget(kSlotX, y, ProfileList.slots[slot], this);
        AddWidget(mSlotWidgets[slot]);
        mOkButtons[slot] = AddNamedButton(kOkX, y, L"ProfileButtonOk", L"player_select_ok", true);
        mOkButtons[slot]->SetVisible(false);
    }
    // A stored selection outside the slots is turned into "none" before it can be used as an
    // index.
    if (!IsProfileSlot(mActiveSlot))
        mActiveSlot = kNoProfile;
    else
        mSlotWidgets[mActiveSlot]->ShowActive();
    // Comes last because it shows or hides the three buttons made above and reads the slot
    // widgets.
    ApplySelection();
}

void PlayerSelectMenu::Draw(Graphics* g) {
    ChefMenu::Draw(g);
    g->SetFont(GetRequiredFont(L"large"));
    g->SetColor(kWhite);
    g->WriteText(GetLocalizedString(L"select_profile"), kSlotX, kTitleY, 0, kJustifyCentre);
}

void PlayerSelectMenu::ApplySelection() {
    // The old name and selection are taken before anything changes, so that the profiles are saved
    // only when one of them really differs.
    const std::wstring nameBefore = GetSlotName(mActiveSlot);
    const int selectedBefore = ProfileList.selected;
    const bool named = IsProfileSlot(mActiveSlot) && !mSlotWidgets[mActiveSlot]->mEmpty;
    if (named) {
        // The same name keeps the player's progress; only a free slot takes a new name.
        RenameProfile(mActiveSlot, mSlotWidgets[mActiveSlot]->mLabel);
        SelectProfile(mActiveSlot);
    } else {
        // An active slot without a name has its stored name cleared. DeleteActive relies on this
        // to remove a profile.
        if (IsProfileSlot(mActiveSlot))
            RenameProfile(mActiveSlot, L"");
        SelectProfile(kNoProfile);
    }
    mCancelButton->SetVisible(named);
    mDeleteButton->SetVisible(named);
    mPlayButton->SetVisible(named);
    if (nameBefore != GetSlotName(mActiveSlot) || selectedBefore != ProfileList.selected)
        SaveProfiles();
}

void PlayerSelectMenu::FinishEditing() {
    if (!IsProfileSlot(mActiveSlot))
        return;
    ProfileNameWidget* widget = mSlotWidgets[mActiveSlot];
    // The OK button and the keyboard focus are given up first, so later typing no longer reaches
    // the slot.
    mOkButtons[mActiveSlot]->SetVisible(false);
    if (mWidgetManager)
        mWidgetManager->SetFocus(this);
    ApplySelection();
    if (!widget->mEmpty) {
        gGameApp->mPlayerName = widget->mLabel;
    } else {
        // A slot left unnamed stops being active. This waits until after ApplySelection, which
        // needs the slot number to clear the stored name.
        widget->RemoveFromParent();
        mActiveSlot = kNoProfile;
    }
}

void PlayerSelectMenu::DeleteActive() {
    if (!IsProfileSlot(mActiveSlot))
        return;
    ProfileNameWidget* widget = mSlotWidgets[mActiveSlot];
    // Marking the slot empty first makes RemoveFromParent restore the prompt and ApplySelection
    // take its unnamed branch. The active slot is reset only afterwards, since ApplySelection
    // still needs it.
    widget->mEmpty = true;
    widget->RemoveFromParent();
    ApplySelection();
    mActiveSlot = kNoProfile;
}

void PlayerSelectMenu::OnButtonClick(int id) {
    ChefMenu::OnButtonClick(id);
    if (id == mCancelButton->mId) {
        if (gGameApp->mBoard)
            gGameApp->mBoard->ShowMainMenu();
        RemoveFromParent();
        return;
    }
    if (id == mPlayButton->mId) {
        if (gGameApp->mBoard)
            gGameApp->mBoard->ShowMapMenu();
        RemoveFromParent();
        return;
    }
    if (id == mDeleteButton->mId) {
        if (IsProfileSlot(mActiveSlot))
            ShowMenu(new ConfirmDeleteMenu(mSlotWidgets[mActiveSlot]->mLabel, this));
        return;
    }
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        if (id == mOkButtons[slot]->mId) {
            FinishEditing();
            return;
        }
        // A click on the slot that is already active is ignored, so it does not disturb a name
        // being typed.
        if (id != mSlotWidgets[slot]->mId || slot == mActiveSlot)
            continue;
        // The slot being left is finished before the new one becomes active, because FinishEditing
        // works on mActiveSlot. A name typed there without Return or OK is therefore kept.
        if (IsProfileSlot(mActiveSlot)) {
            mSlotWidgets[mActiveSlot]->RemoveFromParent();
            FinishEditing();
        }
        mActiveSlot = slot;
        ProfileNameWidget* widget = mSlotWidgets[slot];
        widget->ShowActive();
        // A free slot waits for typing. Until FinishEditing runs, the ApplySelection below selects
        // no profile and hides cancel, delete and play.
        if (widget->mEmpty) {
            if (mWidgetManager)
                mWidgetManager->SetFocus(widget);
            mOkButtons[slot]->SetVisible(true);
        } else {
            gGameApp->mPlayerName = widget->mLabel;
        }
        ApplySelection();
        return;
    }
}

ConfirmDeleteMenu::ConfirmDeleteMenu(const std::wstring& profileName, PlayerSelectMenu* owner)
    : ConfirmMenu(GetLocalizedString(L"delete_title"),
                  text::Format(GetLocalizedString(L"delete_text"), profileName), L"delete_confirm",
                  L"delete_cancel"),
      mOwner(owner) {}

void ConfirmDeleteMenu::OnConfirm() {
    if (mOwner)
        mOwner->DeleteActive();
}

} // namespace larkmead
