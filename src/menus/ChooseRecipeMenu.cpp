/*
 * Shows one country's recipes as links on the left and the selected dish with its score on the
 * right. The constructor makes one link per recipe, lays the column out and selects a first dish;
 * entering a link with the mouse selects another, and Draw reads only what SelectRecipe stored.
 * Links are kept in recipe order, so a position in mLinks doubles as the recipe index for hovering
 * and clicking. When the screen is added to its manager it may put an introduction in front of
 * itself, once per country and player.
 */
#include "menus/ChooseRecipeMenu.h"

#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/GradeStars.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/ChefMenu.h"
#include "menus/ComicMenu.h"
#include "menus/ExamMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MapMenu.h"
#include "menus/MenuProgress.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/DynamicWidget.h"
#include "widgets/HyperlinkWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kLinkX = 200;
constexpr int kLinkWidth = 180;
constexpr int kStarsGap = 10;

} // namespace

Image* GetCountryMenuImage(int countryIndex) {
    if (countryIndex < 0 || countryIndex >= int(CountryList.size()))
        return nullptr;
    return GetRequiredImage(CountryList[countryIndex].displayName + L"Menu");
}

int GetCountryMenuMusic(int countryIndex) {
    if (countryIndex < 0 || countryIndex >= int(CountryList.size()))
        return kNoMusic;
    return CountryList[countryIndex].menuMusic;
}

// The link is created at y 0 and the stars get no place yet, so LayOutDishLinks has to run before
// the list is shown. A grade of 0 leaves stars null, which the layout allows for.
DishLink AddDishLink(Menu& screen, const Recipe& dish, int grade) {
    DishLink entry;
    if (grade > 0) {
        entry.stars = MakeGradeStars(grade, L"_small");
        screen.AddWidget(entry.stars);
    }
    entry.link = new HyperlinkWidget(&screen);
    entry.link->mLabel = GetLocalizedTitle(dish.id);
    entry.link->SetFont(GetRequiredFont(L"recipe"));
    entry.link->mJustification = kJustifyLeft;
    entry.link->FitToLabel(kLinkX, 0, kLinkWidth);
    screen.AddWidget(entry.link);
    return entry;
}

// Three links of height 40 from y 150 with 361 free leave 241 for gaps: 241 / 3 = 80, then 161 / 2
// = 80, then 81. The links land at 150, 270 and 390. Dividing what is left by the links still to
// come hands out the rounding remainder without losing a pixel.
void LayOutDishLinks(const std::vector<DishLink>& entries, int y, int freeHeight) {
    if (entries.empty())
        return;
    for (const DishLink& entry : entries)
        freeHeight -= entry.link->mHeight;
    // Past the free height the links follow each other without gaps; the screen shows what fits.
    freeHeight = std::max(freeHeight, 0);
    // The last link's font sets the base line for all rows, so the links are expected to share one
    // font. With an ascent of 18 the line is 20 below a link's top, and stars 16 high start 4
    // below it.
    Font* font = entries.back().link->GetFont();
    const int ascent = (font ? font->GetAscent() : 0) + 2;
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        const DishLink& entry = entries[i];
        entry.link->Move(kLinkX, y);
        const int gap = freeHeight / (count - i);
        freeHeight -= gap;
        if (entry.stars)
            entry.stars->Move(kLinkX - entry.stars->mWidth - kStarsGap, y + ascent - entry.stars->mHeight);
        y += gap + entry.link->mHeight;
    }
}

// The plate comes first so that the dish picture lands on top of it, and either may be null. An
// image 200 wide and 120 high is drawn at 505, 390.
void DrawDishPictures(Graphics* g, Image* plate, const RecipeProgress* progress) {
    for (Image* image : {plate, progress ? progress->picture.get() : nullptr}) {
        if (image)
            g->DrawImage(image, 605 - image->GetWidth() / 2, 510 - image->GetHeight());
    }
}

ChooseRecipeMenu::ChooseRecipeMenu(int categoryIndex, int selectedRecipe)
    : Menu(GetCountryMenuImage(categoryIndex)), mCategoryIndex(categoryIndex),
      mListCenter(GetIntConstant(L"listing_center")) {
    mBackButton = AddButton(680, 515, L"Back");
    mExamsButton = AddButton(530, 515, L"Exams");
    gGameApp->PlayMusicTrack(GetCountryMenuMusic(categoryIndex));

    const Category& category = GetCategory(categoryIndex);
    mTitleKey = category.name;
    CategoryProgress& progress = GetCategoryProgress(category.name);
    for (const Recipe& recipe : category.recipes)
        mLinks.push_back(AddDishLink(*this, recipe, progress.recipes[recipe.id].grade));
    // The column covers y 150 to 510 and so ends just above the buttons placed at 515.
    LayOutDishLinks(mLinks, 150, 360);
    SelectRecipe(selectedRecipe);
}

// Plate, title and progress change together, so Draw never mixes two dishes. An index out of range
// is still stored in mSelectedIndex, while the other three are emptied.
void ChooseRecipeMenu::SelectRecipe(int index) {
    const Category& category = GetCategory(mCategoryIndex);
    mSelectedIndex = index;
    MarkDirty();
    if (index < 0 || index >= int(category.recipes.size())) {
        mSelectedPlate = nullptr;
        mSelectedTitle.clear();
        mSelectedProgress = nullptr;
        return;
    }
    const Recipe& recipe = category.recipes[index];
    mSelectedPlate = recipe.plateImage;
    mSelectedTitle = GetLocalizedTitle(recipe.id);
    // This points into the player's progress instead of copying it, so the record must stay in
    // place for as long as this screen can draw.
    mSelectedProgress = &GetCategoryProgress(category.name).recipes[recipe.id];
}

void ChooseRecipeMenu::OnButtonMouseEnter(int id) {
    Menu::OnButtonMouseEnter(id);
    for (int i = 0; i < int(mLinks.size()); ++i) {
        if (mLinks[i].link->mId == id)
            SelectRecipe(i);
    }
}

void ChooseRecipeMenu::Draw(Graphics* g) {
    Menu::Draw(g);
    DrawDishPictures(g, mSelectedPlate, mSelectedProgress);
    g->SetColor(Color(255, 255, 255));
    g->SetFont(GetRequiredFont(L"large"));
    g->WriteText(GetLocalizedString(mTitleKey), mListCenter, 110);
    g->SetFont(GetRequiredFont(L"medium_dark"));
    g->WriteWrappedText({460, 100, 290, 100}, mSelectedTitle, Graphics::kFontLineSpacing, kJustifyCentre);
    // Without a selection the line reads "0/0".
    const int score = mSelectedProgress ? mSelectedProgress->score : 0;
    const int maxScore = mSelectedProgress ? mSelectedProgress->maxScore : 0;
    g->WriteText(text::Format(L"%d/%d", score, maxScore), 605, 160);
}

// The country is marked as introduced before the menu is returned, so a second call gives null.
// The caller must therefore show the result, or the player never sees it. A country that is still
// locked is not marked and gets its introduction on a later visit.
Menu* ChooseRecipeMenu::ShowIntroIfFirstVisit(int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= int(CountryList.size()))
        return nullptr;
    const Country& country = CountryList[categoryIndex];
    CategoryProgress& progress = GetCategoryProgress(GetCategory(categoryIndex).name);
    if (!progress.recipeUnlocked || progress.recipeIntroduced)
        return nullptr;
    progress.recipeIntroduced = true;
    return new IntroCategoryMenu(&country.chef, GetCategory(categoryIndex).name, false);
}

// This runs each time the screen is added, and the recipeIntroduced flag is what keeps the
// introduction from repeating.
void ChooseRecipeMenu::AddedToManager(WidgetManager* manager) {
    Menu::AddedToManager(manager);
    Menu* intro = ShowIntroIfFirstVisit(mCategoryIndex);
    if (!intro)
        return;
    // The very first visit of all starts with the story comic; the chef speaks after it.
    if (mCategoryIndex == 0)
        ShowMenu(new ComicMenu(L"comic_intro", intro));
    else
        ShowMenu(intro);
}

void ChooseRecipeMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    if (id == mBackButton->mId) {
        ShowMenu(new MapMenu(false));
    } else if (id == mExamsButton->mId) {
        ShowMenu(new ExamMenu(mCategoryIndex, 0));
    } else {
        const auto entry =
            std::ranges::find_if(mLinks, [&](const DishLink& link) { return link.link->mId == id; });
        if (entry == mLinks.end())
            return;
        // The distance from the start of mLinks is the recipe's index in its category.
        ShowMenu(new RecipeIntroMenu(mCategoryIndex, int(entry - mLinks.begin()), false));
    }
    RemoveFromParent();
}

} // namespace larkmead
