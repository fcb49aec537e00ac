/*
 * Checks how a grade and a score turn into a trophy level, where -1 means no trophy. The score
 * tests swap the global threshold table, so their fixture puts it back afterwards.
 */
#include "cooking/TrophyLevels.h"

#include "data/GameData.h"

#include <gtest/gtest.h>

namespace larkmead {
namespace {

TEST(TrophyLevelsTest, GradeLevels) {
    // From grade 4 on, two grades share a level: 8 and 9 both give 2, and 10 gives 3.
    const struct {
        int grade;
        int level;
    } cases[] = {{0, -1}, {3, -1}, {4, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeToTrophyLevel(c.grade), c.level) << "grade " << c.grade;
}

class ScoreTrophyTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = TrophyScoreThresholds; }
    void TearDown() override { TrophyScoreThresholds = saved_; }
    std::vector<int> saved_;
};

TEST_F(ScoreTrophyTest, WalksTheThresholds) {
    // A threshold belongs to the level it opens, so 999 gives -1 and 1000 gives 0.
    TrophyScoreThresholds = {1000, 5000, 10000};
    const struct {
        int score;
        int level;
    } cases[] = {{0, -1}, {999, -1}, {1000, 0}, {4999, 0}, {5000, 1}, {9999, 1}, {10000, 2}, {999999, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreTrophyLevel(c.score), c.level) << "score " << c.score;
}

TEST_F(ScoreTrophyTest, NoThresholdsGivesNoTrophy) {
    TrophyScoreThresholds.clear();
    EXPECT_EQ(ScoreTrophyLevel(0), -1);
    EXPECT_EQ(ScoreTrophyLevel(100000), -1);
}

} // namespace
} // namespace larkmead
