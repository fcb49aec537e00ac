/*
 * Checks what the main menu builds from its script: buttons with actions, tooltips that are
 * animations of their own, and a miniature of the trophy shelf. Where progress matters, a test
 * sets it before OpenMenu, which defines the scripts and then opens the menu. The helpers find the
 * resulting widgets by searching the menu's children. The menu is held by a weak reference, so a
 * test can see when it has closed.
 */
#include "menus/MainMenu.h"

#include "anim/AnimationWidget.h"
#include "menus/AwardsMenu.h"
#include "menus/RoadFixture.h"

namespace larkmead::test {
namespace {

class MainMenuTest : public RoadTest {
protected:
    MainMenuTest() {
        // The width of 100 matters: it is the label's wrap width for a button whose command gives
        // none.
        AddSolidImage(L"BigUp", 100, 40);
        AddSolidImage(L"tip_image", 10, 10, kBluePixel);
    }

    /// The menu's script is the commands; "tip_a" parks, "tip_short" ends by itself.
    MainMenu& OpenMenu(const std::string& commands) {
        // Both tooltips give their image the id "tip", the one that "tooltip_done" fades out, so
        // the same closing script serves either of them.
        DefineScripts(
            "<animation name='main_menu'>" + commands +
            "</animation>"
            "<animation name='tip_a'><add id='tip' image='tip_image' x='500'/><persist/></animation>"
            "<animation name='tip_short'><add id='tip' image='tip_image' x='500'/><pause "
            "time='5'/></animation>"
            "<animation name='tooltip_done'><fade-out id='tip' opacity='0' speed='0.5'/><wait/>"
            "</animation>"
            "<animation name='map'><pause time='1'/></animation>");
        mMenu = Open(new MainMenu);
        return *mMenu;
    }

    // Goes from the action to the control's id and from there to the child with that id. The
    // result is null if no control with the action has a child, or if the child is not a button.
    ButtonWidget* ButtonWithAction(const std::wstring& action) {
        for (const auto& [id, control] : mMenu->GetControls()) {
            if (control.action == action) {
                for (Widget* child : mMenu->GetChildren())
                    if (child->mId == id)
                        return dynamic_cast<ButtonWidget*>(child);
            }
        }
        return nullptr;
    }

    // Picks the dynamic children whose image has columns, leaving out the tooltip's picture, which
    // would otherwise count as a trophy. They come in the order of the menu's children, and the
    // tests below rely on that order.
    std::vector<DynamicWidget*> MiniatureTrophies() {
        std::vector<DynamicWidget*> trophies;
        for (Widget* child : mMenu->GetChildren()) {
            auto* trophy = dynamic_cast<DynamicWidget*>(child);
            if (trophy && trophy->mImage && trophy->mImage->GetColumns() >= 1 &&
                trophy->mImage != LookupImage(L"tip_image"))
                trophies.push_back(trophy);
        }
        return trophies;
    }

    WeakRef<MainMenu> mMenu;
};

// Covers a known action with a tooltip and a width, an unknown action with a tooltip that ends by
// itself, and a button with neither tooltip nor width.
const std::string kTwoButtons =
    "<button type='Big' text='a' action='awards' tooltip='tip_a' x='100' y='100' width='80' font='large'/>"
    "<button type='Big' text='b' action='nothing-known' tooltip='tip_short' x='100' y='200'/>"
    "<button type='Big' text='c' action='quit' x='100' y='300'/>";

TEST_F(MainMenuTest, ButtonsCarryTheirActionsAndTooltips) {
    OpenMenu(kTwoButtons);
    ButtonWidget* awards = ButtonWithAction(L"awards");
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(awards->mX, 100);
    EXPECT_EQ(awards->mY, 100);
    EXPECT_EQ(awards->mLabelWrapWidth, 80);
    EXPECT_FALSE(awards->mHitByRectangle);
    EXPECT_EQ(ButtonWithAction(L"quit")->mLabelWrapWidth, 100) << "the button's width";

    ClickOn(ButtonWithAction(L"nothing-known"));
    EXPECT_TRUE(mMenu) << "an unknown action does nothing";
    ClickOn(awards);
    Tick();
    EXPECT_FALSE(mMenu);
    EXPECT_NE(Find<AwardsMenu>(), nullptr);
}

TEST_F(MainMenuTest, TooltipsFollowTheMouseAndPlayOut) {
    OpenMenu(kTwoButtons);
    MoveOver(ButtonWithAction(L"awards"));
    Tick();
    WeakRef<AnimationWidget> first = mMenu->GetTooltip();
    ASSERT_TRUE(first);

    // Straight onto the next button: the first plays "tooltip_done" and goes, the second starts.
    MoveOver(ButtonWithAction(L"nothing-known"));
    // No update has run since the mouse moved: the menu points to the new tooltip at once, while
    // the old one is left to play out.
    WeakRef<AnimationWidget> second = mMenu->GetTooltip();
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get());
    Tick(5);
    EXPECT_FALSE(first);

    // The second ends by itself while the mouse is still there; leaving must not touch it.
    Tick(10);
    // "tip_short" has only a pause of 5 to get through, so it is over by now although the mouse
    // has not moved.
    EXPECT_FALSE(second);
    EXPECT_EQ(mMenu->GetTooltip(), nullptr);
    MoveOver(ButtonWithAction(L"quit"));
    EXPECT_EQ(mMenu->GetTooltip(), nullptr) << "no tooltip of its own";

    MoveOver(ButtonWithAction(L"awards"));
    WeakRef<AnimationWidget> third = mMenu->GetTooltip();
    ASSERT_TRUE(third);
    MoveOver(ButtonWithAction(L"quit"));
    EXPECT_EQ(mMenu->GetTooltip(), nullptr);
    EXPECT_TRUE(third) << "a button without a tooltip leaves the one playing out alone";
    Tick(5);
    EXPECT_FALSE(third);
}

TEST_F(MainMenuTest, MiniatureOfTheWholeScreenIsTheShelfItself) {
    Progress().categories[L"north"].recipeGrade = 10;
    Progress().categories[L"south"].recipeGrade = 6;
    Progress().score = 1000;
    // The area spans the full 800 by 600, so places and scale must come out as they are on the
    // shelf.
    OpenMenu("<add-trophies x1='0' x2='800' y1='0' y2='0' y3='600' y4='600'/>");
    std::vector<std::tuple<int, int, int, double>> shown;
    for (DynamicWidget* trophy : MiniatureTrophies())
        shown.emplace_back(trophy->mX, trophy->mY, trophy->GetFrame(), trophy->GetScaleX());
    // Sorted by y, then x: clock (600, 50), anchor, shell, then trophy; stars and final have no level.
    EXPECT_THAT(shown, testing::ElementsAre(std::tuple(600, 50, 0, 1.0), std::tuple(100, 100, 3, 1.0),
                                            std::tuple(300, 100, 1, 1.0), std::tuple(500, 300, 0, 1.0)));
}

TEST_F(MainMenuTest, MiniatureSqueezesTheShelfIntoItsArea) {
    Progress().categories[L"north"].recipeGrade = 4;
    // The area is 400 by 300, half the screen each way. The centre lands at x 400 + 125 / 2 =
    // 462.5 and y 100 + 130 / 2 = 165. Position is still counted from the unscaled image's corner,
    // 25 and 30 away from the centre, which gives 437.5, cut to 437, and 135.
    OpenMenu("<add-trophies x1='400' x2='800' y1='100' y2='100' y3='400' y4='400'/>");
    const std::vector<DynamicWidget*> trophies = MiniatureTrophies();
    // The clock comes first, as it stands higher on the shelf, so the anchor is at index 1.
    ASSERT_EQ(trophies.size(), 2u);
    // The anchor's centre (125, 130) of 800 by 600 lands at (462.5, 165) at half size.
    EXPECT_EQ(trophies[1]->mX, 437);
    EXPECT_EQ(trophies[1]->mY, 135);
    EXPECT_DOUBLE_EQ(trophies[1]->GetScaleX(), 0.5);
}

// Without any grade or score the clock is still there, which is why the other miniature tests
// count one trophy more than the progress they set.
TEST_F(MainMenuTest, NewPlayerSeesOnlyTheClock) {
    OpenMenu("<add-trophies x1='0' x2='800' y1='0' y2='0' y3='600' y4='600'/>");
    const std::vector<DynamicWidget*> trophies = MiniatureTrophies();
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_EQ(trophies[0]->mImage, LookupImage(L"trophy_clock"));
}

} // namespace
} // namespace larkmead::test
