/*
 * Runs the "main_menu" script and carries out its own commands, which add buttons, the link to the
 * player selection and the shelf of trophies. Buttons and link are entered in mControls under
 * their widget id, with an action name and a tooltip script. Clicks and mouse movements look the
 * id up there; DoAction turns the name into the menu to open. The tooltip on show is tracked in
 * mTooltip, which entering, leaving and the end of an animation keep up to date.
 */
#include "menus/MainMenu.h"

#include "anim/AnimationWidget.h"
#include "app/Board.h"
#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/AwardsMenu.h"
#include "menus/MenuProgress.h"
#include "menus/OptionsMenu.h"
#include "menus/PlayerSelectMenu.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/DynamicWidget.h"
#include "widgets/HyperlinkWidget.h"

#include <algorithm>

namespace larkmead {

namespace {

// Optional script attributes, shared by buttons and the player link; a state without its attribute
// gets no font of its own here.
constexpr std::pair<const wchar_t*, int> kStateFontAttributes[] = {
    {L"font-over", ButtonWidget::kStateOver},
    {L"font-down", ButtonWidget::kStateDown},
    {L"font-disabled", ButtonWidget::kStateDisabled},
};

} // namespace

MainMenu::MainMenu() : InterpreterMenu(L"main_menu") {
    mShowThroughTransition = true;
    SetPauseWhenInactive(false);
    gGameApp->PlayMusicTrack(GetMusicConstant(L"main_menu_music"));
}

void MainMenu::UpdateSelf() {
    InterpreterMenu::UpdateSelf();
    // Counts only updates during which the menu has the focus. A countdown of 3 shows the notice
    // on the third such update; at 0 it stays there, so the notice is not asked for again.
    if (mHasFocus && mNoticeCountdown > 0 && --mNoticeCountdown == 0)
        gGameApp->ShowCursorNoticeOnce();
}

bool MainMenu::HandleCustomCommand(std::wstring& tag) {
    if (tag == L"button")
        AddScriptButton();
    else if (tag == L"player-select-link")
        AddPlayerSelectLink();
    else if (tag == L"add-trophies")
        AddTrophies();
    else
        return false;
    // The result is false for known and unknown commands alike; only the emptied tag shows that a
    // command was dealt with here.
    tag.clear();
    return false;
}

void MainMenu::AddScriptButton() {
    auto* button = new ButtonWidget(0, 0, GetAttribute(L"type"), GetAttribute(L"text"), true);
    button->Move(GetIntAttribute(L"x"), GetIntAttribute(L"y"));
    button->SetFont(GetFontAttribute(L"font"));
    for (const auto& [attribute, state] : kStateFontAttributes) {
        if (HasAttribute(attribute))
            button->SetStateFont(GetFontAttribute(attribute), state);
    }
    button->mLabelWrapWidth = GetIntAttributeOr(L"width", button->mWidth);
    // The shape of its picture takes the mouse; without one, so that it can still be pressed, its rectangle.
    button->mHitByRectangle = !button->mUpImage && !button->mOverImage && !button->mDownImage;
    mControls[button->mId] = {button->mId, GetAttribute(L"action"), GetAttribute(L"tooltip")};
    AddWidget(button);
}

void MainMenu::AddPlayerSelectLink() {
    auto* link = new HyperlinkWidget(this);
    link->SetFont(GetFontAttribute(L"font"));
    for (const auto& [attribute, state] : kStateFontAttributes) {
        if (HasAttribute(attribute))
            link->SetStateFont(GetFontAttribute(attribute), state);
    }
    link->mNormalColor = link->mOverColor = Color(255, 255, 255, 255);
    link->mLabel = GetLocalizedString(GetAttribute(L"text"));
    link->FitToLabel(GetIntAttribute(L"x"), GetIntAttribute(L"y"), GetIntAttribute(L"width"));
    // The action is fixed rather than read from the script, and the empty tooltip makes
    // OnButtonMouseEnter pass over the link.
    mControls[link->mId] = {link->mId, L"player-select-link", L""};
    AddWidget(link);
}

// The shelf of the awards screen, squeezed into the four-sided area of a shelf in the scene: its left edge
// at x1 from y1 down to y3, its right edge at x2 from y2 down to y4.
void MainMenu::AddTrophies() {
    const double x1 = GetIntAttribute(L"x1"), x2 = GetIntAttribute(L"x2");
    const double y1 = GetIntAttribute(L"y1"), y2 = GetIntAttribute(L"y2");
    const double y3 = GetIntAttribute(L"y3"), y4 = GetIntAttribute(L"y4");
    // The sizes are divisors below, so a menu without a size falls back to 800 by 600.
    const double screenWidth = mWidth > 0 ? mWidth : 800;
    const double screenHeight = mHeight > 0 ? mHeight : 600;

    struct ShelfEntry {
        AwardLevel award;
        Image* image;
        int x, y;
        double scale;
    };
    std::vector<ShelfEntry> entries;
    for (const AwardLevel& award : CollectAwardLevels(GetShownProgress())) {
        const auto info = TrophyInfoMap.find(award.name);
        Image* image = LookupImage(L"trophy_" + award.name);
        if (info == TrophyInfoMap.end() || !image) {
            os::LogWarningOnce("The trophy \"" + text::ToUtf8(award.name) +
                               "\" has no entry in game.xml or no image");
            continue;
        }
        const double w = image->GetFrameWidth(), h = image->GetFrameHeight();
        const double centerX = info->second.x + w / 2;
        // q tells how far across the screen the trophy's centre lies, and the shelf's top and
        // height are blended between its left and right edges by it. With a centre of 200 on a
        // width of 800, q is 0.25; for y1 = 100, y2 = 120, y3 = 400 and y4 = 300 the top is 105,
        // the height 270 and, on a screen 600 high, the scale 0.45.
        const double q = centerX / screenWidth;
        const double top = q * y2 + (1 - q) * y1;
        const double height = q * (y4 - y2) + (1 - q) * (y3 - y1);
        const double scale = height / screenHeight;
        // Maps the centre of the picture and then takes off half its unscaled size, as the widget
        // gets its scale separately. With the numbers above, x1 = 100 and x2 = 500 keep a centre
        // of 200 at 200, so a picture 40 wide gets x = 180. A centre 300 down lands at 300 * 0.45
        // + 105 = 240, so one 60 high gets y = 210.
        const int x = static_cast<int>((x2 - x1) / screenWidth * centerX + x1 - w / 2);
        const int y = static_cast<int>((info->second.y + h / 2) * scale + top - h / 2);
        entries.push_back({award, image, x, y, scale});
    }
    // Trophies are added from top to bottom and, at equal height, from left to right; those at the
    // same spot keep the order in which they were collected.
    std::ranges::stable_sort(
        entries, [](const ShelfEntry& a, const ShelfEntry& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (const ShelfEntry& entry : entries) {
        // A negative level means there is no trophy to show; any other level is used directly as
        // the frame of the picture.
        if (entry.award.level < 0)
            continue;
        auto* trophy = new DynamicWidget(entry.x, entry.y, entry.image, 1.0);
        trophy->SetFrame(entry.award.level);
        trophy->MultiplyScale(entry.scale, entry.scale);
        trophy->mMouseVisible = false;
        AddWidget(trophy);
    }
}

void MainMenu::OnButtonClick(int id) {
    InterpreterMenu::OnButtonClick(id);
    if (auto control = mControls.find(id); control != mControls.end())
        DoAction(control->second.action);
}

// Player selection, map and awards replace the main menu, while options and quit open with it
// still in place. An unknown name does nothing.
void MainMenu::DoAction(const std::wstring& action) {
    if (action == L"player-select-link") {
        ShowMenu(new PlayerSelectMenu);
        RemoveFromParent();
    } else if (action == L"play") {
        gGameApp->mBoard->ShowMapMenu();
        RemoveFromParent();
    } else if (action == L"awards") {
        ShowMenu(new AwardsMenu);
        RemoveFromParent();
    } else if (action == L"options") {
        ShowMenu(new OptionsMenu(false));
    } else if (action == L"quit") {
        ShowMenu(new ConfirmQuitMenu);
    }
}

void MainMenu::OnButtonMouseEnter(int id) {
    InterpreterMenu::OnButtonMouseEnter(id);
    const auto control = mControls.find(id);
    // Nothing moves while the game is paused for the lost focus.
    if (control == mControls.end() || control->second.tooltip.empty() || gGameApp->IsFocusPaused())
        return;
    // Entering another control drops the old tooltip at once, without its closing part, so that
    // two never compete for mTooltip.
    if (AnimationWidget* shown = mTooltip)
        shown->RemoveFromParent();
    auto* tooltip = new AnimationWidget(control->second.tooltip, 0, 0);
    mTooltip = tooltip;
    AddWidget(tooltip);
}

void MainMenu::OnButtonMouseLeave(int id) {
    InterpreterMenu::OnButtonMouseLeave(id);
    if (AnimationWidget* shown = mTooltip) {
        // Let go before the closing part starts: the tooltip plays to its end by itself, and a
        // control entered meanwhile does not cut it off.
        mTooltip = nullptr;
        shown->StartByName(L"tooltip_done");
    }
}

void MainMenu::OnAnimationFinished(int widgetId) {
    // A tooltip whose script ends by itself is gone; the next enter or leave must not touch it.
    if (AnimationWidget* shown = mTooltip; shown && shown->mId == widgetId)
        mTooltip = nullptr;
    InterpreterMenu::OnAnimationFinished(widgetId);
}

} // namespace larkmead
