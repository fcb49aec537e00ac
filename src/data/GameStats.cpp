/*
 * Builds the trophies from a stream of elements: `trophy` opens an entry, `sparkles` adds a set to
 * it and `sparkle` adds a point to the latest set. `mTrophy` is the open entry, null outside a
 * trophy. The images must be in `ImageTable` before the constructor runs, because the number of
 * columns decides how many sets a trophy ends up with.
 */
#include "data/GameStats.h"

#include "data/GameData.h"
#include "data/ResourceTables.h"
#include "render/Image.h"

#include <algorithm>

namespace larkmead {

GameStats::GameStats() {
    Load("game.xml");
    // A broken file may end inside a trophy.
    FinishTrophy();
}

void GameStats::OnStartElement(const std::wstring& name) {
    if (name == L"trophy-score") {
        TrophyScoreThresholds.push_back(GetIntAttribute(L"amount"));
    } else if (name == L"trophy") {
        // Completes a trophy that is still open before `mTrophy` moves on.
        FinishTrophy();
        BeginTrophy();
    } else if (name == L"sparkles") {
        if (mTrophy)
            mTrophy->sparkleSets.emplace_back();
        else
            WarnMisplaced(name, L"trophy");
    } else if (name == L"sparkle") {
        if (mTrophy && !mTrophy->sparkleSets.empty())
            mTrophy->sparkleSets.back().push_back({GetIntAttribute(L"x"), GetIntAttribute(L"y")});
        else
            WarnMisplaced(name, L"sparkles");
    } else {
        WarnUnknown(name);
    }
}

void GameStats::OnEndElement(const std::wstring& name) {
    if (name == L"trophy")
        FinishTrophy();
}

void GameStats::BeginTrophy() {
    const std::wstring& name = GetRequiredAttribute(L"name");
    const std::wstring imageName = L"trophy_" + name;
    Image* image = ImageTable.Get(imageName);
    if (image) {
        const int columns = GetIntAttribute(L"cols", image->GetColumns());
        // Allows at most one column for each pixel: 8 columns asked of an image 5 wide become 5.
        // The check below compares the count the image reports with the one asked for.
        image->SetColumns(std::min(columns, image->GetWidth()));
        if (image->GetColumns() != columns)
            Warn(L"\"" + imageName + L"\" cannot be cut into " + std::to_wstring(columns) + L" columns");
    } else {
        Warn(L"the trophy's image \"" + imageName + L"\" is missing");
    }

    // Map entries stay in place when others are added, so the pointer holds. A repeated name
    // starts its trophy afresh.
    mTrophy = &TrophyInfoMap[name];
    *mTrophy = {name, image, GetIntAttribute(L"x"), GetIntAttribute(L"y"), {}};
}

void GameStats::FinishTrophy() {
    if (!mTrophy)
        return;
    auto& sets = mTrophy->sparkleSets;
    // The padding below copies the last set, so there must be one.
    if (sets.empty())
        sets.emplace_back();
    // With 2 sets and 4 columns, the third and fourth are copies of the second. Surplus sets stay.
    while (mTrophy->image && std::ssize(sets) < mTrophy->image->GetColumns())
        sets.push_back(sets.back());
    mTrophy = nullptr;
}

} // namespace larkmead
