/*
 * Places the measuring cup by fixed offsets from the vessel's corner, and derives from a card
 * command's action and food the names of the images to require.
 */
#include "cooking/CardIngredients.h"

#include "cooking/Minigame.h"
#include "cooking/PourIngredient.h"
#include "widgets/Widget.h"

namespace larkmead {

namespace {

constexpr int kCupDx = 96;
constexpr int kCupDy = -88;
constexpr int kStreamX = 24;
constexpr int kStreamTop = 24;
constexpr double kFallSpeed = 1.6;
/// The stream ends this far below the vessel's top.
constexpr int kLandingDy = 72;

} // namespace

PourIngredient* NewCupPour(const Widget& vessel, const std::wstring& food) {
    // A vessel at (300, 400) gets its cup at (396, 312), and the stream ends at y 472, which is
    // 160 below the cup's top.
    return new PourIngredient(vessel.mX + kCupDx, vessel.mY + kCupDy, L"measuringcup2", kStreamX, kStreamTop,
                              food, kFallSpeed, vessel.mY + kLandingDy, false);
}

void RequireCardIngredientImages(const ScriptElement& command) {
    const std::wstring& action = command.Get(L"action");
    const std::wstring& food = command.Get(L"food");
    if (action == L"add" || action == L"shake" || action == L"pour")
        Minigame::RequireImage(L"icon_" + food);
    if (action == L"shake")
        Minigame::RequireImage(L"pour_" + food);
    else if (action == L"pour")
        Minigame::RequireImage(L"measuringcup_" + food + L"_pour");
}

} // namespace larkmead
