#include "data/ProfileManager.h"

#include "app/GameApp.h"
#include "data/ProfileFile.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace larkmead {

namespace {

/// Whether the path, with ".." and links resolved, lies in the folder.
bool LiesInFolder(const std::string& path, const std::string& folder) {
    std::error_code pathError, folderError;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(path, pathError);
    const std::filesystem::path outer = std::filesystem::canonical(folder, folderError);
    return !pathError && !folderError && std::ranges::mismatch(outer, inner).in1 == outer.end();
}

/// Where a slot's picture is now: the stored path goes stale when the data folder is moved. Empty when there
/// is no such file in the data folder.
std::string FindPicture(const std::string& stored, int slot) {
    if (LiesInFolder(stored, GetProfileDataFolder()) && !IsGone(stored))
        return stored;
    const std::string folder = GetSlotFolder(slot);
    const std::string moved = folder + "/" + stored.substr(stored.find_last_of("/\\") + 1);
    return LiesInFolder(moved, folder) && !IsGone(moved) ? moved : std::string();
}

/// Whether the first result is better than the second: a higher grade, then a higher score.
bool IsBetter(const RecipeProgress& result, const RecipeProgress& than) {
    return std::tie(result.grade, result.score, result.tried) > std::tie(than.grade, than.score, than.tried);
}

} // namespace

ProfileManager::ProfileManager() {
    ReleaseProfiles();
    const std::string path = GetProfilesFilePath();
    const Result result = LoadPath(path);

    // A mistake that lost nothing the game uses (an unknown element, a number that is not one) is reported,
    // and the next save writes back what was read; one that lost a player's progress keeps the file first.
    const bool readInFull = result == Result::Complete && mProfilesRead > 0 && !mLost;
    if (result == Result::NotOpened)
        SetProfileFileState(ProfileFileState::Unopened);
    else
        SetProfileFileState(readInFull ? ProfileFileState::Read : ProfileFileState::Damaged);
    if (result != Result::SyntaxError && mProfilesRead == 0 && !IsGone(path))
        ReportProfileProblem("No profiles could be read from " + path);

    // The selection may name a slot that a broken file never got to.
    if (ProfileList.selected >= mProfilesRead && !readInFull)
        SelectProfile(kNoProfile);
    else
        CheckSelection();
    if (gGameApp && IsProfileSlot(ProfileList.selected))
        gGameApp->mPlayerName = ProfileList.slots[ProfileList.selected].name;
}

void ProfileManager::OnStartElement(const std::wstring& name) {
    if (name == L"profiles") {
        const int slot = GetIntAttribute(L"selected");
        SelectProfile(IsProfileSlot(slot) || slot == kNoProfile ? slot : kNoProfile);
        if (slot != ProfileList.selected)
            Warn(text::Format(L"selected=\"%s\" names none of the %d slots; no player is selected",
                              GetAttribute(L"selected"), kProfileSlotCount));
        if (HasAttribute(L"selected"))
            mSelectionSource = GetElement().source;
    } else if (name == L"profile") {
        BeginProfile();
    } else if (name == L"state" || name == L"category") {
        if (!mProfile)
            WarnLost(text::Format(L"<%s> is ignored: it is not inside a <profile>", name));
        else if (name == L"state")
            BeginState(mProfile->state);
        else
            BeginCategory(mProfile->state);
    } else if (name == L"recipe" || name == L"exam") {
        if (mCategory)
            ReadResult(name == L"recipe");
        else
            WarnLost(text::Format(L"<%s> is ignored: it is not inside a <category>", name));
    } else {
        WarnUnknown(name);
    }
}

void ProfileManager::BeginProfile() {
    mCategory = nullptr;
    mHasState = false;
    mProfile = IsProfileSlot(mProfilesRead) ? &ProfileList.slots[mProfilesRead++] : nullptr;
    if (mProfile)
        mProfile->name = GetAttribute(L"name");
    else
        WarnLost(L"<profile> is ignored: all slots are taken");
}

// A second element of a name already read is a damaged file: what is kept is the better of the two, and the
// warning makes the next save keep a copy of the file.

void ProfileManager::BeginState(ProfileState& state) {
    if (!mHasState) {
        mHasState = true;
        ReadState(state);
        return;
    }
    ProfileState second;
    ReadState(second);
    WarnLost(L"a second <state> in the profile; the one with the higher score is kept");
    if (second.score > state.score) {
        second.categories = std::move(state.categories);
        state = std::move(second);
    }
}

void ProfileManager::ReadState(ProfileState& state) const {
    state.score = GetIntAttribute(L"score");
    state.chef = GetAttribute(L"chef");
    state.playTime.hours = GetIntAttribute(L"hours");
    state.playTime.minutes = GetIntAttribute(L"minutes");
    state.playTime.centiseconds = GetIntAttribute(L"centiseconds");
    state.beatGame = GetIntAttribute(L"beat-game") != 0;
    state.shownTutorial = GetIntAttribute(L"shown-tutorial") != 0;
    state.recipeGrade = GetGradeAttribute(L"recipe-grade");
    state.examGrade = GetGradeAttribute(L"exam-grade");
}

void ProfileManager::BeginCategory(ProfileState& state) {
    const std::wstring& name = GetAttribute(L"name");
    CategoryProgress read;
    read.recipeIntroduced = GetIntAttribute(L"recipe-introduced") != 0;
    read.examIntroduced = GetIntAttribute(L"exam-introduced") != 0;
    read.recipeUnlocked = GetIntAttribute(L"recipe-unlocked") != 0;
    read.examUnlocked = GetIntAttribute(L"exam-unlocked") != 0;
    read.recipeGrade = GetGradeAttribute(L"recipe-grade");
    read.examGrade = GetGradeAttribute(L"exam-grade");

    const auto [found, isNew] = state.categories.try_emplace(name);
    mCategory = &found->second;
    if (isNew) {
        *mCategory = std::move(read);
        return;
    }
    // Progress is only ever gained, so the two are joined.
    WarnLost(L"a second <category name=\"" + name + L"\"> in the profile; the two are joined");
    mCategory->recipeIntroduced |= read.recipeIntroduced;
    mCategory->examIntroduced |= read.examIntroduced;
    mCategory->recipeUnlocked |= read.recipeUnlocked;
    mCategory->examUnlocked |= read.examUnlocked;
    mCategory->recipeGrade = std::max(mCategory->recipeGrade, read.recipeGrade);
    mCategory->examGrade = std::max(mCategory->examGrade, read.examGrade);
}

void ProfileManager::ReadResult(bool isRecipe) const {
    auto& results = isRecipe ? mCategory->recipes : mCategory->exams;
    const std::wstring& name = GetAttribute(L"name");
    RecipeProgress read = {
        .score = GetIntAttribute(L"score"),
        .maxScore = GetIntAttribute(L"maxscore"),
        .grade = GetGradeAttribute(L"grade"),
        .tried = isRecipe && GetIntAttribute(L"tried") != 0,
        .picture = nullptr,
    };
    const auto [found, isNew] = results.try_emplace(name);
    if (!isNew) {
        WarnLost(L"a second <" + std::wstring(isRecipe ? L"recipe" : L"exam") + L" name=\"" + name +
                 L"\"> in the category; the better result is kept");
        if (!IsBetter(read, found->second))
            return;
    }
    found->second = std::move(read);
    LoadPicture(found->second);
}

int ProfileManager::GetGradeAttribute(const std::wstring& name) const {
    const int grade = GetIntAttribute(name);
    if (grade < 0 || grade > kBestGrade)
        Warn(name + L"=\"" + GetAttribute(name) + L"\" is not a grade");
    return std::clamp(grade, 0, kBestGrade);
}

void ProfileManager::LoadPicture(RecipeProgress& result) const {
    const std::wstring& name = GetAttribute(L"imagename");
    if (name.empty())
        return;
    const std::string path = FindPicture(text::ToUtf8(name), mProfilesRead - 1);
    if (path.empty()) {
        WarnLost(L"the picture \"" + name + L"\" is ignored: it is not in the game's data folder");
        return;
    }
    result.picture.reset(gApp ? gApp->GetImageFromDisk(path, true, true) : nullptr);
    if (!result.picture)
        result.unloadedPicturePath = text::ToWide(path);
}

} // namespace larkmead

namespace larkmead {

void ProfileManager::WarnLost(const std::wstring& message) const {
    mLost = true;
    Warn(message);
}

void ProfileManager::CheckSelection() {
    const int slot = ProfileList.selected;
    if (slot < mProfilesRead || !mSelectionSource.file)
        return;
    WarnAt(
        mSelectionSource,
        text::Format(L"selected=\"%d\" names a profile the file does not hold; no player is selected", slot));
    SelectProfile(kNoProfile);
}

} // namespace larkmead
