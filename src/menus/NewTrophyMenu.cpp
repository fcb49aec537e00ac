/*
 * Builds the trophy notice and registers the functions through which a recipe run opens its
 * follow-up screens. RegisterRoadScreens has to run before those screens are wanted, because the
 * score screen skips functions that are not set.
 */
#include "menus/NewTrophyMenu.h"

#include "app/GameApp.h"
#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "menus/AwardsMenu.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/ExamMenu.h"
#include "menus/MapMenu.h"
#include "platform/text/Format.h"
#include "widgets/PassiveWidget.h"

namespace larkmead {

namespace {

// Level 2 of "stars" reads the text "new_trophy_stars_2" and puts the third threshold in place of
// "[points]". A level outside the table gives 0 points.
std::wstring MakeNoticeText(const std::wstring& trophyName, int level) {
    const int points =
        level >= 0 && level < int(TrophyScoreThresholds.size()) ? TrophyScoreThresholds[level] : 0;
    return ReplaceAll(GetLocalizedString(text::Format(L"new_trophy_%s_%d", trophyName, level)), L"[points]",
                      text::Format(L"%d", points));
}

} // namespace

NewTrophyMenu::NewTrophyMenu(const std::wstring& trophyName, int level, RecipeRun* run, bool slideIn,
                             bool slideOut)
    : ChefMessageMenu(MakeNoticeText(trophyName, level), run, nullptr, slideIn, slideOut) {
    // With a margin of 40 the trophy sits at 65, and a trophy 100 high moves the message to 165.
    // The trophy must be made between the two additions.
    mTopMargin += 25;
    mTrophy = new Trophy(mPanel->mX + mPanel->mWidth / 2, mTopMargin, trophyName, level);
    AddWidget(mTrophy);
    // The message is laid out below the trophy.
    mTopMargin += mTrophy->mHeight;
    gGameApp->PlaySoundByName(L"happyfanfare");
}

void RegisterRoadScreens() {
    TheRunScreens.newTrophy = [](const std::wstring& trophyName, int level, RecipeRun* run, bool slideIn,
                                 bool slideOut) -> Menu* {
        return new NewTrophyMenu(trophyName, level, run, slideIn, slideOut);
    };
    TheRunScreens.map = [](bool reveal) -> Menu* { return new MapMenu(reveal); };
    TheRunScreens.recipeList = [](int categoryIndex, int recipeIndex) -> Menu* {
        return new ChooseRecipeMenu(categoryIndex, recipeIndex);
    };
    TheRunScreens.examList = [](int categoryIndex, int examIndex) -> Menu* {
        return new ExamMenu(categoryIndex, examIndex);
    };
}

} // namespace larkmead
