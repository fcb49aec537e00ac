#pragma once

#include "widgets/Menu.h"

#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;
class HyperlinkWidget;
struct Recipe;
struct RecipeProgress;

/// One entry of a recipe or exam list: its link and the player's grade stars beside it (null without a
/// grade).
struct DishLink {
    HyperlinkWidget* link = nullptr;
    DynamicWidget* stars = nullptr;
    bool isSkillTest = false;
};

/// Makes the link (and the stars, for a grade above 0) of one dish and adds them to the screen.
DishLink AddDishLink(Menu& screen, const Recipe& dish, int grade);

/// Stacks the links at x 200 from y on, spreading the free height left under them as equal gaps (the
/// remainder going to the last ones), each row of stars on its link's base line to the left of it. Links
/// taller together than the free height follow each other without gaps.
void LayOutDishLinks(const std::vector<DishLink>& entries, int y, int freeHeight);

/// Draws a dish's plate and picture centred on x 605, standing on y 510.
void DrawDishPictures(Graphics* g, Image* plate, const RecipeProgress* progress);

/// A country's restaurant: its recipes, each with the player's grade, and the one under the mouse with
/// its best score and picture.
class ChooseRecipeMenu : public Menu {
public:
    ChooseRecipeMenu(int categoryIndex, int selectedRecipe);

    /// Shows that recipe on the right; an index the category does not have shows none.
    void SelectRecipe(int index);
    /// On the player's first visit to an open country, the chef's introduction to it; null otherwise.
    Menu* ShowIntroIfFirstVisit(int categoryIndex);

    void Draw(Graphics* g) override;
    void AddedToManager(WidgetManager* manager) override;
    void OnButtonClick(int id) override;
    void OnButtonMouseEnter(int id) override;

    const std::vector<DishLink>& GetLinks() const { return mLinks; }
    int GetSelectedIndex() const { return mSelectedIndex; }
    const std::wstring& GetSelectedTitle() const { return mSelectedTitle; }
    const RecipeProgress* GetSelectedProgress() const { return mSelectedProgress; }
    ButtonWidget* GetBackButton() const { return mBackButton; }
    ButtonWidget* GetExamsButton() const { return mExamsButton; }

private:
    int mCategoryIndex;
    std::wstring mTitleKey;
    int mListCenter;
    std::vector<DishLink> mLinks;
    ButtonWidget* mBackButton;
    ButtonWidget* mExamsButton;
    int mSelectedIndex = -1;
    std::wstring mSelectedTitle;
    RecipeProgress* mSelectedProgress = nullptr;
    Image* mSelectedPlate = nullptr;
};

/// The background of a country's lists: its display name + "Menu".
Image* GetCountryMenuImage(int countryIndex);
/// Its menu music; none for an index no country has.
int GetCountryMenuMusic(int countryIndex);

} // namespace larkmead
