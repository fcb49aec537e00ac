/*
 * Turns a grade or a score into a trophy level; it keeps no state.
 */
#include "cooking/TrophyLevels.h"

#include "data/GameData.h"

namespace larkmead {

int GradeToTrophyLevel(int grade) {
    if (grade < 4)
        return -1;
    // Integer division pairs the grades: 4 and 5 give 0, 6 and 7 give 1.
    return (grade - 4) / 2;
}

int ScoreTrophyLevel(int score) {
    int level = -1;
    for (size_t i = 0; i < TrophyScoreThresholds.size(); ++i) {
        if (score < TrophyScoreThresholds[i])
            break;
        level = static_cast<int>(i);
    }
    return level;
}

} // namespace larkmead
