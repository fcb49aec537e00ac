/*
 * Tests how players' progress is kept, from the exact bytes of the profile file to the folders
 * with their pictures. Most tests build a state through CreateProfile and North, restart by saving
 * and loading again, and compare the global ProfileList. Many write a damaged file by hand,
 * because the code has to save what it can, keep a copy when progress was lost, and leave alone a
 * file it has not read. The profiles, the selected slot and the sandbox folder are shared state,
 * so the order of saving and loading matters in each test.
 */
#include "data/Profiles.h"

#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/GradeStars.h"
#include "data/ProfileFile.h"
#include "data/ProfileManager.h"
#include "platform/os/Folders.h"
#include "platform/text/Utf8.h"
#include "widgets/DynamicWidget.h"

#include <csignal>
#include <sys/resource.h>

namespace larkmead {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class ProfilesTest : public test::DataTest {
protected:
    // One category, so that a new profile has something to unlock.
    ProfilesTest() { CategoryList.push_back({L"north", {}, {}}); }

    // Plays the end of one session and the start of the next. A failed assertion here ends just
    // this helper, not the calling test.
    static void Restart() {
        ASSERT_TRUE(SaveProfiles());
        ProfileManager();
    }

    // The suffix selects a copy beside the profile file, such as ".damaged".
    static std::string FileBytes(const std::string& suffix = "") {
        return test::ReadFile(GetProfilesFilePath() + suffix);
    }

    // Needs a selected player, since the state is null without one. It looks the category up again
    // at each call, so it stays valid after a restart, and creates an entry that does not exist
    // yet.
    static CategoryProgress& North() { return GetCurrentProfileState()->categories[L"north"]; }

    // The picture gets a path but no pixels; the PNG behind it is written first.
    static std::unique_ptr<Image> MakePicture(const std::string& path) {
        WriteImage(path);
        auto picture = std::make_unique<Image>();
        picture->SetPath(text::ToWide(path + ".png"));
        return picture;
    }
};

TEST_F(ProfilesTest, TheFileHasItsExactLayoutAndReadsBackTheSame) {
    ProfileManager();
    EXPECT_EQ(GetCurrentProfileState(), nullptr);
    EXPECT_EQ(mLog.Warnings(), "");

    CreateProfile(L"Ada");
    ProfileState& state = *GetCurrentProfileState();
    // The numbers differ from each other, so two swapped fields would show in the file.
    state = {{true, 1, 2, 3}, 400, L"bo", true, false, 5, 6, {}};
    // South is added before north although the file lists north first, so the output does not
    // depend on insertion order.
    state.categories[L"south"] = {false, true, false, true, 7, 8, {}, {}};
    North() = {true, false, true, false, 0, 0, {}, {}};
    North().recipes[L"soup"] = {90, 100, 9, true, nullptr};
    // The fourth value is written for recipes but not for exams, as the expected text shows.
    North().exams[L"test"] = {30, 200, 2, false, nullptr};
    ASSERT_TRUE(SaveProfiles());

    std::wstring expected =
        LR"(<profiles selected="0"><profile name="Ada"><state score="400" chef="bo" started="1" hours="1" )"
        LR"(minutes="2" centiseconds="3" beat-game="1" shown-tutorial="0" recipe-grade="5" exam-grade="6">
<category name="north" recipe-introduced="1" exam-introduced="0" recipe-unlocked="1" exam-unlocked="0" )"
        LR"(recipe-grade="0" exam-grade="0">
<recipe name="soup" score="90" maxscore="100" grade="9" tried="1" imagename=""/>
<exam name="test" score="30" maxscore="200" grade="2" imagename=""/>
</category>
<category name="south" recipe-introduced="0" exam-introduced="1" recipe-unlocked="0" exam-unlocked="1" )"
        LR"(recipe-grade="7" exam-grade="8">
</category>
</state>
</profile>
)";
    // Unused slots are written too, so the position in the file gives the slot number.
    for (int slot = 1; slot < kProfileSlotCount; ++slot) {
        expected += LR"(<profile name=""><state score="0" chef="" started="0" hours="0" minutes="0" )"
                    LR"(centiseconds="0" beat-game="0" shown-tutorial="0" recipe-grade="0" exam-grade="0">)"
                    L"\n</state>\n</profile>\n";
    }
    const std::string saved = FileBytes();
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_THAT(saved, StartsWith("\xFF\xFE<"));
    EXPECT_EQ(text::DecodeTextFile(saved), expected + L"</profiles>");

    // Cleared so that the name can only come from the file.
    mApp.mPlayerName.clear();
    ProfileManager();
    EXPECT_EQ(mApp.mPlayerName, L"Ada");
    // The file says started="1", but loading leaves the clock stopped. Setting the flag again
    // makes the next save match the first byte for byte.
    EXPECT_FALSE(std::exchange(GetCurrentProfileState()->playTime.started, true));
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_FALSE(fs::exists(GetProfilesFilePath() + ".damaged"));
}

TEST_F(ProfilesTest, AnyNameSurvivesASave) {
    // Markup, placeholders, an entity as plain text, outer blanks, format specifiers and a
    // character beyond 16 bits all have to come back unchanged.
    const std::wstring names[] = {L"<&\"'>", L"[player]", L"&amp;", L" a\tb\n ", L"%s%n", L"Zoë\U0001F373"};
    for (const std::wstring& name : names)
        CreateProfile(name);
    // A control character, a null, a lone surrogate and U+FFFF are not allowed in XML, so each
    // comes back as U+FFFD. The list form is needed to get the null into the string.
    CreateProfile({L'a', 1, 0, 0xD800, 0xFFFF});
    Restart();

    for (size_t slot = 0; slot < std::size(names); ++slot)
        EXPECT_EQ(ProfileList.slots[slot].name, names[slot]);
    EXPECT_EQ(mApp.mPlayerName, L"a\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST_F(ProfilesTest, ANewNameStartsTheSlotAfresh) {
    // Fills all slots, which leaves the last one, 7, selected.
    for (int slot = 0; slot < kProfileSlotCount; ++slot)
        CreateProfile(std::to_wstring(slot));
    GetCurrentProfileState()->score = 50;
    const std::string picture = GetProfileFolder() + "soup.png";
    test::WriteFile(picture, "x");

    // Renaming to the same name keeps the progress, and slot 8 does not exist, so neither call may
    // change anything.
    RenameProfile(7, L"7");
    RenameProfile(8, L"outside");
    EXPECT_EQ(GetCurrentProfileState()->score, 50);
    EXPECT_TRUE(fs::exists(picture));

    // With no slot free, the new player takes over the selected one, and the old score and
    // pictures have to go.
    CreateProfile(L"ninth");
    EXPECT_EQ(ProfileList.selected, 7);
    EXPECT_EQ(GetCurrentProfileState()->score, 0);
    EXPECT_TRUE(North().recipeUnlocked);
    EXPECT_FALSE(fs::exists(picture));

    // An empty name frees slot 2 without touching the current player, and the next new player
    // moves in there.
    RenameProfile(2, L"");
    EXPECT_EQ(mApp.mPlayerName, L"ninth");
    // Creating a profile has to work even without categories to unlock.
    CategoryList.clear();
    CreateProfile(L"new");
    EXPECT_EQ(ProfileList.selected, 2);
}

TEST_F(ProfilesTest, WithoutAPlayerNoSlotFolderIsMade) {
    ASSERT_EQ(ProfileList.selected, kNoProfile);
    const std::string folder = GetProfileFolder();
    EXPECT_EQ(folder, GetProfileFolder(kProfileSlotCount));
    // Appending an empty part adds the trailing separator that the returned folder has.
    EXPECT_EQ(fs::path(folder), fs::path(GetProfilesFilePath()).parent_path() / "");
    // These are the names a folder would get from the two invalid indices.
    for (const char* stray : {"-1", "8"})
        EXPECT_FALSE(fs::exists(folder + stray)) << stray;
    CreateProfile(L"Ada");
    EXPECT_TRUE(fs::is_directory(GetProfileFolder()));
}

TEST_F(ProfilesTest, ASlotFolderThatIsALinkLosesOnlyTheLink) {
    test::WriteFile("photos/holiday.png", "x");
    CreateProfile(L"Ada");
    // The path goes through slot 1 because asking for slot 0 would create a real folder where the
    // link has to stand.
    fs::create_directory_symlink(test::SandboxDir() / "photos", GetProfileFolder(1) + "../0");
    // Emptying the slot clears its folder, which must remove the link and not follow it to the
    // photos.
    RenameProfile(0, L"");
    EXPECT_TRUE(fs::exists("photos/holiday.png"));
}

TEST_F(ProfilesTest, PicturesComeBackOnlyFromTheDataFolder) {
    CreateProfile(L"Ada");
    const std::string folder = GetProfileFolder();
    const std::string outside = test::SandboxDir() / "secret";
    // The link lies inside the slot's folder but leads out of it, so a check of the path's text
    // alone would accept "link/secret".
    fs::create_directory_symlink(test::SandboxDir(), folder + "link");
    North().recipes[L"good"].picture = MakePicture(folder + "good");
    North().exams[L"gone"] = {1, 2, 3, false, MakePicture(folder + "gone")};
    North().exams[L"absolute"].picture = MakePicture(outside);
    North().exams[L"dots"].picture = MakePicture(folder + "../../secret");
    North().exams[L"link"].picture = MakePicture(folder + "link/secret");
    fs::remove(folder + "gone.png");
    Restart();
    // The first restart reads the pictures back; the second saves what that reading kept.
    Restart();
    EXPECT_EQ(text::DecodeTextFile(FileBytes()).find(L"gone.png"), std::wstring::npos);

    ASSERT_NE(North().recipes[L"good"].picture, nullptr);
    EXPECT_EQ(North().recipes[L"good"].picture->GetWidth(), 20);
    // Losing a picture must not cost the result it belongs to.
    EXPECT_EQ(North().exams[L"gone"].grade, 3);
    for (const auto& [name, result] : North().exams)
        EXPECT_EQ(result.picture, nullptr) << PrintToString(name);
}

TEST_F(ProfilesTest, PicturesFollowTheirFolder) {
    CreateProfile(L"Ada");
    North().recipes[L"soup"].picture = MakePicture(GetProfileFolder() + "soup");
    // Loads and then saves, so that the next call reads a file written under the current
    // conditions.
    const auto restartsWithPicture = [] {
        ProfileManager();
        return SaveProfiles() && North().recipes[L"soup"].picture != nullptr;
    };
    ASSERT_TRUE(SaveProfiles());

    // A name that is not UTF-8 cannot even be written into the file.
    const fs::path moved = test::SandboxDir() / "new h\xF6me";
    fs::rename(fs::path(GetProfilesFilePath()).parent_path(), moved);
    os::SetAppDataFolder(moved);
    // The first call reads a file written at the old place, the second one written at the new
    // place.
    EXPECT_TRUE(restartsWithPicture());
    EXPECT_TRUE(restartsWithPicture());

    fs::rename(moved / "0", "other disk");
    // A slot folder that is itself a link is accepted, unlike a link further down inside it.
    fs::create_directory_symlink(test::SandboxDir() / "other disk", moved / "0");
    EXPECT_TRUE(restartsWithPicture());

    // Of a path from another system just the file name counts, and it is looked for in the slot's
    // own folder.
    test::WriteFile(GetProfilesFilePath(), R"(<profiles><profile name="Ada"><category name="north">
        <recipe name="soup" imagename="C:\Games\0\soup.png"/></category></profile></profiles>)");
    EXPECT_TRUE(restartsWithPicture());
}

TEST_F(ProfilesTest, APictureThatFailsToLoadOnceIsNotForgotten) {
    CreateProfile(L"Ada");
    const std::string path = GetProfileFolder() + "soup";
    North().recipes[L"soup"].picture = MakePicture(path);
    // The file exists but cannot be decoded, so the picture is null after loading.
    test::WriteFile(path + ".png", "half copied");
    Restart();
    EXPECT_EQ(North().recipes[L"soup"].picture, nullptr);

    WriteImage(path);
    // This saves while the picture is null, so its name has to be remembered for the file or the
    // repaired image would not be found again.
    Restart();
    EXPECT_NE(North().recipes[L"soup"].picture, nullptr);
}

TEST_F(ProfilesTest, ANewPlayerSparesThePicturesOfOneWhoCouldNotBeRead) {
    test::WriteFile(GetProfileFolder(0) + "soup.png", "x");
    // The text ends inside the name, so no player can be read although pictures lie in the folder.
    test::WriteFile(GetProfilesFilePath(), "<profiles><profile name='Ad");
    ProfileManager();
    Restart();
    CreateProfile(L"Bo");
    // The new player gets slot 0 with an empty folder, while the old pictures move to "0.damaged".
    EXPECT_TRUE(fs::is_empty(GetProfileFolder()));
    EXPECT_EQ(test::ReadFile(os::GetAppDataFolder() + "0.damaged/soup.png"), "x");
}

TEST_F(ProfilesTest, ASaveThatFailsHalfwayLeavesTheOldFile) {
    CreateProfile(L"Ada");
    Restart();
    const std::string before = FileBytes();
    // A second player makes the state differ from the file, so an overwritten file would show.
    CreateProfile(L"Bo");

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    // Limits the file size to half of the old file, so writing fails partway as on a full disk.
    // The hard limit stays as it was, which allows the soft one to be raised again.
    const rlimit diskFull{before.size() / 2, normal.rlim_max};
    // Exceeding the limit sends SIGXFSZ, which would end the process; ignored, it makes the write
    // return an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &diskFull);
    const bool saved = SaveProfiles();
    // Put back before any check runs, since the limit holds for all files this process writes.
    setrlimit(RLIMIT_FSIZE, &normal);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(), before);
    ExpectWarnings({"could not be saved"});
    EXPECT_THAT(mApp.Popups(), ElementsAre(HasSubstr("could not be saved")));
}

TEST_F(ProfilesTest, ASaveTakesOverTheTemporariesOfKilledOnes) {
    CreateProfile(L"Ada");
    // One name without and one with a number, as left by saves that were cut short.
    for (const char* stale : {".tmp", ".4242.tmp"})
        test::WriteFile(GetProfilesFilePath() + stale, "<profiles><profile name='Ha");
    ASSERT_TRUE(SaveProfiles());
    EXPECT_THAT(os::ListFolder(GetProfileDataFolder()), Not(Contains(EndsWith(".tmp"))));
    ProfileManager();
    EXPECT_EQ(ProfileList.slots[0].name, L"Ada");
}

TEST_F(ProfilesTest, AFileThatWasNotReadIsNeverOverwritten) {
    CreateProfile(L"Ada");
    Restart();
    const std::string before = FileBytes();
    // After this the profiles in memory no longer come from the file, and saving them would wipe
    // Ada.
    ReleaseProfiles();
    EXPECT_FALSE(SaveProfiles());
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ProfilesTest, EveryDamagedFileIsKeptBeforeItIsReplaced) {
    // One profile more than there are slots, and a selection far out of range.
    std::string nineProfiles = "<profiles selected='99'>";
    for (int count = 0; count < 9; ++count)
        nineProfiles += "<profile name='Ada'><state/><category name='north'/></profile>";
    struct Case {
        std::string file;
        std::wstring firstName;
        int selected;
    };
    // Without a selected attribute the first player is chosen. In the second case the bare
    // ampersand ends the reading after Ada, so the selected profile 1 is lost and nobody is
    // chosen.
    const Case cases[] = {
        {"<profiles><profile name='Ada'/><profile name='B", L"Ada", 0},
        {"<profiles selected='1'><profile name='Ada'/><profile name='B&B'/></profiles>", L"Ada", kNoProfile},
        {nineProfiles + "</profiles>", L"Ada", kNoProfile},
        {"<profiles><state/><category/><profile name='Ada'><exam/></profile></profiles>", L"Ada", 0},
        {"<settings/>", L"", kNoProfile},
        {std::string(64, '\0'), L"", kNoProfile},
    };
    int copies = 0;
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.file);
        test::WriteFile(GetProfilesFilePath(), damaged.file);
        ProfileManager();
        EXPECT_EQ(ProfileList.slots[0].name, damaged.firstName);
        EXPECT_EQ(ProfileList.selected, damaged.selected);

        // The second save must not make another copy, or the numbers below would no longer match.
        ASSERT_TRUE(SaveProfiles() && SaveProfiles());
        // Earlier copies are kept: the first is ".damaged", the next ".damaged-2", and so on.
        EXPECT_EQ(FileBytes(++copies == 1 ? ".damaged" : ".damaged-" + std::to_string(copies)), damaged.file);
    }
}

TEST_F(ProfilesTest, AMistakeThatCostsNoProgressIsReportedAndTheFileIsWrittenBackWithoutACopy) {
    // The returned check runs after this call has ended, so it captures both numbers by value.
    const auto adaHas = [](int score, int hours) {
        return [=] {
            EXPECT_EQ(ProfileList.slots[0].name, L"Ada");
            EXPECT_EQ(ProfileList.slots[0].state.score, score);
            EXPECT_EQ(ProfileList.slots[0].state.playTime.hours, hours);
            EXPECT_TRUE(ProfileList.slots[0].state.categories.at(L"north").recipeUnlocked);
        };
    };
    const struct {
        std::string file;
        const char* warning;
        int selected;
        std::function<void()> check;
    } cases[] = {
        {"<profiles selected='0'><profile name='Ada'><state score='40' hours='2'/>\n<notes text='hi'/>"
         "<category name='north' recipe-unlocked='1'/></profile></profiles>",
         "profiles.xml:2: <notes> is ignored", 0, adaHas(40, 2)},
        {"<profiles selected='0'><profile name='Ada'>\n<state score='9o0' hours='2'/>"
         "<category name='north' recipe-unlocked='1'/></profile></profiles>",
         "profiles.xml:2: score=\"9o0\" is not a number", 0, adaHas(0, 2)},
        {"<profiles selected='9'><profile name='Ada'><state score='40' hours='2'/>"
         "<category name='north' recipe-unlocked='1'/></profile></profiles>",
         "profiles.xml:1: selected=\"9\" names none of the 8 slots", kNoProfile, adaHas(40, 2)},
        {"<profiles selected='3'>\n<profile name='Ada'><state score='40' hours='2'/>"
         "<category name='north' recipe-unlocked='1'/></profile></profiles>",
         "profiles.xml:1: selected=\"3\" names a profile the file does not hold", kNoProfile, adaHas(40, 2)},
    };
    for (const auto& [file, warning, selected, check] : cases) {
        SCOPED_TRACE(file);
        test::WriteFile(GetProfilesFilePath(), file);
        // A capture for this case alone, so warnings of earlier cases cannot satisfy the check.
        const test::LogCapture log;
        ProfileManager();
        EXPECT_THAT(log.Warnings(), HasSubstr(warning));
        EXPECT_EQ(ProfileList.selected, selected);
        check();

        ASSERT_TRUE(SaveProfiles());
        EXPECT_FALSE(fs::exists(GetProfilesFilePath() + ".damaged")) << "nothing of a player was lost";
        // Reading the saved file has to give the same player and the same selection as the faulty
        // one.
        ProfileManager();
        EXPECT_EQ(ProfileList.selected, selected);
        check();
        // Clears up after a failed expectation, so that one bad case does not fail the next.
        fs::remove(GetProfilesFilePath() + ".damaged");
    }
}

TEST_F(ProfilesTest, ASecondEntryOfOneNameKeepsTheBetterAndTheFile) {
    const std::string head = "<profiles selected='0'><profile name='Ada'>";
    const struct {
        std::string body;
        const char* warning;
        std::function<void(const ProfileState&)> check;
    } cases[] = {
        {"<state score='50'/>\n<state score='20' chef='x'/>", "second <state>",
         [](const ProfileState& state) { EXPECT_EQ(state.score, 50); }},
        {"<state score='20'><category name='north'/></state>\n<state score='50'/>", "second <state>",
         [](const ProfileState& state) {
             // The higher score wins although it comes second, and the category of the losing
             // entry is still taken over.
             EXPECT_EQ(state.score, 50);
             EXPECT_TRUE(state.categories.contains(L"north"));
         }},
        {"<state/><category name='north' recipe-unlocked='1' recipe-grade='6'>"
         "<recipe name='soup' grade='7' score='70'/></category>\n"
         "<category name='north' exam-unlocked='1' recipe-grade='3'><recipe name='stew' "
         "grade='2'/></category>",
         "second <category name=\"north\">",
         [](const ProfileState& state) {
             const CategoryProgress& north = state.categories.at(L"north");
             // Two entries of a category are merged: either one can unlock, the higher grade
             // counts, and the recipes of both are kept.
             EXPECT_TRUE(north.recipeUnlocked && north.examUnlocked);
             EXPECT_EQ(north.recipeGrade, 6);
             EXPECT_EQ(north.recipes.size(), 2u);
         }},
        {"<state/><category name='north'><recipe name='soup' grade='7' score='70'/>\n"
         "<recipe name='soup' grade='7' score='40'/><exam name='final' grade='2'/>\n"
         "<exam name='final' grade='9'/></category>",
         "the better result is kept",
         [](const ProfileState& state) {
             const CategoryProgress& north = state.categories.at(L"north");
             // At equal grades the score decides, 70 over 40; for the exam the later grade 9 beats
             // 2.
             EXPECT_EQ(north.recipes.at(L"soup").score, 70);
             EXPECT_EQ(north.exams.at(L"final").grade, 9);
         }},
    };
    int copies = 0;
    for (const auto& [body, warning, check] : cases) {
        SCOPED_TRACE(body);
        const std::string file = head + body + "</profile></profiles>";
        test::WriteFile(GetProfilesFilePath(), file);
        const test::LogCapture log;
        ProfileManager();
        EXPECT_THAT(log.Warnings(), AllOf(HasSubstr(warning), HasSubstr("profiles.xml"), HasSubstr(":2")));
        check(ProfileList.slots[0].state);

        ASSERT_TRUE(SaveProfiles());
        // Merging drops an entry, so the file is copied before it is replaced, unlike after
        // mistakes that cost nothing.
        EXPECT_EQ(FileBytes(++copies == 1 ? ".damaged" : ".damaged-" + std::to_string(copies)), file);
        ProfileManager();
        check(ProfileList.slots[0].state);
    }
}

TEST_F(ProfilesTest, AFileThatCannotBeOpenedIsReportedAndMovedAsideOnlyForANewPlayer) {
    fs::create_directories(os::GetAppDataFolder());
    // A link to a target that does not exist: something is there but cannot be opened, which is
    // not the same as a first start without a file.
    fs::create_symlink(test::SandboxDir() / "unplugged.xml", GetProfilesFilePath());
    ProfileManager();
    EXPECT_THAT(mApp.Popups(), ElementsAre(HasSubstr(GetProfilesFilePath())));
    // Saving is refused, because it would replace a file that may hold players once its target is
    // back.
    EXPECT_FALSE(SaveProfiles());
    EXPECT_TRUE(fs::is_symlink(GetProfilesFilePath()));

    // A new player makes saving possible again, and the link itself is moved aside.
    CreateProfile(L"Bo");
    EXPECT_TRUE(SaveProfiles());
    EXPECT_TRUE(fs::is_symlink(GetProfilesFilePath() + ".damaged"));
}

TEST_F(ProfilesTest, TheChefFallsBackToTheFirstCountrys) {
    CountryList.emplace_back().chef.chefName = L"ada";
    ChefInfoMap[L"bo"].chefName = L"bo";
    CreateProfile(L"Player");
    // An empty name and one without an entry in ChefInfoMap both fall back to the chef of the
    // first country.
    for (const auto& [stored, shown] : {std::pair{L"", L"ada"}, {L"bo", L"bo"}, {L"retired", L"ada"}}) {
        GetCurrentProfileState()->chef = stored;
        EXPECT_EQ(GetCurrentChef().chefName, shown);
    }
}

TEST_F(ProfilesTest, GradeStars) {
    const std::map<const Image*, char> letters = {
        {AddImage(L"goodstar_big"), 'G'},  {AddImage(L"goodhalfstar_big"), 'g'},
        {AddImage(L"badstar_big"), 'B'},   {AddImage(L"badhalfstar_big"), 'b'},
        {AddImage(L"emptystar_big"), '.'},
    };
    // A star is worth two grades, so 3 is one full and one half star. The bad images are used
    // below grade 4, and grades are clamped to 0 to 10.
    const std::pair<int, std::string> cases[] = {{-3, "....."}, {0, "....."},  {3, "Bb..."}, {4, "GG..."},
                                                 {7, "GGGg."},  {10, "GGGGG"}, {99, "GGGGG"}};
    for (const auto& [grade, expected] : cases) {
        const std::unique_ptr<DynamicWidget> row(MakeGradeStars(grade, L"_big"));
        std::string stars;
        for (Widget* star : row->GetChildren()) {
            EXPECT_EQ(star->mX, 17 * std::ssize(stars));
            stars += letters.at(static_cast<PassiveWidget*>(star)->mImage);
        }
        EXPECT_EQ(stars, expected) << grade;
        // Five steps of 17 pixels, although the test images are 20 wide.
        EXPECT_EQ(row->mWidth, 85);
        EXPECT_EQ(row->mHeight, 10);
    }
    // No images exist for this suffix, and the row comes out with no width.
    EXPECT_EQ(std::unique_ptr<DynamicWidget>(MakeGradeStars(5, L"_missing"))->mWidth, 0);
}

} // namespace
} // namespace larkmead
