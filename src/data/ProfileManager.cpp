#include "data/ProfileManager.h"

#include "app/GameApp.h"
#include "data/ProfileFile.h"
#include "platform/os/Folders.h"
#include "platform/os/Log.h"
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

} // namespace

ProfileManager::ProfileManager() {
    ReleaseProfiles();
    const std::string path = GetProfilesFilePath();
    const Result result = LoadPath(path);

    const bool readInFull = result == Result::Complete && mProfilesRead > 0 && !mSkippedAny;
    SetProfileFileState(readInFull ? ProfileFileState::Read : ProfileFileState::Damaged);
    if (result != Result::SyntaxError && mProfilesRead == 0 && os::PathExists(path))
        os::LogWarning(path + ": the file is unreadable or holds no profiles");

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
            Skip(name, L"profile");
        else if (name == L"state")
            ReadState(mProfile->state);
        else
            BeginCategory(mProfile->state);
    } else if (name == L"recipe" || name == L"exam") {
        if (mCategory)
            ReadResult(name == L"recipe");
        else
            Skip(name, L"category");
    } else {
        WarnUnknown(name);
        mSkippedAny = true;
    }
}

void ProfileManager::BeginProfile() {
    mCategory = nullptr;
    mProfile = IsProfileSlot(mProfilesRead) ? &ProfileList.slots[mProfilesRead++] : nullptr;
    if (mProfile) {
        mProfile->name = GetAttribute(L"name");
    } else {
        Warn(L"<profile> is ignored: all slots are taken");
        mSkippedAny = true;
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
    results[GetAttribute(L"name")] = {
        .score = GetIntAttribute(L"score"),
        .maxScore = GetIntAttribute(L"maxscore"),
        .grade = GetGradeAttribute(L"grade"),
        .tried = isRecipe && GetIntAttribute(L"tried") != 0,
        .picture = LoadPicture(),
    };
}

int ProfileManager::GetGradeAttribute(const std::wstring& name) const {
    const int grade = GetIntAttribute(name);
    if (grade < 0 || grade > kBestGrade)
        Warn(name + L"=\"" + GetAttribute(name) + L"\" is not a grade");
    return std::clamp(grade, 0, kBestGrade);
}

std::unique_ptr<Image> ProfileManager::LoadPicture() const {
    const std::wstring& name = GetAttribute(L"imagename");
    if (name.empty() || !gApp)
        return nullptr;

    const std::string path = text::ToUtf8(name);
    if (!LiesInFolder(path, GetProfileDataFolder())) {
        Warn(L"the picture \"" + name + L"\" is ignored: it is not in the game's data folder");
        return nullptr;
    }
    return std::unique_ptr<Image>(gApp->GetImageFromDisk(path, true, true));
}

void ProfileManager::Skip(const std::wstring& name, const std::wstring& parent) {
    WarnMisplaced(name, parent);
    mSkippedAny = true;
}

} // namespace larkmead
