#include "data/StepLimits.h"
#include "minigames/KindFixture.h"
#include "minigames/cutting/Spread.h"
#include "widgets/Menu.h"

#include <cmath>

namespace larkmead {
namespace {

using namespace testing;
using namespace test;

/// Every numeric attribute of one step of each kind and of the kind's definition set to one extreme, cut to
/// its range as the data readers cut it, and the step played with the mouse for a few hundred updates.
/// Under the sanitizers (which stop at the first report) this shows that no number a step reads can crash,
/// hang or overflow.
class ExtremeValuesTest : public KindTest, public WithParamInterface<const wchar_t*> {
protected:
    /// The first demo step of each kind, from the recipes and the exams.
    static std::map<std::wstring, ScriptRecord> OneStepOfEachKind() {
        std::map<std::wstring, ScriptRecord> steps;
        for (const Category& category : CategoryList) {
            for (const Recipe& recipe : category.recipes) {
                for (const ScriptRecord& step : recipe.steps)
                    steps.emplace(step.name, step);
            }
            for (const Exam& exam : category.exams) {
                for (const ScriptRecord& step : exam.steps)
                    steps.emplace(step.name, step);
            }
        }
        return steps;
    }

    /// Sets each numeric attribute of the element to the value; the first element of a step or a definition
    /// also gets those it lacks, since a kind reads some that the demo leaves out. Then cuts as the readers
    /// do.
    static void Damage(ScriptElement& element, bool addMissing, const std::wstring& value) {
        for (const std::wstring& name : StepNumberNames()) {
            if (addMissing || element.Has(name))
                element.attributes[name] = value;
        }
        LimitStepNumbers(element);
    }

    /// A few hundred updates of sweeping, pressing, dragging and clicking all over the screen, with some
    /// frames drawn.
    void Play() {
        WaitUntilPlaying();
        for (int update = 0; update < 300 && mMinigame; ++update) {
            const int x = 400 + static_cast<int>(390 * std::sin(update * 0.13));
            const int y = 300 + static_cast<int>(290 * std::sin(update * 0.07));
            MouseMove(*mGame, x, y);
            if (update % 50 == 5)
                MouseDown(*mGame, x, y);
            else if (update % 50 == 35)
                MouseUp(*mGame, x, y);
            else if (update % 50 == 45)
                Click(*mGame, x, y);
            RunUpdates(*mGame);
            if (update % 100 == 99)
                Draw(*mGame);
        }
    }
};

TEST_P(ExtremeValuesTest, EveryKindPlaysWithEveryNumberAtTheExtreme) {
    const std::wstring value = GetParam();
    const std::map<std::wstring, ScriptRecord> steps = OneStepOfEachKind();
    EXPECT_THAT(steps, SizeIs(52)) << "every kind has a demo step";

    for (const auto& [kind, demoStep] : steps) {
        SCOPED_TRACE(testing::PrintToString(kind));
        Definition(kind);
        ScriptElements& parameters = MinigameInfoMap[kind].parameters;
        for (size_t i = 0; i < parameters.size(); ++i)
            Damage(parameters[i], i == 0, value);
        ScriptElements elements = demoStep.elements;
        for (size_t i = 0; i < elements.size(); ++i)
            Damage(elements[i], i == 0, value);

        ASSERT_NE(OpenStep<Minigame>(std::move(elements)), nullptr);
        Play();
    }
}

using ExtremeSpreadTest = KindTest;

// The widest area the limits allow once made hundreds of thousands of patches, most of them off the screen
// where no drag could ever reach them.
TEST_F(ExtremeSpreadTest, AnAreaLargerThanTheScreenGetsPatchesOnTheScreenOnly) {
    auto* spread = OpenStep<Spread>({Element({{L"name", L"spread"},
                                              {L"food", L"bread_slice"},
                                              {L"x", L"300"},
                                              {L"y", L"240"},
                                              {L"count", L"1"}}),
                                     Element({{kTagKey, L"topping"},
                                              {L"food", L"butter_patch"},
                                              {L"x", L"-5000"},
                                              {L"y", L"-5000"},
                                              {L"dx", L"10000"},
                                              {L"dy", L"10000"}})});
    ASSERT_NE(spread, nullptr);
    ASSERT_NE(spread->mSurface.Get(), nullptr);
    const std::vector<SpreadItem*>& patches = spread->mSurface->mPatches;
    EXPECT_THAT(patches, Not(IsEmpty()));
    const Rect screen = GetScreenRect();
    for (const SpreadItem* patch : patches) {
        ASSERT_TRUE(screen.Contains(spread->mFood.mX + patch->mX, spread->mFood.mY + patch->mY))
            << patch->mX << ", " << patch->mY;
    }
}

INSTANTIATE_TEST_SUITE_P(Extremes, ExtremeValuesTest,
                         Values(L"-2147483648", L"-1", L"0", L"2147483647", L"0x80000000",
                                L"99999999999999999999999999999999999999999.5",
                                L"-99999999999999999999999999999999999999999", L"nan"));

} // namespace
} // namespace larkmead
