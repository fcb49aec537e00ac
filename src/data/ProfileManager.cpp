#include "data/ProfileManager.h"

#include "app/GameApp.h"
#include "data/ProfileFile.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <filesystem>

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

} // namespace

ProfileManager::ProfileManager() {
    ReleaseProfiles();
    const std::string path = GetProfilesFilePath();
    const Result result = LoadPath(path);

    // Whatever was warned about has been dropped or altered, so a save would lose it.
    const bool readInFull = result == Result::Complete && mProfilesRead > 0 && !HasWarned();
    if (result == Result::NotOpened)
        SetProfileFileState(ProfileFileState::Unopened);
    else
        SetProfileFileState(readInFull ? ProfileFileState::Read : ProfileFileState::Damaged);
    if (result != Result::SyntaxError && mProfilesRead == 0 && !IsGone(path))
        ReportProfileProblem("No profiles could be read from " + path);

    // The selection may name a slot that a broken file never got to.
    if (ProfileList.selected >= mProfilesRead && !readInFull)
        SelectProfile(kNoProfile);
    if (gGameApp && IsProfileSlot(ProfileList.selected))
        gGameApp->mPlayerName = ProfileList.slots[ProfileList.selected].name;
}

void ProfileManager::OnStartElement(const std::wstring& name) {
    if (name == L"profiles") {
        const int slot = GetIntAttribute(L"selected");
        SelectProfile(IsProfileSlot(slot) ? slot : kNoProfile);
    } else if (name == L"profile") {
        BeginProfile();
    } else if (name == L"state" || name == L"category") {
        if (!mProfile)
            WarnMisplaced(name, L"profile");
        else if (name == L"state")
            ReadState(mProfile->state);
        else
            BeginCategory(mProfile->state);
    } else if (name == L"recipe" || name == L"exam") {
        if (mCategory)
            ReadResult(name == L"recipe");
        else
            WarnMisplaced(name, L"category");
    } else {
        WarnUnknown(name);
    }
}

void ProfileManager::BeginProfile() {
    mCategory = nullptr;
    mProfile = IsProfileSlot(mProfilesRead) ? &ProfileList.slots[mProfilesRead++] : nullptr;
    if (mProfile)
        mProfile->name = GetAttribute(L"name");
    else
        Warn(L"<profile> is ignored: all slots are taken");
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
    mCategory = &state.categories[GetAttribute(L"name")];
    *mCategory = {};
    mCategory->recipeIntroduced = GetIntAttribute(L"recipe-introduced") != 0;
    mCategory->examIntroduced = GetIntAttribute(L"exam-introduced") != 0;
    mCategory->recipeUnlocked = GetIntAttribute(L"recipe-unlocked") != 0;
    mCategory->examUnlocked = GetIntAttribute(L"exam-unlocked") != 0;
    mCategory->recipeGrade = GetGradeAttribute(L"recipe-grade");
    mCategory->examGrade = GetGradeAttribute(L"exam-grade");
}

void ProfileManager::ReadResult(bool isRecipe) const {
    auto& results = isRecipe ? mCategory->recipes : mCategory->exams;
    RecipeProgress& result = results[GetAttribute(L"name")];
    result = {
        .score = GetIntAttribute(L"score"),
        .maxScore = GetIntAttribute(L"maxscore"),
        .grade = GetGradeAttribute(L"grade"),
        .tried = isRecipe && GetIntAttribute(L"tried") != 0,
        .picture = nullptr,
    };
    LoadPicture(result);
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
        Warn(L"the picture \"" + name + L"\" is ignored: it is not in the game's data folder");
        return;
    }
    result.picture.reset(gApp ? gApp->GetImageFromDisk(path, true, true) : nullptr);
    if (!result.picture)
        result.unloadedPicturePath = text::ToWide(path);
}

} // namespace larkmead
