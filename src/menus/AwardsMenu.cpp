/*
 * Turns the shown player's award levels into trophies with two captions each, sorts them by height
 * and adds them to the screen as widgets. A trophy under the mouse hands its captions back through
 * SetCaption, and Draw writes them below the shelf. A trophy built without a screen glides in
 * instead and has no hover effect. Both kinds take image, place and sparkle points from
 * TrophyInfoMap and get their sparkles in an update once they stand still.
 */
#include "menus/AwardsMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/CreditsMenu.h"
#include "menus/MenuProgress.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/Sparkle.h"

#include <algorithm>

namespace larkmead {

namespace {

Image* GetTrophyImage(const std::wstring& name) {
    const auto info = TrophyInfoMap.find(name);
    if (info == TrophyInfoMap.end() || !info->second.image) {
        os::LogWarningOnce("The trophy \"" + text::ToUtf8(name) + "\" has no entry in game.xml or no image");
        return nullptr;
    }
    return info->second.image;
}

// Level 2 of the award "trophy" gives "trophy_trophy_2", the key of both its title and its text.
std::wstring MakeTrophyKey(const std::wstring& name, int level) {
    return text::Format(L"trophy_%s_%d", name, level);
}

} // namespace

Trophy::Trophy(const std::wstring& name, int level, const std::wstring& caption1,
               const std::wstring& caption2, AwardsMenu* awardsMenu)
    : DynamicWidget(0, 0, GetTrophyImage(name), 1.0), mName(name), mCaption1(caption1), mCaption2(caption2),
      mNormalImage(mImage), mAwardsMenu(awardsMenu) {
    mMouseVisible = true;
    mPassMouseToParent = false;
    SetFrame(level);
    if (mNormalImage) {
        // The brightening is done on a copy owned by this trophy, so the image in TrophyInfoMap
        // keeps its colours.
        mBrightImage.reset(gGameApp->CopyImage(mNormalImage));
        gGameApp->AdjustImageColours(mBrightImage.get(), 0, 0, 1, 0, 1.2, 0, 1);
    }
    if (const auto info = TrophyInfoMap.find(name); info != TrophyInfoMap.end())
        MoveTo(info->second.x, info->second.y);
}

// mAwardsMenu stays null here, which makes both mouse handlers return early, and no bright copy is
// made.
Trophy::Trophy(int centerX, int y, const std::wstring& name, int level)
    : DynamicWidget(0, 0, GetTrophyImage(name), 1.0), mName(name), mNormalImage(mImage) {
    SetFrame(level);
    // The first move puts the top edge on the screen's lower border, out of sight; the last one
    // then glides up from there to y.
    MoveTo(centerX - mWidth / 2, GetScreenRect().height);
    RotateBy(1440, 10);
    MoveTo(centerX - mWidth / 2, y, 0, 0, false, -1);
}

Trophy::~Trophy() {
    // The bright copy goes with the trophy; the widget must not draw it afterwards.
    mImage = mNormalImage;
}

// The share runs from half the points at frame 0 to all of them at the last frame. With 4 columns
// and 10 points, frame 0 gives 3 * 10 / 6 = 5, frame 1 gives 6 and frame 3 gives 10. A single
// column would divide by zero, so it gets all points.
int Trophy::CountSparkles(int frame, int columns, int points) {
    if (columns <= 1)
        return points;
    return (frame + columns - 1) * points / (2 * columns - 2);
}

void Trophy::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    if (!mSparklesAdded && !IsMoving())
        AddSparkles();
}

void Trophy::AddSparkles() {
    // Set before the checks, so that a trophy without sparkle sets is not looked up again on each
    // update.
    mSparklesAdded = true;
    const auto info = TrophyInfoMap.find(mName);
    if (info == TrophyInfoMap.end() || info->second.sparkleSets.empty() || !mNormalImage)
        return;
    const auto& sets = info->second.sparkleSets;
    // Taken as a copy because the shuffle below would otherwise reorder the shared table. A frame
    // past the last set uses the last set.
    std::vector<SparklePoint> points = sets[std::clamp(GetFrame(), 0, int(sets.size()) - 1)];
    Shuffle(points);
    const int count = CountSparkles(GetFrame(), mNormalImage->GetColumns(), int(points.size()));
    for (int i = 0; i < count && i < int(points.size()); ++i)
        AddWidget(new Sparkle(points[i].x, points[i].y));
}

void Trophy::OnMouseEnter() {
    DynamicWidget::OnMouseEnter();
    if (!mAwardsMenu)
        return;
    mAwardsMenu->SetCaption(mCaption1, mCaption2);
    if (mBrightImage)
        mImage = mBrightImage.get();
    MarkDirty();
}

void Trophy::OnMouseLeave() {
    DynamicWidget::OnMouseLeave();
    if (!mAwardsMenu)
        return;
    // The captions are left alone, so the last trophy pointed at stays described until another is
    // entered.
    mImage = mNormalImage;
    MarkDirty();
}

AwardsMenu::AwardsMenu() : Menu(GetRequiredImage(L"trophyscreen")) {
    mShowThroughTransition = true;
    mBackButton = AddButton(89, 509, L"Back");
    mCreditsButton = AddButton(715, mBackButton->mY, L"Credits");
    gGameApp->PlayMusicTrack(GetMusicConstant(L"awards_music"));

    ProfileState& state = GetShownProgress();
    for (const AwardLevel& award : CollectAwardLevels(state)) {
        // A negative level means there is no trophy to show for this award.
        if (award.level < 0)
            continue;
        if (award.name == L"clock") {
            const PlayTime& time = state.playTime;
            AddTrophy(award.name, 0, GetLocalizedTitle(L"trophy_clock"),
                      text::Format(GetLocalizedText(L"trophy_clock"), time.hours, time.minutes));
        } else if (award.name == L"trophy") {
            const std::wstring key = MakeTrophyKey(award.name, award.level);
            AddTrophy(award.name, award.level, GetLocalizedTitle(key),
                      ReplaceAll(GetLocalizedText(key), L"[score]", text::Format(L"%d", state.score)));
        } else {
            const std::wstring key = MakeTrophyKey(award.name, award.level);
            AddTrophy(award.name, award.level, GetLocalizedTitle(key), GetLocalizedText(key));
        }
    }
    // Lower trophies are drawn over higher ones.
    std::ranges::stable_sort(mTrophies, {}, [](const Trophy* trophy) { return trophy->mY; });
    // The sort is stable, so trophies with the same mY keep the order of the award list.
    for (Trophy* trophy : mTrophies)
        AddWidget(trophy);
}

void AwardsMenu::AddTrophy(const std::wstring& name, int level, const std::wstring& caption1,
                           const std::wstring& caption2) {
    // An award without an image is dropped here, before a trophy is built around a null image.
    if (!GetTrophyImage(name))
        return;
    mTrophies.push_back(new Trophy(name, level, caption1, caption2, this));
}

void AwardsMenu::SetCaption(const std::wstring& line1, const std::wstring& line2) {
    mCaption1 = line1;
    mCaption2 = line2;
    MarkDirty();
}

void AwardsMenu::Draw(Graphics* g) {
    Menu::Draw(g);
    g->SetFont(GetRequiredFont(L"medium_light"));
    g->SetColor(Color(255, 255, 255));
    g->WriteText(mCaption1, mWidth / 2, 537);
    g->WriteText(mCaption2, mWidth / 2, 572);
}

// Both buttons bring up the next screen first and then fall through to the removal; another id
// returns early and leaves the shelf open.
void AwardsMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    if (id == mBackButton->mId)
        gGameApp->mBoard->ShowMainMenu();
    else if (id == mCreditsButton->mId)
        ShowMenu(new CreditsMenu);
    else
        return;
    RemoveFromParent();
}

} // namespace larkmead
