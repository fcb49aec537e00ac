/*
 * Turns the cards of a step-card game into clicks and drags. Play loops until the game ends and
 * hands the card in turn to PlayCard, which runs updates until the moment to act, calls Act and
 * waits for the judgement. Act chooses the widget from the card's action and the kind of play.
 * Trouble on the way shows up as a test failure.
 */
#include "minigames/CardPlayers.h"

#include "cooking/DraggableWidget.h"
#include "cooking/StoveControls.h"
#include "minigames/heat/Stew.h"
#include "minigames/ingredients/Mix.h"
#include "render/Image.h"
#include "widgets/Slider.h"

namespace larkmead::test {

// True means that the game was of a kind played here, whatever the result; a null pointer fails
// both casts and gives false.
bool PlayStepCardsWell(AppBase& app, Minigame* minigame) {
    auto* game = dynamic_cast<StepCardMinigame*>(minigame);
    if (!dynamic_cast<Stew*>(minigame) && !dynamic_cast<Mix*>(minigame))
        return false;
    CardPlayer(app).Play(game);
    return true;
}

double CardPlayer::ValueOfLevel(int level) {
    static constexpr double kValues[] = {0.03, 0.24, 0.55, 0.86};
    return kValues[std::clamp(level, 0, 3)];
}

bool CardPlayer::TutorialRuns(const StepCardMinigame* game) {
    for (Widget* child : game->GetChildren()) {
        // A tutorial waiting for removal is still among the children but no longer counts.
        if (dynamic_cast<SliderTutorial*>(child) && !child->mPendingRemoval)
            return true;
    }
    return false;
}

void CardPlayer::DragSlider(StepCardMinigame* game, double value) {
    Slider* slider = game->mSlider.Get();
    ASSERT_NE(slider, nullptr);
    const Point corner = slider->GetAbsolutePosition();
    const int thumb = slider->mThumbImage ? slider->mThumbImage->GetWidth() : 0;
    // The thumb's left edge travels over the width less the thumb, and the mouse aims at its
    // middle: width 200, thumb 20 and value 0.5 give 90 + 10 = 100.
    const auto at = [&](double v) {
        return Point{corner.x + static_cast<int>(v * (slider->mWidth - thumb)) + thumb / 2,
                     corner.y + slider->mHeight / 2};
    };
    Drag({at(slider->mValue), at(value)});
}

bool CardPlayer::IsRightIcon(const StepCardMinigame* game, const FoodIcon* icon, const StepNotice* card) {
    if (card->mAction == L"cover")
        return icon->mAction == L"cover";
    // Any icon of the card's food will do, whatever it does with it; the lid is no food.
    const auto* stew = dynamic_cast<const Stew*>(game);
    // While the lid is on, no food is right; it has to come off first.
    const bool lidOn = stew && stew->mLid->mVisible;
    return icon->mAction != L"cover" && icon->mFood == card->mFood && !lidOn;
}

void CardPlayer::Act(StepCardMinigame* game, StepNotice* card, CardPlay play) {
    const std::wstring& action = card->mAction;
    auto* stew = dynamic_cast<Stew*>(game);
    if (game->IsIngredientAction(action)) {
        // The click goes to the icon's centre as it is now, so the icons must have stopped
        // gliding.
        ASSERT_TRUE(RunUntil([&] {
            return std::ranges::none_of(game->mChoiceIcons,
                                        [](const FoodIcon* icon) { return icon->IsGliding(); });
        }));
        for (FoodIcon* icon : game->mChoiceIcons) {
            // The comparison picks the first right icon for kRight and kEarly, and the first one
            // that is not right for kWrong.
            if (IsRightIcon(game, icon, card) == (play != CardPlay::kWrong))
                return ClickAt(CentreOf(icon));
        }
        ADD_FAILURE() << "no such icon on offer for " << testing::PrintToString(action);
        return;
    }
    if (action == L"trace" && game->mCurrentPath)
        return Drag(TracePoints(*game->mCurrentPath));
    if (stew && action == L"stir" && !stew->mSpoon->mDisabled)
        return ClickAt(CentreOf(stew->mSpoon));
    if (stew && action == L"uncover" && !stew->mLid->mDisabled)
        return ClickAt(CentreOf(stew->mLid));
    Slider* slider = game->mSlider.Get();
    const int level = game->GetCardLevel(*card);
    // A wrong play lands two levels off through (level + 2) % 4: 0 becomes 2, and 3 becomes 1.
    if (slider && !slider->mDisabled) {
        // A card without a level of its own is wrong at any level.
        const int target = level < 0 ? 2 : play == CardPlay::kWrong ? (level + 2) % 4 : level;
        DragSlider(game, ValueOfLevel(target));
    }
}

bool CardPlayer::PlayCard(StepCardMinigame* game, CardPlay play) {
    const auto actable = [&] {
        StepNotice* card = game->mCurrentCard.Get();
        if (game->IsFinished() || !card || TutorialRuns(game))
            return false;
        // Early: well before the zone; in the zone: with room left to act before it passes.
        return play == CardPlay::kEarly ? card->mX > StepNotice::kZoneRight + 20
                                        : card->IsInMarkerZone() && card->mX <= StepNotice::kZoneRight - 10;
    };
    if (!RunUntil([&] { return actable() || game->IsFinished(); }) || game->IsFinished())
        return false;
    StepNotice* card = game->mCurrentCard.Get();
    if (play != CardPlay::kNothing)
        Act(game, card, play);
    // The end of the game is tested first, so that the card is not read once the game is over.
    EXPECT_TRUE(RunUntil([&] { return game->IsFinished() || card->mResultShown; }));
    return true;
}

void CardPlayer::Play(StepCardMinigame* game, const std::map<int, CardPlay>& plays) {
    ASSERT_TRUE(WaitUntilPlaying(game));
    while (!game->IsFinished()) {
        // The card of the command the script is held on: a card the player has not acted on yet.
        if (!RunUntil([&] {
                return game->IsFinished() ||
                       (game->mCurrentCard && !game->mCurrentCard->mResultShown && !TutorialRuns(game));
            }))
            return ADD_FAILURE() << "the cards stopped";
        if (game->IsFinished())
            return;
        // The index is read after the wait, when it belongs to the card now held.
        const auto planned = plays.find(game->mStepIndex);
        if (!PlayCard(game, planned == plays.end() ? CardPlay::kRight : planned->second))
            return;
    }
}

} // namespace larkmead::test
