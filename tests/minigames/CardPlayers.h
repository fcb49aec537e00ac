#pragma once

#include "cooking/StepCardMinigame.h"
#include "cooking/StepNotice.h"
#include "minigames/Players.h"

#include <map>

namespace larkmead::test {

/// How the player handles one card.
enum class CardPlay {
    /// The card's action, while it is under the marker.
    kRight,
    /// The card's action, before the card has reached the marker.
    kEarly,
    /// Another ingredient, or another heat or speed.
    kWrong,
    /// Nothing: the card passes the marker alone.
    kNothing,
};

/// Plays the step-card minigames (stew, mix) through mouse messages: it waits for each card, lets the
/// slider tutorial finish what it shows, then clicks the icon, the spoon or the lid, drags the slider or
/// traces the line that the card asks for.
class CardPlayer : public StepPlayer {
public:
    explicit CardPlayer(AppBase& app) : StepPlayer(app), mApp(app) {}

    /// Plays the cards to the end; `plays` says what to do on the card of that index, right by default.
    void Play(StepCardMinigame* game, const std::map<int, CardPlay>& plays = {});
    /// Does that on the current card, once it can be done, and waits for the judgement. False when the game
    /// had no current card to act on.
    bool PlayCard(StepCardMinigame* game, CardPlay play);

    /// The slider value in the middle of a heat or speed level.
    static double ValueOfLevel(int level);
    /// Drags the slider's marker to that value.
    void DragSlider(StepCardMinigame* game, double value);
    /// Whether the slider tutorial still runs.
    static bool TutorialRuns(const StepCardMinigame* game);

private:
    /// Whether the icon is what the card asks for.
    static bool IsRightIcon(const StepCardMinigame* game, const FoodIcon* icon, const StepNotice* card);
    void Act(StepCardMinigame* game, StepNotice* card, CardPlay play);

    AppBase& mApp;
};

} // namespace larkmead::test
