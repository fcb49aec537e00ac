#pragma once

#include "data/Parser.h"
#include "data/Profiles.h"

namespace larkmead {

/// Reads profiles.xml into `ProfileList` and tells the application the selected player's name.
class ProfileManager final : public Parser {
public:
    ProfileManager();

private:
    void OnStartElement(const std::wstring& name) override;

    void BeginProfile();
    void BeginState(ProfileState& state);
    void ReadState(ProfileState& state) const;
    void BeginCategory(ProfileState& state);
    void ReadResult(bool isRecipe) const;
    int GetGradeAttribute(const std::wstring& name) const;
    void LoadPicture(RecipeProgress& result) const;
    /// Logs a mistake that cost something the game uses, so that the file is kept before it is saved over.
    void WarnLost(const std::wstring& message) const;
    /// The selection must name a slot that holds a player.
    void CheckSelection();

    int mProfilesRead = 0;
    Profile* mProfile = nullptr;
    CategoryProgress* mCategory = nullptr;
    /// Whether the profile being read has had its <state>.
    bool mHasState = false;
    /// Whether something of a player was dropped or altered, which a save would lose for good.
    mutable bool mLost = false;
    /// Where the selection was read.
    SourceLocation mSelectionSource;
};

} // namespace larkmead
