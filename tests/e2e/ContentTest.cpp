#include "anim/AnimationStats.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "platform/text/Utf8.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace larkmead {
namespace {

using namespace test;
namespace fs = std::filesystem;

/// One kind of thing the game finds by name.
struct NameKind {
    /// The calls whose literal argument is such a name. The sources are searched for them.
    std::string calls;
    /// The names that the code puts together or keeps in tables.
    std::vector<std::wstring> otherNames;
    /// The script attributes that hold such a name.
    std::vector<std::wstring> attributes;
    bool (*exists)(const std::wstring&);
};

const NameKind kNameKinds[] = {
    {R"(LookupImage|GetRequiredImage|ImageTable\.Get)",
     {L"custom_pointer",
      L"custom_hand",
      L"custom_dragging",
      L"custom_text",
      L"T",
      L"O",
      L"L",
      L"V",
      L"A",
      L"O_Tilt",
      L"V_Tilt",
      L"GameLogo",
      L"Loadingbar_base",
      L"Loadingbar_Top",
      L"PlayGameUp",
      L"PlayGameOver",
      L"PlayGameDown",
      L"PlayGameDisabled",
      L"PlateUp",
      L"PlateOver",
      L"PlateDown",
      L"PlateDisabled",
      L"ButtonUp",
      L"ButtonOver",
      L"ButtonDown",
      L"ButtonDisabled",
      L"timer",
      L"timer_shine",
      L"plate_topdown",
      L"plate_angle",
      L"goodstar",
      L"goodhalfstar",
      L"badstar",
      L"badhalfstar",
      L"emptystar"},
     {L"image"},
     [](const std::wstring& name) { return LookupImage(name) || DynamicImageDescriptions.Contains(name); }},
    {"DrawFramedTextBox",
     {},
     {L"textbox"},
     [](const std::wstring& name) {
         return std::ranges::all_of(
             std::array{L"_lt", L"_ct", L"_rt", L"_lc", L"_cc", L"_rc", L"_lb", L"_cb", L"_rb"},
             [&](const wchar_t* piece) { return LookupImage(name + piece) != nullptr; });
     }},
    {R"(GetRequiredFont|FontTable\.Get)",
     {},
     {L"font", L"font-over", L"font-down", L"font-disabled"},
     [](const std::wstring& name) { return FontTable.Get(name) != nullptr; }},
    {R"(LookupSoundId|PlaySoundByName|SoundTable\.Get)",
     {L"bounce", L"land"},
     {},
     [](const std::wstring& name) { return LookupSoundId(name) != kNoSound; }},
    {"GetMusicConstant", {}, {}, [](const std::wstring& name) { return GetMusicConstant(name) != kNoMusic; }},
    {"GetIntConstant", {}, {}, [](const std::wstring& name) { return IntConstantTable.Contains(name); }},
    {"GetDoubleConstant",
     {},
     {},
     [](const std::wstring& name) { return DoubleConstantTable.Contains(name); }},
    {"InterpreterMenu|Transition|AnimationWidget|StartByName|QueueByName",
     {},
     {L"animation"},
     [](const std::wstring& name) { return !GetAnimationScript(name).elements.empty(); }},
    {R"(GetLocalizedString|LocalizationTable\.Get)",
     {L"notice_button", L"quit_confirm", L"quit_cancel", L"hud_options"},
     {L"text"},
     [](const std::wstring& name) { return !GetLocalizedString(name).empty(); }},
    {"NoticeMenu|ConfirmMenu|ConfirmMainMenu",
     {},
     {},
     [](const std::wstring& name) {
         return !GetLocalizedTitle(name).empty() && !GetLocalizedText(name).empty();
     }},
};

class ContentTest : public GameSession {
protected:
    void SetUp() override {
        Start();
        FinishLoading(*mGame);
        EXPECT_THAT(mEnvironment.Popups(), testing::IsEmpty());
        EXPECT_EQ(mLog.Warnings(), "");
    }
};

TEST_F(ContentTest, HoldsEveryNameTheCodeLooksUp) {
    std::string sources;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LARKMEAD_SOURCE_DIR) / "src")) {
        std::istringstream lines(entry.is_regular_file() ? ReadFile(entry) : "");
        for (std::string line; std::getline(lines, line);) {
            if (line.find("L\"") != std::string::npos)
                sources += line + '\n';
        }
    }

    for (const NameKind& kind : kNameKinds) {
        std::vector<std::wstring> names = kind.otherNames;
        const std::regex call("\\b(?:" + kind.calls + R"re()\((?:g, )?L"([^"]+)"[,)])re");
        for (std::sregex_iterator match(sources.begin(), sources.end(), call), end; match != end; ++match)
            names.push_back(text::ToWide(match->str(1)));
        EXPECT_GT(names.size(), kind.otherNames.size()) << "no call of " << kind.calls << " found";
        for (const std::wstring& name : names)
            EXPECT_TRUE(kind.exists(name)) << text::ToUtf8(name) << " (" << kind.calls << ")";
    }
}

TEST_F(ContentTest, HoldsEveryNameTheScriptsUse) {
    std::vector<ScriptElement> commands;
    std::multimap<std::wstring, std::wstring> passedVariables;
    for (const auto& [name, script] : AnimationScriptMap.Snapshot()) {
        for (const ScriptElement& command : script.elements) {
            commands.push_back(command);
            if (command.Tag() == L"play")
                passedVariables.insert(command.attributes.begin(), command.attributes.end());
        }
    }

    const auto expectExists = [&](const NameKind& kind, const ScriptElement& command,
                                  const std::wstring& name) {
        EXPECT_TRUE(kind.exists(name)) << command.source.ToString() << ": " << text::ToUtf8(name);
    };
    for (const NameKind& kind : kNameKinds) {
        for (const std::wstring& attribute : kind.attributes) {
            for (const ScriptElement& command : commands) {
                auto [passed, end] = passedVariables.equal_range(command.Get(attribute));
                if (passed == end && command.Has(attribute))
                    expectExists(kind, command, command.Get(attribute));
                for (; passed != end; ++passed)
                    expectExists(kind, command, passed->second);
            }
        }
    }
}

} // namespace
} // namespace larkmead
