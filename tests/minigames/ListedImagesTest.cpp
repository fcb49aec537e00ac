#include "minigames/KindFixture.h"
#include "minigames/RollingPlayers.h"
#include "platform/text/Utf8.h"

#include <gmock/gmock.h>

#include <set>

// Each step kind of the demo content, started with nothing but the images its recipe names loaded, as the
// recipe screens load them before Cook.
namespace larkmead {
namespace {

using namespace test;

class ListedImagesTest : public KindTest {};

TEST_F(ListedImagesTest, EveryKindFindsThePicturesItsRecipeLoads) {
    // Some kinds come only in exams; a copy of the exam among the recipes lets its steps be practised, with
    // the exam's own images.
    for (Category& category : CategoryList) {
        for (const Exam& exam : std::vector<Exam>(category.exams.begin(), category.exams.end())) {
            Recipe copy = exam;
            copy.id += L" as a recipe";
            category.recipes.push_back(std::move(copy));
        }
    }
    std::set<std::wstring> played;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        for (int r = 0; r < static_cast<int>(CategoryList[c].recipes.size()); ++r) {
            const Recipe& recipe = CategoryList[c].recipes[r];
            for (int s = 0; s < static_cast<int>(recipe.steps.size()); ++s) {
                const std::wstring kind = recipe.steps[s].name;
                if (!played.insert(kind).second)
                    continue;
                SCOPED_TRACE(text::ToUtf8(kind + L" of " + recipe.id));
                const size_t missingBefore = MissingAssetLines().size();
                Minigame* minigame = OpenAt<Minigame>(c, r, s);
                ASSERT_NE(minigame, nullptr);
                // Some pictures are looked up only when they are drawn.
                Draw(*mGame);
                RollingPlayer(*mGame).PlayAny(minigame);
                Draw(*mGame);
                const std::vector<std::string> missing = MissingAssetLines();
                EXPECT_THAT(std::vector(missing.begin() + missingBefore, missing.end()), testing::IsEmpty());
            }
        }
    }
    for (const auto& [kind, definition] : MinigameInfoMap)
        EXPECT_TRUE(played.contains(kind)) << "no demo recipe has the kind " << text::ToUtf8(kind);
}

} // namespace
} // namespace larkmead
