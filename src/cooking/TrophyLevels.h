#pragma once

namespace larkmead {

/// The level of the grade trophies: -1 below grade 4, else (grade - 4) / 2, so 10 gives 3.
int GradeToTrophyLevel(int grade);

/// The level of the score trophy: the index of the last entry of `TrophyScoreThresholds` the score reaches,
/// walking from the first; -1 when there are none or the score is below the first.
int ScoreTrophyLevel(int score);

} // namespace larkmead
