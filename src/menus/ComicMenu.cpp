/*
 * Runs a comic script inside a screen and passes control between the two. At a "next" command the
 * animation enables the Next button and waits; a click disables the button and steps the script
 * on. Both the script's end and Skip lead to Finish, which cuts the link between animation and
 * screen, closes the comic and shows the follow-up.
 */
#include "menus/ComicMenu.h"

#include "app/AppBase.h"
#include "cooking/TrophyLevels.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"

namespace larkmead {

namespace {

constexpr int kSkipX = 100;
constexpr int kNextX = 700;
constexpr int kButtonY = 530;

/// The level of the final trophy, from the grade of the exams; -1 without a player.
int GetFinalTrophyLevel() {
    const ProfileState* state = GetCurrentProfileState();
    return state ? GradeToTrophyLevel(state->examGrade) : -1;
}

} // namespace

ComicAnimation::ComicAnimation(const std::wstring& scriptName, ComicMenu* comicMenu)
    : AnimationWidget(scriptName, 0, 0), mComicMenu(comicMenu) {}

// Finish clears mComicMenu first, so a removal that follows from Finish itself does not call it a
// second time.
void ComicAnimation::RemoveFromParent() {
    AnimationWidget::RemoveFromParent();
    if (mComicMenu)
        mComicMenu->Finish();
}

bool ComicAnimation::HandleCustomCommand(std::wstring& tag) {
    if (tag == L"next") {
        if (mComicMenu)
            mComicMenu->mNextButton->SetDisabled(false);
        SetWaitState(AnimatorWaitState::HostWait);
        return true;
    }
    // The tag is emptied once handled, yet the result is false, as for a command not known here;
    // only "next" returns true.
    if (tag == L"add-final-trophy") {
        AddFinalTrophy();
        tag.clear();
    }
    return false;
}

void ComicAnimation::AddFinalTrophy() {
    const int level = GetFinalTrophyLevel();
    if (level < 0)
        return;
    Image* image = LookupImage(L"trophy_final_comic");
    // Position, size of the frame grid and opacity come from the attributes of the script command;
    // the trophy level picks the frame.
    auto* trophy = new DynamicWidget(GetIntAttribute(L"x"), GetIntAttribute(L"y"), image,
                                     GetDoubleAttributeOr(L"opacity", 1), GetIntAttributeOr(L"cols", 1),
                                     GetIntAttributeOr(L"rows", 1));
    trophy->SetFrame(level);
    AddObject(GetAttribute(L"id"), trophy);
}

ComicMenu::ComicMenu(const std::wstring& scriptName, Menu* followUp) : Menu(nullptr), mFollowUp(followUp) {
    mAnimation = new ComicAnimation(scriptName, this);
    AddWidget(mAnimation);
    mSkipButton = AddButton(kSkipX, kButtonY, L"Skip");
    mNextButton = AddButton(kNextX, kButtonY, L"Next");
    mNextButton->SetDisabled(true);
}

ComicMenu::~ComicMenu() {
    // The animation may outlive this screen by an update on the deferred-delete list.
    if (mAnimation)
        mAnimation->mComicMenu = nullptr;
}

// Safe to call twice: the first call nulls mAnimation and releases the follow-up, so a second has
// nothing to show. If the screen is destroyed without Finish, mFollowUp deletes the unused menu.
void ComicMenu::Finish() {
    if (mAnimation) {
        mAnimation->mComicMenu = nullptr;
        mAnimation = nullptr;
    }
    Menu::RemoveFromParent();
    if (mFollowUp)
        ShowMenu(mFollowUp.release());
}

void ComicMenu::NextPage() {
    if (mAnimation && mAnimation->GetWaitState() == AnimatorWaitState::HostWait)
        mAnimation->Step(true);
}

void ComicMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    if (id == mSkipButton->mId) {
        Finish();
    } else if (id == mNextButton->mId) {
        // Disabled before the step, because the step may reach another "next" that enables the
        // button again; the other order would leave it dead.
        mNextButton->SetDisabled(true);
        NextPage();
    }
}

} // namespace larkmead
