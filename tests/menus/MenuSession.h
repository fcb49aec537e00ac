#pragma once

#include "data/Profiles.h"
#include "e2e/ButtonLayout.h"
#include "e2e/GameSession.h"
#include "platform/text/Utf8.h"
#include "support/Golden.h"

#include <algorithm>
#include <string>

namespace larkmead::test {

/// The demo game entered as a player, past the first run's notice, for a screen to be opened on top.
class MenuSession : public GameSession {
protected:
    void EnterAs(const std::wstring& name = L"Ann") {
        Start();
        Quit();
        Start();
        EnterGame(name);
        Watch(2);
    }

    /// Lets time pass with a draw after each update.
    void Watch(int updates) {
        for (int i = 0; i < updates; ++i) {
            RunUpdates(*mGame);
            Draw(*mGame);
        }
    }

    void ExpectScreen(const std::string& name) {
        EXPECT_TRUE(MatchesGolden("menus_" + name, ScreenPixels(*mGame), 800, 600, {12, 0.001}));
        ExpectButtonsFit(*mGame);
    }

    /// The profile file, good enough for one that holds only ASCII.
    static std::string ReadProfiles() {
        std::string text = ReadFile(GetProfilesFilePath());
        std::erase(text, '\0');
        return text;
    }

    /// The name attributes of the eight profiles, from the file.
    static std::vector<std::string> StoredNames() {
        const std::string text = ReadProfiles();
        std::vector<std::string> names;
        const std::string opening = "<profile name=\"";
        for (size_t at = text.find(opening); at != text.npos; at = text.find(opening, at + 1)) {
            const size_t first = at + opening.size();
            names.push_back(text.substr(first, text.find('"', first) - first));
        }
        return names;
    }

    static std::string StoredSelection() {
        const std::string text = ReadProfiles();
        const std::string opening = "selected=\"";
        const size_t first = text.find(opening) + opening.size();
        return text.substr(first, text.find('"', first) - first);
    }

    /// The names in the slots, as the game holds them.
    static std::vector<std::string> SlotNames() {
        std::vector<std::string> names;
        for (const Profile& profile : ProfileList.slots)
            names.push_back(text::ToUtf8(profile.name));
        return names;
    }
};

} // namespace larkmead::test
