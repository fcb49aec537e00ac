#include "cooking/StepRegistry.h"

#include "cooking/Minigame.h"
#include "minigames/ingredients/Fill.h"
#include "minigames/ingredients/Final.h"
#include "minigames/ingredients/PipeDough.h"
#include "minigames/ingredients/PlateADish.h"
#include "minigames/ingredients/Squeeze.h"
#include "minigames/cutting/Cut.h"
#include "minigames/cutting/Mash.h"
#include "minigames/cutting/TearLettuce.h"
#include "minigames/cutting/TossSalad.h"
#include "minigames/heat/Boil.h"
#include "minigames/heat/Stir.h"

#include <map>

// The step kinds. A kind is added with one row: its name, `&MakeMinigame<Class>` and its image lister.
// Until its minigame is built a row has a null factory, and its steps are skipped.

namespace larkmead {

namespace {

const StepKind kStepKinds[] = {
    {L"cut", &MakeMinigame<Cut>, &Cut::ListImages},
    {L"spread", nullptr, nullptr},
    {L"stew", nullptr, ListScriptedStepImages},
    {L"roll-sushi", nullptr, nullptr},
    {L"arrange-food", nullptr, nullptr},
    {L"add-rice", nullptr, nullptr},
    {L"add-ingredients", nullptr, nullptr},
    {L"pour", nullptr, nullptr},
    {L"grate", nullptr, nullptr},
    {L"bake", nullptr, nullptr},
    {L"knead", nullptr, nullptr},
    {L"roll-dough", nullptr, nullptr},
    {L"fold", nullptr, ListScriptedStepImages},
    {L"plate-a-dish", &MakeMinigame<PlateADish>, &PlateADish::ListImages},
    {L"crack-egg", nullptr, nullptr},
    {L"deep-fry", nullptr, nullptr},
    {L"saute", nullptr, nullptr},
    {L"stir", &MakeMinigame<Stir>, &Stir::ListImages},
    {L"spread-butter", nullptr, nullptr},
    {L"skillet-fry", nullptr, ListScriptedStepImages},
    {L"flip", nullptr, nullptr},
    {L"tear-lettuce", &MakeMinigame<TearLettuce>, &TearLettuce::ListImages},
    {L"final", &MakeMinigame<Final>, &Final::ListImages},
    {L"double-coat", nullptr, nullptr},
    {L"catch", nullptr, nullptr},
    {L"cut-dough", nullptr, nullptr},
    {L"peel", nullptr, nullptr},
    {L"roll-into-balls", nullptr, nullptr},
    {L"squeeze", &MakeMinigame<Squeeze>, &Squeeze::ListImages},
    {L"strain", nullptr, nullptr},
    {L"mash", &MakeMinigame<Mash>, &Mash::ListImages},
    {L"grill", nullptr, nullptr},
    {L"pour-water", nullptr, nullptr},
    {L"cut-ravioli", nullptr, nullptr},
    {L"roll-food", nullptr, nullptr},
    {L"separate-yolk", nullptr, nullptr},
    {L"boil", &MakeMinigame<Boil>, &Boil::ListImages},
    {L"creme-brulee", nullptr, nullptr},
    {L"mix", nullptr, ListScriptedStepImages},
    {L"food-process", nullptr, ListScriptedStepImages},
    {L"wok-fry", nullptr, nullptr},
    {L"fridge", nullptr, nullptr},
    {L"grind", nullptr, nullptr},
    {L"fill", &MakeMinigame<Fill>, &Fill::ListImages},
    {L"wide-catch", nullptr, nullptr},
    {L"marinate", nullptr, nullptr},
    {L"pipe-dough", &MakeMinigame<PipeDough>, &PipeDough::ListImages},
    {L"cut-pasta", nullptr, nullptr},
    {L"covered-boil", nullptr, nullptr},
    {L"toss-salad", &MakeMinigame<TossSalad>, nullptr},
    {L"knead-bowl", nullptr, nullptr},
    {L"scoop", nullptr, nullptr},
};

/// Kinds that tests add; they come before the table.
std::map<std::wstring, StepKind>& ExtraKinds() {
    static std::map<std::wstring, StepKind> kinds;
    return kinds;
}

/// Keeps the names of the extra kinds alive for their `StepKind::name`.
std::map<std::wstring, std::wstring>& ExtraNames() {
    static std::map<std::wstring, std::wstring> names;
    return names;
}

} // namespace

const StepKind* FindStepKind(const std::wstring& name) {
    if (const auto extra = ExtraKinds().find(name); extra != ExtraKinds().end())
        return &extra->second;
    for (const StepKind& kind : kStepKinds) {
        if (name == kind.name)
            return &kind;
    }
    return nullptr;
}

void RegisterExtraStepKind(const std::wstring& name, MinigameFactory factory, ImageLister lister) {
    const std::wstring& kept = ExtraNames().insert_or_assign(name, name).first->second;
    ExtraKinds().insert_or_assign(name, StepKind{kept.c_str(), factory, lister});
}

void ClearExtraStepKinds() {
    ExtraKinds().clear();
    ExtraNames().clear();
}

} // namespace larkmead
