#pragma once

#include "anim/AnimationStats.h"
#include "app/MyBoard.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "widgets/SceneFixture.h"

#include <string>

namespace larkmead::test {

/// Two countries, "north" (two recipes, an exam and a skill test) and "south" (one recipe, no exams), the
/// trophies of the shelf, a selected player "Ann" and a board for the screens to go back through.
class RoadTest : public SceneTest {
protected:
    RoadTest() {
        for (const wchar_t* font :
             {L"", L"recipe", L"large", L"medium_dark", L"medium_light", L"small_light"})
            AddFont(font);
        for (const wchar_t* image : {L"NorthMenu", L"SouthMenu", L"trophyscreen"})
            AddSolidImage(image, 800, 600, kBluePixel);
        AddSolidImage(L"PlateUp", 100, 40);
        for (const wchar_t* star : {L"goodstar_small", L"goodhalfstar_small", L"badstar_small",
                                    L"badhalfstar_small", L"emptystar_small"})
            AddSolidImage(star, 16, 16);
        AddSolidImage(L"plate", 200, 100);
        AddSolidImage(L"trophy_sparkle", 8, 8);

        AddCountry(L"north", L"North", L"anchor");
        AddCountry(L"south", L"South", L"shell");
        Category& north = CategoryList[0];
        north.recipes = {MakeRecipe(L"soup"), MakeRecipe(L"stew")};
        north.recipes[0].plateImage = LookupImage(L"plate");
        Exam exam;
        exam.id = L"north_exam";
        Exam skill;
        skill.id = L"north_skill";
        skill.isSkillTest = true;
        north.exams = {exam, skill};
        CategoryList[1].recipes = {MakeRecipe(L"fish")};

        // Full-size shelf places: two in the top row, the rest lower down.
        AddTrophy(L"anchor", 4, 100, 100);
        AddTrophy(L"shell", 4, 300, 100);
        AddTrophy(L"stars", 4, 100, 300);
        AddTrophy(L"final", 4, 300, 300);
        AddTrophy(L"trophy", 3, 500, 300);
        AddTrophy(L"clock", 1, 600, 50);
        TrophyScoreThresholds = {1000, 5000, 10000};

        for (const wchar_t* label : {L"Back", L"Credits", L"Exams", L"Recipes"})
            LocalizationTable.Set(label, label);

        ProfileList.slots[0].name = L"Ann";
        SelectProfile(0);
        mApp.mBoard = &mBoard;
        // The first-run notice about the cursors would take the focus from the main menu.
        mApp.ShowCursorNoticeOnce();
        CloseScreens();
    }
    // The screens go before the tables they read, as they do when the game ends.
    ~RoadTest() override {
        CloseScreens();
        mApp.mBoard = nullptr;
    }

    void CloseScreens() {
        for (Menu* menu : std::list<Menu*>(mApp.mOpenMenus))
            menu->RemoveFromParent();
        mApp.ProcessDeferredDeletions();
    }

    static ProfileState& Progress() { return *GetCurrentProfileState(); }

    static void AddCountry(const std::wstring& name, const std::wstring& displayName,
                           const std::wstring& trophy) {
        Country country;
        country.name = name;
        country.index = int(CountryList.size());
        country.displayName = displayName;
        country.trophyName = trophy;
        CountryIndexMap[name] = country.index;
        CountryList.push_back(country);
        CategoryList.push_back({name, {}, {}});
    }

    static Recipe MakeRecipe(const std::wstring& id) {
        Recipe recipe;
        recipe.id = id;
        LocalizationTable.Set(id + L"_title", L"T:" + id);
        return recipe;
    }

    /// Each frame of its image is 50 by 60.
    static void AddTrophy(const std::wstring& name, int columns, int x, int y) {
        Image* image = AddSolidImage(L"trophy_" + name, 50 * columns, 60);
        image->SetColumns(columns);
        TrophyInfo& info = TrophyInfoMap[name];
        info = {name, image, x, y, {}};
        for (int column = 0; column < columns; ++column)
            info.sparkleSets.push_back({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    }

    static void DefineScripts(const std::string& scripts) {
        WriteData("animations.xml", "<animations>" + scripts + "</animations>");
        AnimationStats{LoadPass::Loading};
    }

    /// The open screen of that class that was shown last, or null.
    template <typename Screen>
    Screen* Find() {
        Screen* found = nullptr;
        for (Menu* menu : mApp.mOpenMenus) {
            if (auto* screen = dynamic_cast<Screen*>(menu))
                found = screen;
        }
        return found;
    }

    void MoveOver(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        MouseMove(mApp, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
    }

    void ClickOn(const Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const Point corner = widget->GetAbsolutePosition();
        Click(mApp, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        Tick();
    }

    MyBoard mBoard;
};

} // namespace larkmead::test
