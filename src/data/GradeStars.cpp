/*
 * Builds the row by giving each star a span of points and comparing the grade with it.
 */
#include "data/GradeStars.h"

#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

namespace larkmead {

namespace {

constexpr int kStarCount = 5;
constexpr int kPointsPerStar = kBestGrade / kStarCount;

} // namespace

DynamicWidget* MakeGradeStars(int grade, const std::wstring& suffix) {
    const std::wstring prefix = grade < kPassingGrade ? L"bad" : L"good";
    // Passing or failing changes the full and half stars; both share the empty one.
    Image* full = ImageTable.Get(prefix + L"star" + suffix);
    Image* half = ImageTable.Get(prefix + L"halfstar" + suffix);
    Image* empty = ImageTable.Get(L"emptystar" + suffix);

    // The stars overlap a little.
    const int step = full ? full->GetWidth() * 17 / 20 : 0;

    auto* row = new DynamicWidget(0, 0, nullptr);
    for (int star = 0; star < kStarCount; ++star) {
        const int pointsBefore = star * kPointsPerStar;
        // At 2 points a star, grade 5 fills the first two stars (5 >= 2, 5 >= 4), halves the third
        // (5 > 4) and leaves the others empty.
        Image* image = grade >= pointsBefore + kPointsPerStar ? full : grade > pointsBefore ? half : empty;
        row->AddWidget(new PassiveWidget(star * step, 0, image));
    }
    // A full star 100 wide gives a step of 85 and a row of 425. Without that image both sizes are
    // 0.
    row->mWidth = kStarCount * step;
    row->mHeight = full ? full->GetHeight() : 0;
    return row;
}

} // namespace larkmead
