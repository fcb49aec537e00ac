/*
 * Fills the country tables in two passes over one file. The first pass appends each country with
 * its chef and records its index by name; the loading pass finds the country again through that
 * index and attaches music to it. `mCountry` carries the current country from its own element to
 * the music elements that follow.
 */
#include "data/CountryStats.h"

#include "data/GameData.h"
#include "data/ResourceTables.h"
#include "platform/text/Strings.h"

namespace larkmead {

namespace {

// The empty case is separate because `substr(1)` throws on an empty string.
std::wstring Capitalize(const std::wstring& name) {
    return name.empty() ? name : text::ToUpper(name.substr(0, 1)) + name.substr(1);
}

} // namespace

CountryStats::CountryStats(LoadPass pass) : mPass(pass) {
    Load("countries.xml");
}

void CountryStats::OnStartElement(const std::wstring& name) {
    if (name != L"country" && name != L"music")
        WarnUnknown(name);
    else if (mPass == LoadPass::Loading)
        ReadMusic(name);
    else if (name == L"country")
        AddCountry();
}

void CountryStats::AddCountry() const {
    Country& country = CountryList.emplace_back();
    country.name = GetRequiredAttribute(L"name");
    // The new entry is already counted, so the first country gets 1 - 1 = 0.
    country.index = static_cast<int>(CountryList.size()) - 1;
    country.displayName = Capitalize(country.name);
    country.trophyName = GetAttribute(L"trophy");
    country.chef = {
        .chefName = GetAttribute(L"chef"),
        .headX = GetIntAttribute(L"head-x"),
        .bottom = GetIntAttribute(L"bottom"),
        .textX = GetIntAttribute(L"text-x"),
        .textY = GetIntAttribute(L"text-y"),
    };
    ChefInfoMap[country.chef.chefName] = country.chef;
    // A repeated name makes a second list entry, and the map then leads to the later one.
    CountryIndexMap[country.name] = country.index;
}

void CountryStats::ReadMusic(const std::wstring& name) {
    if (name == L"country") {
        // Both passes read the same file, so a name is new only when the file changed in between.
        const auto index = CountryIndexMap.find(GetAttribute(L"name"));
        // The pointer into the vector holds because the loading pass appends no countries. Null
        // keeps the tracks of an unknown country from going to the one before it.
        mCountry = index == CountryIndexMap.end() ? nullptr : &CountryList[index->second];
        if (mCountry)
            mCountry->menuMusic = GetMusicAttribute(L"menu-music");
        else
            Warn(L"the country \"" + GetAttribute(L"name") + L"\" was not there at start-up");
    } else if (mCountry) {
        mCountry->music.push_back(GetMusicAttribute(L"name"));
    } else {
        WarnMisplaced(name, L"country");
    }
}

int CountryStats::GetMusicAttribute(const std::wstring& attribute) const {
    const std::wstring& track = GetAttribute(attribute);
    if (HasAttribute(attribute) && !MusicTable.Contains(track))
        Warn(L"assets.xml has no music \"" + track + L"\"");
    return MusicTable.Get(track);
}

} // namespace larkmead
