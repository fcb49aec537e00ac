/*
 * Finds the factory and image lister of a recipe step by the step's name. A lookup asks the map of
 * extra kinds first and then scans the fixed table, so an extra kind hides a table row of the same
 * name until the extras are cleared. The extras live in two maps that must change together: one
 * holds the kinds, the other owns the text their name pointers refer to. Both are plain statics
 * without a lock, so registering or clearing must not overlap with a lookup on another thread.
 */
#include "cooking/StepRegistry.h"

#include "cooking/Minigame.h"
#include "minigames/cutting/Cut.h"
#include "minigames/cutting/CutDough.h"
#include "minigames/cutting/CutPasta.h"
#include "minigames/cutting/Fold.h"
#include "minigames/cutting/Grate.h"
#include "minigames/cutting/Grind.h"
#include "minigames/cutting/Knead.h"
#include "minigames/cutting/KneadBowl.h"
#include "minigames/cutting/Marinate.h"
#include "minigames/cutting/Mash.h"
#include "minigames/cutting/Peel.h"
#include "minigames/cutting/RollDough.h"
#include "minigames/cutting/RollFood.h"
#include "minigames/cutting/RollIntoBalls.h"
#include "minigames/cutting/RollSushi.h"
#include "minigames/cutting/Spread.h"
#include "minigames/cutting/SpreadButter.h"
#include "minigames/cutting/TearLettuce.h"
#include "minigames/cutting/TossSalad.h"
#include "minigames/heat/Bake.h"
#include "minigames/heat/Boil.h"
#include "minigames/heat/CoveredBoil.h"
#include "minigames/heat/CremeBrulee.h"
#include "minigames/heat/DeepFry.h"
#include "minigames/heat/Flip.h"
#include "minigames/heat/Grill.h"
#include "minigames/heat/Saute.h"
#include "minigames/heat/SkilletFry.h"
#include "minigames/heat/Stew.h"
#include "minigames/heat/Stir.h"
#include "minigames/heat/WokFry.h"
#include "minigames/ingredients/AddIngredients.h"
#include "minigames/ingredients/AddRice.h"
#include "minigames/ingredients/ArrangeFood.h"
#include "minigames/ingredients/Catch.h"
#include "minigames/ingredients/CrackEgg.h"
#include "minigames/ingredients/DoubleCoat.h"
#include "minigames/ingredients/Fill.h"
#include "minigames/ingredients/Final.h"
#include "minigames/ingredients/FoodProcess.h"
#include "minigames/ingredients/Fridge.h"
#include "minigames/ingredients/Mix.h"
#include "minigames/ingredients/PipeDough.h"
#include "minigames/ingredients/PlateADish.h"
#include "minigames/ingredients/Pour.h"
#include "minigames/ingredients/PourWater.h"
#include "minigames/ingredients/Scoop.h"
#include "minigames/ingredients/SeparateYolk.h"
#include "minigames/ingredients/Squeeze.h"
#include "minigames/ingredients/Strain.h"
#include "minigames/ingredients/WideCatch.h"

#include <map>

// The step kinds. A kind is added with one row: its name, `&MakeMinigame<Class>` and its image lister.
// Until its minigame is built a row has a null factory, and its steps are skipped.

namespace larkmead {

namespace {

// Names have to be unique, because the scan stops at the first match and a second row of the same
// name would never be reached. The order of the rows matters for nothing else. The class in a row
// must be constructible from a RecipeRun pointer, as MakeMinigame passes nothing more. "catch",
// "wide-catch" and "toss-salad" have no lister, so callers must test that field before calling it.
const StepKind kStepKinds[] = {
    {L"cut", &MakeMinigame<Cut>, &Cut::ListImages},
    {L"spread", &MakeMinigame<Spread>, &Spread::ListImages},
    {L"stew", &MakeMinigame<Stew>, &Stew::ListImages},
    {L"roll-sushi", &MakeMinigame<RollSushi>, &RollSushi::ListImages},
    {L"add-rice", &MakeMinigame<AddRice>, &AddRice::ListImages},
    {L"arrange-food", &MakeMinigame<ArrangeFood>, &ArrangeFood::ListImages},
    {L"pour", &MakeMinigame<Pour>, &Pour::ListImages},
    {L"add-ingredients", &MakeMinigame<AddIngredients>, &AddIngredients::ListImages},
    {L"grate", &MakeMinigame<Grate>, &Grate::ListImages},
    {L"bake", &MakeMinigame<Bake>, &Bake::ListImages},
    {L"knead", &MakeMinigame<Knead>, &Knead::ListImages},
    {L"roll-dough", &MakeMinigame<RollDough>, &RollDough::ListImages},
    {L"fold", &MakeMinigame<Fold>, &Fold::ListImages},
    {L"plate-a-dish", &MakeMinigame<PlateADish>, &PlateADish::ListImages},
    {L"crack-egg", &MakeMinigame<CrackEgg>, &CrackEgg::ListImages},
    {L"deep-fry", &MakeMinigame<DeepFry>, &DeepFry::ListImages},
    {L"saute", &MakeMinigame<Saute>, &Saute::ListImages},
    {L"stir", &MakeMinigame<Stir>, &Stir::ListImages},
    {L"spread-butter", &MakeMinigame<SpreadButter>, &SpreadButter::ListImages},
    {L"skillet-fry", &MakeMinigame<SkilletFry>, &SkilletFry::ListImages},
    {L"flip", &MakeMinigame<Flip>, &Flip::ListImages},
    {L"tear-lettuce", &MakeMinigame<TearLettuce>, &TearLettuce::ListImages},
    {L"final", &MakeMinigame<Final>, &Final::ListImages},
    {L"double-coat", &MakeMinigame<DoubleCoat>, &DoubleCoat::ListImages},
    {L"catch", &MakeMinigame<Catch>, nullptr},
    {L"cut-dough", &MakeMinigame<CutDough>, &CutDough::ListImages},
    {L"peel", &MakeMinigame<Peel>, &Peel::ListImages},
    {L"roll-into-balls", &MakeMinigame<RollIntoBalls>, &RollIntoBalls::ListImages},
    {L"squeeze", &MakeMinigame<Squeeze>, &Squeeze::ListImages},
    {L"strain", &MakeMinigame<Strain>, &Strain::ListImages},
    {L"mash", &MakeMinigame<Mash>, &Mash::ListImages},
    {L"grill", &MakeMinigame<Grill>, &Grill::ListImages},
    {L"pour-water", &MakeMinigame<PourWater>, &PourWater::ListImages},
    {L"cut-ravioli", &MakeMinigame<CutRavioli>, &CutRavioli::ListImages},
    {L"roll-food", &MakeMinigame<RollFood>, &RollFood::ListImages},
    {L"separate-yolk", &MakeMinigame<SeparateYolk>, &SeparateYolk::ListImages},
    {L"boil", &MakeMinigame<Boil>, &Boil::ListImages},
    {L"creme-brulee", &MakeMinigame<CremeBrulee>, &CremeBrulee::ListImages},
    {L"mix", &MakeMinigame<Mix>, &Mix::ListImages},
    {L"food-process", &MakeMinigame<FoodProcess>, &FoodProcess::ListImages},
    {L"wok-fry", &MakeMinigame<WokFry>, &WokFry::ListImages},
    {L"fridge", &MakeMinigame<Fridge>, &Fridge::ListImages},
    {L"grind", &MakeMinigame<Grind>, &Grind::ListImages},
    {L"fill", &MakeMinigame<Fill>, &Fill::ListImages},
    {L"wide-catch", &MakeMinigame<WideCatch>, nullptr},
    {L"marinate", &MakeMinigame<Marinate>, &Marinate::ListImages},
    {L"pipe-dough", &MakeMinigame<PipeDough>, &PipeDough::ListImages},
    {L"cut-pasta", &MakeMinigame<CutPasta>, &CutPasta::ListImages},
    {L"covered-boil", &MakeMinigame<CoveredBoil>, &CoveredBoil::ListImages},
    {L"toss-salad", &MakeMinigame<TossSalad>, nullptr},
    {L"knead-bowl", &MakeMinigame<KneadBowl>, &KneadBowl::ListImages},
    {L"scoop", &MakeMinigame<Scoop>, &Scoop::ListImages},
};

/// Kinds that tests add; they come before the table.
std::map<std::wstring, StepKind>& ExtraKinds() {
    // Built on the first call, so a kind can be registered even while other globals are still
    // being set up. A map rather than a vector, because its entries stay where they are when
    // others are added, and FindStepKind hands out pointers to them.
    static std::map<std::wstring, StepKind> kinds;
    return kinds;
}

/// Keeps the names of the extra kinds alive for their `StepKind::name`.
std::map<std::wstring, std::wstring>& ExtraNames() {
    // Key and value hold the same text; the value is the copy whose characters are lent out. Map
    // entries do not move, so adding further names leaves the lent pointers valid.
    static std::map<std::wstring, std::wstring> names;
    return names;
}

} // namespace

// The result belongs to the registry. A pointer to a table row stays good for the whole run, while
// one to an extra kind ends with ClearExtraStepKinds. Registering the same name again rewrites the
// entry in place, so a pointer obtained earlier then shows the new factory and lister.
const StepKind* FindStepKind(const std::wstring& name) {
    // With an extra "boil" registered, "boil" yields that entry and the row of the table is not
    // looked at. This holds even if the extra has a null factory, which lets a test turn a built
    // kind into one that is skipped.
    if (const auto extra = ExtraKinds().find(name); extra != ExtraKinds().end())
        return &extra->second;
    for (const StepKind& kind : kStepKinds) {
        // Compares the characters, not the pointers, and needs an exact match: "Boil" or "boil "
        // does not find "boil".
        if (name == kind.name)
            return &kind;
    }
    // An unknown name is an ordinary result, not an error; the caller has to check for it.
    return nullptr;
}

// Neither pointer is checked here; null is stored as given and has the meaning described at
// StepKind.
void RegisterExtraStepKind(const std::wstring& name, MinigameFactory factory, ImageLister lister) {
    // The name is stored first, because StepKind keeps a bare pointer and the caller's string may
    // be a temporary. The pointer must come from this kept copy, not from the parameter.
    const std::wstring& kept = ExtraNames().insert_or_assign(name, name).first->second;
    // Repeating a name assigns to the kept string, which may invalidate its earlier character
    // pointer, so the kind is always rewritten with a fresh one.
    ExtraKinds().insert_or_assign(name, StepKind{kept.c_str(), factory, lister});
}

void ClearExtraStepKinds() {
    // The kinds go before the names, so that no entry is left pointing at freed text.
    ExtraKinds().clear();
    ExtraNames().clear();
}

} // namespace larkmead
