#include "data/StepLimits.h"

#include "data/Parser.h"

#include <map>
#include <sstream>

namespace larkmead {

namespace {

// An update is a hundredth of a second, so an hour is 360,000 of them.
constexpr NumberRange kTicks{-360'000, 360'000};
/// Things a minigame makes one by one, loops over or keeps a list of.
constexpr NumberRange kCounts{-200, 200};
/// The sides of a grid of pieces: their product is a count.
constexpr NumberRange kGrid{-30, 30};
/// Places, offsets and sizes; the screen is 800 by 600.
constexpr NumberRange kPixels{-10'000, 10'000};
/// Speeds, rates, scales, fractions and percentages.
constexpr NumberRange kAmounts{-10'000, 10'000};
/// Degrees.
constexpr NumberRange kAngles{-3'600, 3'600};
/// The successes a skill test needs for a grade, and numbers put into texts.
constexpr NumberRange kGrades{-1'000'000, 1'000'000};

struct RangeGroup {
    NumberRange range;
    /// Separated by spaces.
    const wchar_t* names;
};

// Every numeric attribute of the steps, the minigame definitions and the script commands inside them. An
// attribute that is not here is not cut.
const RangeGroup kGroups[] = {
    {kTicks, L"bad burn-time conceal-time cook-time delay done-time fade-speed final-cook-time float-cooked "
             L"float-uncooked good good1 good2 grate-sound-delay great happy-song-delay hint-time interval "
             L"melt-speed overcook-time patience pause pixelate-update-rate rate sad-song-delay scoop-time "
             L"sound-delay submerged time timer timer-init"},
    {kCounts, L"batch bowl-quantity buildup-particles configuration configurations count cycles eggs flips "
              L"food-count frame goal grill-capacity index items max-food memory mistakes objects quantity "
              L"sheets spins spots state states steps swaps tosses"},
    {kGrid, L"cols rows"},
    {kPixels,
     L"bag-dx bag-dy base-x base-y bottom bottom-y bowl-conveyor-y bowl-dx bowl-dy bowl-height "
     L"bowl-width bowl-x bowl-y brush-dx brush-dy bubble-dx bubble-dy bubble-y buildup-y burner-x "
     L"burner-y butter-x butter-y catch-range catch-y center center-dx center-dy center-offset "
     L"charcoal-x charcoal-y coat-x coat-y correct-height cover-dx cover-dy distance dx dy egg-x egg-y "
     L"end-x end-y error-height falling-y food-dx food-dy food-x food-y frame-dy full-tolerance "
     L"grater-x grater-y grates-left grates-right grill-dx grill-food-dx grill-food-dy grill-top-x "
     L"grill-top-y grill-x grill-y hand-x hand-y height hover-dy icon-x icon-y large-pot-x large-pot-y "
     L"layer-dx layer-dy left-hand-dx left-hand-dy left-margin left-x margin margin-bottom margin-left "
     L"margin-right margin-top mat-x mat-y max max-position max-spacing meter-dx meter-dy meter-x "
     L"meter-y min min-position min-spacing mixer-x mixer-y padding-bottom pan-center-x pan-center-y "
     L"pan-radius pan-x pan-y pasta-dx pasta-dy pasta-x pasta-y pestle-dx pestle-dy pot-dx pot-dy pot-x "
     L"pot-y pour-dx pour-dy preview-dy preview-frame-x preview-frame-y preview-x preview-y processor-x "
     L"processor-y rack-height rack-width rack-x rack-y radius ravioli-dx ravioli-dy ravioli-x "
     L"ravioli-y reveal-y-offset right-margin right-x roll-dx roll-dy scoop-center-x scoop-center-y "
     L"scoop-x scoop-y scooping-dx scooping-dy slice-arrow-dy slider-x slider-y smoke-dx smoke-dy "
     L"smoke-x smoke-y spacing spoon-dx spoon-dy spoon-x spoon-y spot-dx spot-x spot-y start-x start-y "
     L"strainer-x strainer-y tap-x tap-y target-margin text-dy tolerance tooltip-x tooltip-y top-x "
     L"top-y torch-x torch-y toss-height tray-x tray-y vert-padding width wok-x wok-y x y z"},
    {kAmounts,
     L"accel accel-drop-rate accel-horiz accel-loss accel-rate accel-vert amplitude base-flow "
     L"beaker-speed blue bubble-speed buildup-rate conceal-speed conveyor-speed correct-percent "
     L"cover-accel cover-intro-accel cover-intro-vel cover-vel crack-speed decay decay-horiz decay-vert "
     L"double error-scale expand-speed explode-speed factor fill-rate fill-speed first-correct-percent "
     L"flow-loss full-threshold good-max good-min grate-rate grate-speed green heat-speed hint-scale "
     L"hint-speed horiz init-heat interpolate-rate luminance masher-speed max-accel max-flow max-speed "
     L"max-target meter-speed min-flow min-speed min-target opacity overflow-speed percent pixelate-end "
     L"pixelate-start position pot-speed preview-scale progress red reveal-x-speed reveal-y-speed "
     L"saturation scale score-scale slice-speed speed spin-speed spotlight-speed tap-speed target-speed "
     L"target-threshold temp threshold toss-speed tray-speed velocity vert"},
    {kAngles, L"angle food-angle"},
    {kGrades, L"a-count ap-count b-count c-count int"},
};

const std::map<std::wstring, NumberRange>& RangesByName() {
    static const std::map<std::wstring, NumberRange> ranges = [] {
        std::map<std::wstring, NumberRange> byName;
        for (const RangeGroup& group : kGroups) {
            std::wistringstream names(group.names);
            for (std::wstring name; names >> name;)
                byName.emplace(name, group.range);
        }
        return byName;
    }();
    return ranges;
}

/// The number that the minigames read from the text: hexadecimal as `ParseInt` reads it, decimal as
/// `ParseFloat` does (`ParseInt` reads the same number without its fraction). Text that is no number is 0.
double ValueOf(std::wstring_view text) {
    if (text.starts_with(L"0x") || text.starts_with(L"0X"))
        return ParseInt(text);
    return ParseFloat(text);
}

} // namespace

const NumberRange* FindStepNumberRange(const std::wstring& name) {
    const auto& ranges = RangesByName();
    const auto found = ranges.find(name);
    return found == ranges.end() ? nullptr : &found->second;
}

std::vector<std::wstring> StepNumberNames() {
    std::vector<std::wstring> names;
    for (const auto& [name, range] : RangesByName())
        names.push_back(name);
    return names;
}

std::vector<CutNumber> LimitStepNumbers(ScriptElement& element) {
    std::vector<CutNumber> cuts;
    for (auto& [name, text] : element.attributes) {
        const NumberRange* range = FindStepNumberRange(name);
        if (!range)
            continue;
        const double value = ValueOf(text);
        if (value >= range->min && value <= range->max)
            continue;
        const int limit = value < range->min ? range->min : range->max;
        cuts.push_back({name, text, limit, *range});
        text = std::to_wstring(limit);
    }
    return cuts;
}

} // namespace larkmead
