#include "anim/AnimationStats.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "platform/text/Utf8.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace larkmead {
namespace {

using namespace test;
namespace fs = std::filesystem;

/// One kind of thing the game finds by name. The lists are words with blanks between them.
struct NameKind {
    /// The calls whose first argument is such a name. The sources are searched for them.
    std::wstring calls = {};
    /// The names that the code puts together or keeps in tables.
    std::wstring otherNames = {};
    /// The script attributes that hold such a name.
    std::wstring attributes = {};
    bool (*exists)(const std::wstring&);
};

std::vector<std::wstring> Words(const std::wstring& list) {
    std::wistringstream stream(list);
    return {std::istream_iterator<std::wstring, wchar_t>(stream), {}};
}

bool HasImage(const std::wstring& name) {
    return LookupImage(name) || DynamicImageDescriptions.Contains(name);
}

bool HasTextBox(const std::wstring& name) {
    return std::ranges::all_of(Words(L"_lt _ct _rt _lc _cc _rc _lb _cb _rb"),
                               [&](const std::wstring& piece) { return HasImage(name + piece); });
}

bool HasText(const std::wstring& key) {
    return !GetLocalizedString(key).empty();
}

const NameKind kNameKinds[] = {
    {.calls = L"LookupImage GetRequiredImage ImageTable.Get",
     .otherNames = L"custom_pointer custom_hand custom_dragging custom_text T O L V A O_Tilt V_Tilt GameLogo "
                   L"Loadingbar_base Loadingbar_Top PlayGameUp PlayGameOver PlayGameDown PlayGameDisabled "
                   L"PlateUp PlateOver PlateDown PlateDisabled ButtonUp ButtonOver ButtonDown ButtonDisabled "
                   L"timer timer_shine plate_topdown plate_angle goodstar goodhalfstar badstar badhalfstar "
                   L"emptystar",
     .attributes = L"image",
     .exists = HasImage},
    {.otherNames = L"lefttextbox", .attributes = L"textbox", .exists = HasTextBox},
    {.calls = L"GetRequiredFont FontTable.Get",
     .attributes = L"font font-over font-down font-disabled",
     .exists = [](const std::wstring& name) { return FontTable.Get(name) != nullptr; }},
    {.calls = L"LookupSoundId PlaySoundByName SoundTable.Get",
     .otherNames = L"bounce land",
     .exists = [](const std::wstring& name) { return LookupSoundId(name) != kNoSound; }},
    {.calls = L"GetMusicConstant",
     .exists = [](const std::wstring& name) { return GetMusicConstant(name) != kNoMusic; }},
    {.calls = L"GetIntConstant",
     .exists = [](const std::wstring& name) { return IntConstantTable.Contains(name); }},
    {.calls = L"GetDoubleConstant",
     .exists = [](const std::wstring& name) { return DoubleConstantTable.Contains(name); }},
    {.calls = L"InterpreterMenu Transition AnimationWidget StartByName QueueByName",
     .attributes = L"animation",
     .exists = [](const std::wstring& name) { return !GetAnimationScript(name).elements.empty(); }},
    {.calls = L"GetLocalizedString LocalizationTable.Get",
     .otherNames = L"notice_button quit_confirm quit_cancel hud_options",
     .attributes = L"text",
     .exists = HasText},
    {.calls = L"NoticeMenu ConfirmMenu ConfirmMainMenu",
     .exists =
         [](const std::wstring& name) { return HasText(name + L"_title") && HasText(name + L"_text"); }},
};

/// The names in every `call(L"name")` and `call(L"name", ...)` of the sources.
std::vector<std::wstring> FindArguments(const std::wstring& sources, const std::wstring& calls) {
    std::vector<std::wstring> names;
    for (const std::wstring& call : Words(calls)) {
        const std::wstring opening = call + L"(L\"";
        for (size_t at = sources.find(opening); at != sources.npos; at = sources.find(opening, at + 1)) {
            const size_t first = at + opening.size();
            const size_t end = sources.find(L'"', first);
            if (end > first && (sources[end + 1] == L')' || sources[end + 1] == L','))
                names.push_back(sources.substr(first, end - first));
        }
    }
    return names;
}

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
    std::wstring sources;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LARKMEAD_SOURCE_DIR) / "src")) {
        if (entry.is_regular_file())
            sources += text::ToWide(ReadFile(entry));
    }

    for (const NameKind& kind : kNameKinds) {
        SCOPED_TRACE(text::ToUtf8(kind.calls));
        std::vector<std::wstring> names = FindArguments(sources, kind.calls);
        EXPECT_EQ(names.empty(), kind.calls.empty()) << "the calls have been renamed";
        std::ranges::copy(Words(kind.otherNames), std::back_inserter(names));
        for (const std::wstring& name : names)
            EXPECT_TRUE(kind.exists(name)) << text::ToUtf8(name);
    }
}

TEST_F(ContentTest, HoldsEveryNameTheScriptsUse) {
    // Variables that the screens set before their scripts read them; their values come from the game's data.
    const std::vector<std::wstring> hostVariables = Words(L"country-name name country dropped_food_image");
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
        for (const std::wstring& attribute : Words(kind.attributes)) {
            for (const ScriptElement& command : commands) {
                // Such a text is shown as it stands, often from a variable that the host sets.
                if (attribute == L"text" && command.Get(L"lookup") == L"false")
                    continue;
                if (std::ranges::find(hostVariables, command.Get(attribute)) != hostVariables.end())
                    continue;
                auto [passed, end] = passedVariables.equal_range(command.Get(attribute));
                if (passed == end && command.Has(attribute))
                    expectExists(kind, command, command.Get(attribute));
                for (; passed != end; ++passed)
                    expectExists(kind, command, passed->second);
            }
        }
    }
}

// Exams show no step cards, so a player meets each kind of step first in a recipe: every kind that an exam or
// skill test plays is taught by a recipe of its island or of an island played before it.
TEST_F(ContentTest, ExamsPlayOnlyKindsTheRecipesTaught) {
    const auto kindOf = [](const ScriptRecord& step) { return text::ToUtf8(step.name); };
    std::set<std::string> taught;
    ASSERT_FALSE(CategoryList.empty());
    for (const Category& island : CategoryList) {
        for (const Recipe& recipe : island.recipes) {
            for (const ScriptRecord& step : recipe.steps)
                taught.insert(kindOf(step));
        }
        for (const Exam& exam : island.exams) {
            for (const ScriptRecord& step : exam.steps)
                EXPECT_TRUE(taught.contains(kindOf(step)))
                    << text::ToUtf8(exam.id) << " plays " << kindOf(step);
        }
    }
}

// Several people add to these files at once; a block that a merge brings in twice loads without a word, and
// the copy that wins is the one read last. Each image, sound, text and script is defined in one place.
TEST(ContentFiles, DefineEachNameOnce) {
    const std::pair<const char*, const char*> definitions[] = {
        {"assets.xml", R"re(<(image|sound|soundloop|music|voice)\s+name="([^"]+)")re"},
        {"localization.xml", R"re(<(\w+)\s+tag="([^"]+)")re"},
        {"animations.xml", R"re(<(animation)\s+name="([^"]+)")re"},
    };
    for (const auto& [file, pattern] : definitions) {
        const std::string content = ReadFile(fs::path(LARKMEAD_SOURCE_DIR) / "content/properties" / file);
        const std::regex definition(pattern);
        std::map<std::string, int> count;
        for (auto it = std::sregex_iterator(content.begin(), content.end(), definition);
             it != std::sregex_iterator(); ++it)
            ++count[(*it)[1].str() + " " + (*it)[2].str()];
        for (const auto& [name, times] : count)
            EXPECT_EQ(times, 1) << file << ": " << name;
    }
}

} // namespace
} // namespace larkmead
