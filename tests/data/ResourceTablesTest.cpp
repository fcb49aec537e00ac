/*
 * Loads assets, fonts and constants from small XML files written by the tests, then checks the
 * global tables they end up in. Assets and Fonts do their work on construction, for the pass they
 * are given, and bad entries become warnings with file and line. Dynamic images take a second
 * road: the asset loader only describes them, and LoadDynamicImageGroup later brings the named
 * ones into ImageTable. Data must therefore be written before a loader runs, and descriptions must
 * be read before a group is asked for.
 */
#include "data/ResourceTables.h"

#include "data/Assets.h"
#include "data/Constants.h"
#include "data/DataFixture.h"
#include "data/Fonts.h"
#include "platform/audio/SoundManager.h"
#include "platform/images/DecodePool.h"
#include "render/SysFont.h"
#include "support/Wave.h"

#include <thread>

namespace larkmead {
namespace {

using namespace testing;

class ResourceTablesTest : public test::DataTest {
protected:
    // A Loading pass counts none of these images, because those under img/dynamic are described
    // and not loaded. Image "a" has two columns so that a test can see the described attributes
    // arrive with the picture.
    static void DescribeDynamicImages() {
        for (const char* name : {"a", "b", "c"})
            WriteImage(std::string("img/dynamic/") + name);
        WriteData("assets.xml", R"(<assets><intro><image name="a" path="img/dynamic" cols="2"/></intro>
            <game><image name="b" path="img/dynamic"/><image name="c" path="img/dynamic"/></game></assets>)");
        EXPECT_EQ(Assets(LoadPass::Loading).GetCount(), 0);
    }
};

TEST_F(ResourceTablesTest, EachSectionIsLoadedInItsPassAndIntroAssetsAreFreed) {
    for (const char* name : {"logo", "cursor", "table"}) {
        WriteImage(std::string("img/") + name);
        test::WriteFile(std::string("snd/") + name + ".wav", test::MakeWave({0, 100}));
    }
    // The logo stands outside any section, the cursor is persistent and the table belongs to the
    // game, which decides the pass and what FreeIntroAssets drops. No file is written for "pot":
    // being dynamic, it must stay out of ImageTable.
    WriteData("assets.xml", R"(<assets>
        <image name="logo" path="img"/> <sound name="logo" path="snd"/>
        <persistent><image name="cursor" path="img"/> <soundloop name="cursor" path="snd"/></persistent>
        <game><image name="table" path="img"/> <sound name="table" path="snd"/> <video name="odd"/>
              <image name="pot" path="img/dynamic"/></game></assets>)");

    EXPECT_EQ(Assets(LoadPass::Intro).GetCount(), 3);
    EXPECT_THAT(ImageTable.Names(), ElementsAre(L"cursor", L"logo"));
    EXPECT_EQ(mApp.mFinishedLoadingTasks, 0);

    // The Intro pass left the counter at 0, so the 3 finished tasks belong to this pass alone.
    Assets{LoadPass::Loading};
    EXPECT_EQ(mApp.mFinishedLoadingTasks, 3);
    EXPECT_EQ(mApp.mSoundManager->GetSoundCount(), 3);

    // The persistent cursor outlives the logo, whose sound takes the count from 3 to 2.
    FreeIntroAssets();
    EXPECT_THAT(ImageTable.Names(), ElementsAre(L"cursor", L"table"));
    EXPECT_EQ(LookupSoundId(L"logo"), kNoSound);
    EXPECT_EQ(mApp.mSoundManager->GetSoundCount(), 2);

    FreeAllAssets();
    EXPECT_THAT(ImageTable.Names(), IsEmpty());
    EXPECT_EQ(mApp.mSoundManager->GetSoundCount(), 0);
}

TEST_F(ResourceTablesTest, ImagesDecodedOnOtherThreadsComeOutAsOnOneInTheOrderOfTheFile) {
    std::string items;
    for (int i = 0; i < 40; ++i) {
        // Every fifth name comes twice, and the later entry (with other columns) wins.
        const std::string name = "n" + std::to_string(i % 5 == 0 ? i + 1 : i);
        std::vector<uint32_t> pixels(size_t(3 + i) * (2 + i % 5));
        for (size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = uint32_t(0x10203040u * (i + 1) + p * 77) | 0x01000000u;
        // Entries 0 and 1 both write n1.png, first 3x2 and then 4x3, so both read the later
        // picture. Their columns, 1 and 2, tell which entry won.
        test::WriteFile("img/" + name + ".png", images::EncodePng(pixels, 3 + i, 2 + i % 5));
        items += "<image name='" + name + "' path='img' cols='" + std::to_string(1 + i % 3) + "'/>\n";
        // True for 3, 10, 17, 24, 31 and 38: six failures are mixed in among the good images.
        if (i % 7 == 3)
            items += "<image name='gone" + std::to_string(i) + "' path='nowhere'/>\n";
    }
    WriteData("assets.xml", "<assets><game>\n" + items + "</game></assets>");

    // Each run frees the assets, resets the counter and captures its own log; otherwise the second
    // would inherit results from the first.
    const auto load = [&](int threads) {
        images::SetLoadThreads(threads);
        FreeAllAssets();
        mApp.mFinishedLoadingTasks = 0;
        const test::LogCapture log;
        const int counted = Assets(LoadPass::Loading).GetCount();
        EXPECT_EQ(mApp.mFinishedLoadingTasks, counted);
        std::vector<std::tuple<std::wstring, int, int, int, std::vector<uint32_t>>> table;
        for (const std::wstring& name : ImageTable.Names()) {
            Image* image = LookupImage(name);
            if (!image)
                continue;
            // The pixels are copied out because the next run begins by freeing these images.
            const auto pixels = image->GetPixels();
            table.emplace_back(name, image->GetWidth(), image->GetHeight(), image->GetColumns(),
                               std::vector<uint32_t>(pixels.begin(), pixels.end()));
        }
        return std::tuple(counted, table, log.Warnings());
    };
    // The thread count outlasts the test, so it is saved here and put back before the checks.
    const int threads = images::GetLoadThreads();
    const auto alone = load(0);
    const auto shared = load(4);
    images::SetLoadThreads(threads);
    // Failed and replaced entries count as tasks too. Entries 0, 5, ... 35 share a name with the
    // next one, so 8 of the 40 images are replaced.
    EXPECT_EQ(std::get<0>(alone), 40 + 6);
    EXPECT_EQ(std::get<1>(alone).size(), 40u - 8u);
    EXPECT_THAT(std::get<2>(alone), HasSubstr("assets.xml:6: cannot load the image \"nowhere/gone3\""));
    // The warnings are compared as text, so their order must not depend on which thread finishes
    // first.
    EXPECT_TRUE(alone == shared);
}

TEST_F(ResourceTablesTest, ImageAttributes) {
    struct Case {
        std::string attributes;
        int columns, rows;
        uint32_t flags;
        bool premultiplied;
    };
    // Columns and rows below 1 become 1. The value "1" turns use64x64 on but "true" does not,
    // while minsubdivide does take "true".
    const Case cases[] = {
        {"", 1, 1, 0, true},
        {"cols='4' rows='2' premultiply='false' format='A8R8G8B8'", 4, 2, kTextureNever565, false},
        {"format='A4R4G4B4' use64x64='1'", 1, 1, kTexturePrefer4444 | kTextureUse64x64, true},
        {"minsubdivide='true' use64x64='true' cols='0' rows='-3'", 1, 1, kTextureMinSubdivide, true},
    };
    WriteImage("img/a");
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.attributes);
        // Nothing is freed between cases, so loading has to replace the "a" of the case before.
        WriteData("assets.xml", "<image name='a' path='img' " + expected.attributes + "/>");
        Assets{LoadPass::Intro};
        const Image* image = LookupImage(L"a");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetColumns(), expected.columns);
        EXPECT_EQ(image->GetRows(), expected.rows);
        EXPECT_EQ(image->GetTextureFlags(), expected.flags);
        EXPECT_EQ(image->IsPremultiplied(), expected.premultiplied);
    }
}

TEST_F(ResourceTablesTest, MissingAssetsAreNamedAndReadAsNothing) {
    // One element per line lets the line number in a warning tell which entry failed.
    WriteData("assets.xml", "<assets>\n<image name='i' path='p'/>\n<sound name='s' path='p'/>\n"
                            "<music name='m' path='p'/>\n<image path='p'/></assets>");
    Assets{LoadPass::Intro};
    EXPECT_EQ(LookupImage(L"i"), nullptr);
    EXPECT_EQ(LookupSoundId(L"s"), kNoSound);
    EXPECT_EQ(MusicTable.Get(L"m"), kNoMusic);
    ExpectWarnings({"assets.xml:2: cannot load the image \"p/i\"", "assets.xml:3: cannot load the sound",
                    "assets.xml:4: cannot load the music",
                    "assets.xml:5: the attribute \"name\" is missing"});
}

TEST_F(ResourceTablesTest, NoTwoTracksShareAnId) {
    const std::string track = test::ReadFile(test::GameDir() / "music/map.ogg");
    test::WriteFile("p/a.ogg", track);
    test::WriteFile("p/b.ogg", track);
    WriteData("assets.xml", R"(<assets><music name="lost" path="p"/> <music name="a" path="p"/>
        <music name="a" path="p"/> <music name="b" path="p"/></assets>)");
    Assets{LoadPass::Intro};
    // The two files hold the same bytes, yet "b" gets its own id. The lost track keeps its name in
    // the table, with kNoMusic.
    EXPECT_THAT(MusicTable.Snapshot(), ElementsAre(Pair(L"a", 2), Pair(L"b", 3), Pair(L"lost", kNoMusic)));
}

TEST_F(ResourceTablesTest, AGroupKeepsWhatItSharesWithTheLastAndFreesTheRest) {
    DescribeDynamicImages();
    EXPECT_EQ(LookupImage(L"a"), nullptr) << "asking early must not keep it from loading";

    // A name without a description is passed over, and the others still load.
    LoadDynamicImageGroup(L"first", {L"a", L"b", L"undescribed"}, nullptr);
    EXPECT_THAT(ImageTable.Names(), ElementsAre(L"a", L"b"));
    EXPECT_EQ(LookupImage(L"a")->GetColumns(), 2);
    // No rows are described for "b", so it starts with 1; the 5 marks this very object and would
    // vanish if it were loaded afresh.
    LookupImage(L"b")->SetRows(5);

    // The group's name alone decides whether there is work to do: "first" is already loaded, so
    // the new list is ignored.
    LoadDynamicImageGroup(L"first", {L"c"}, nullptr);
    EXPECT_THAT(ImageTable.Names(), ElementsAre(L"a", L"b"));

    LoadDynamicImageGroup(L"second", {L"b", L"c"}, nullptr);
    EXPECT_THAT(ImageTable.Names(), ElementsAre(L"b", L"c"));
    EXPECT_EQ(LookupImage(L"b")->GetRows(), 5) << "it was loaded again";

    DynamicImageDescriptions.Set(L"lost", {.path = "images/dynamic/lost"});
    LoadDynamicImageGroup(L"third", {L"lost"}, nullptr);
    ExpectWarnings({"images/dynamic/lost"});
}

TEST_F(ResourceTablesTest, AnAbortedGroupIsLoadedAgain) {
    DescribeDynamicImages();
    std::atomic<bool> abort = true;
    // The "-ABORT" suffix keeps the next request for "soup" from matching the loaded name and
    // being skipped as a repeat.
    LoadDynamicImageGroup(L"soup", {L"a"}, &abort);
    EXPECT_EQ(GetLoadedDynamicImageGroupName(), L"soup-ABORT");
    EXPECT_EQ(LookupImage(L"a"), nullptr);

    abort = false;
    LoadDynamicImageGroup(L"soup", {L"a"}, &abort);
    EXPECT_EQ(GetLoadedDynamicImageGroupName(), L"soup");
    EXPECT_NE(LookupImage(L"a"), nullptr);
}

TEST_F(ResourceTablesTest, LookupsStayRightWhileAWorkerChangesGroups) {
    DescribeDynamicImages();
    // In name order "bb" lies between "b" and "c", so its neighbours come and go during the
    // lookups. It is in neither group, so its pointer must not change.
    const Image* resident = AddImage(L"bb");
    std::atomic<bool> done = false;
    // If the ASSERT below fails, the test returns early and the jthread joins on destruction;
    // "done" is declared before it and so outlives the worker.
    std::jthread worker([&done] {
        for (int round = 0; round < 100; ++round) {
            LoadDynamicImageGroup(L"first", {L"a", L"b"}, nullptr);
            LoadDynamicImageGroup(L"second", {L"c"}, nullptr);
        }
        done = true;
    });
    while (!done)
        ASSERT_EQ(LookupImage(L"bb"), resident);
}

TEST_F(ResourceTablesTest, FontsGetTheirLooksAndTheFirstIsAlsoTheDefault) {
    WriteData("fonts.xml", R"(<fonts>
        <font name="small" face="Arial" size="10" shadow="true" line-spacing-offset="-2" red="7"/>
        <font name="large" face="Arial" size="30"/></fonts>)");
    // The Intro pass counts both fonts but puts none in the table.
    EXPECT_EQ(Fonts(LoadPass::Intro).GetCount(), 2);
    EXPECT_THAT(FontTable.Names(), IsEmpty());
    EXPECT_EQ(Fonts(LoadPass::Loading).GetCount(), 2);

    auto* fallback = dynamic_cast<SysFont*>(FontTable.Get(L""));
    ASSERT_NE(fallback, nullptr);
    // The default is an object of its own with the looks of "small", not a second pointer to it.
    EXPECT_NE(fallback, FontTable.Get(L"small"));
    EXPECT_TRUE(fallback->mShadow);
    EXPECT_EQ(fallback->mLineSpacingOffset, -2);
    // Colour channels a font does not give are 255.
    EXPECT_EQ(fallback->mColor, Color(7, 255, 255));
    EXPECT_GT(FontTable.Get(L"large")->GetHeight(), fallback->GetHeight());
}

TEST_F(ResourceTablesTest, AFontWithoutANameOrAFaceIsReportedWhereItStands) {
    WriteData("fonts.xml", R"(<fonts>
        <font name="small" face="Arial" size="10"/>
        <font face="Arial" size="30"/>
        <font name="plain" size="12"/></fonts>)");
    Fonts{LoadPass::Loading};

    ExpectWarnings({"fonts.xml:3: the attribute \"name\" is missing",
                    "fonts.xml:4: the font \"plain\" has neither a \"path\" nor a \"face\""});
    EXPECT_THAT(mLog.Warnings(), Not(HasSubstr("The font \"\" is not installed")));
    EXPECT_EQ(FontTable.Get(L"")->GetHeight(), FontTable.Get(L"small")->GetHeight())
        << "a font without a name took the place of the default";
    // The font is reported, yet its name still yields an object.
    EXPECT_NE(FontTable.Get(L"plain"), nullptr);
}

TEST_F(ResourceTablesTest, ConstantsOfEveryKind) {
    // Sound and music constants are looked up by name while the file is read, so both tables are
    // filled first.
    SoundTable.Set(L"click", 3);
    MusicTable.Set(L"theme", 0);
    WriteData("constants.xml", R"(<constants>
        <int tag="y" value="0x1A0"/> <double tag="fade" value="0.1"/> <color tag="ink" green="9"/>
        <sound tag="click" value="click"/> <music tag="theme" value="theme"/>
        <music tag="typo" value="them"/>
        <int tag="bad" value="12px"/>
        <integer tag="odd" value="1"/></constants>)");
    Constants();

    // Whole numbers, sounds and music share this table: 0x1A0 is 256 + 160 = 416, and "12px" gives
    // 0, not 12.
    EXPECT_THAT(IntConstantTable.Snapshot(),
                ElementsAre(Pair(L"bad", 0), Pair(L"click", 3), Pair(L"theme", 0), Pair(L"typo", kNoMusic),
                            Pair(L"y", 416)));
    // The value passes through a float, and 0.1f widened to double differs from 0.1.
    EXPECT_EQ(GetDoubleConstant(L"fade"), double{0.1f});
    // Unlike in a font, channels left out here are 0, with alpha at 255.
    EXPECT_EQ(ColorTable.Get(L"ink"), Color(0, 9, 0, 255));
    ExpectWarnings({"constants.xml:4: assets.xml has no music \"them\"", "constants.xml:5: value=\"12px\"",
                    "constants.xml:6: <integer> is ignored"});
}

} // namespace
} // namespace larkmead
