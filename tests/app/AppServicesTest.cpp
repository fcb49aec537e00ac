/*
 * Checks the sound, image and colour services that the app offers to the rest of the game. The
 * sound tests call the app and then ask the sound manager or the music interface what really plays
 * and how loud. The image tests compare exact pixels, written as 0xAARRGGBB, after loading,
 * sharing, copying and recolouring. Time passes only through RunUpdates, so gaps, fades and the
 * release of shared images are counted in updates.
 */
#include "data/ResourceTables.h"
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"
#include "platform/images/ImageFile.h"
#include "render/Image.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"
#include "support/Wave.h"

#include <gmock/gmock.h>

#include <latch>
#include <thread>

namespace larkmead {
namespace {

using testing::ElementsAre;
using Pixels = std::vector<uint32_t>;

// Two neighbouring ids hold the same wave file, so a test can tell whether a rule applies to the
// id or to the sample behind it.
class SoundServices : public test::AppTest {
protected:
    SoundServices() {
        test::WriteFile("sizzle.wav", test::MakeWave(std::vector<int16_t>(100, 1000)));
        EXPECT_TRUE(mSounds.LoadSound(mSizzle, "sizzle"));
        EXPECT_TRUE(mSounds.LoadSound(mSizzle + 1, "sizzle"));
    }
    // SoundTable is global and outlives the fixture; a name left in it would reach the next test
    // with an id that means nothing there.
    ~SoundServices() override { SoundTable.Clear(); }

    // Asks the two players and not the app, so it shows the volume in force, which differs from
    // the chosen one while the app is muted.
    std::pair<double, double> AppliedVolumes() const { return {mMusic.GetVolume(), mSounds.GetVolume()}; }

    // The order of these members matters: mSizzle is set by a call through mSounds, and all three
    // must be ready before the constructor's body loads the sounds.
    audio::SoundManager& mSounds = *mApp.mSoundManager;
    audio::MusicInterface& mMusic = *mApp.mMusicInterface;
    const int mSizzle = mSounds.GetFreeSoundId();
};

TEST_F(SoundServices, MutesAreCountedAndKeepTheVolumes) {
    mApp.Mute();
    mApp.Mute(true);
    // While muted, a new volume is only remembered; it comes into force with the last unmute.
    mApp.SetMusicVolume(0.6);
    mApp.Unmute(true);
    EXPECT_EQ(AppliedVolumes(), std::pair(0.0, 0.0));
    mApp.Unmute(true);
    EXPECT_EQ(AppliedVolumes(), std::pair(0.6, 0.85));
    // There was one automatic mute but two automatic unmutes. The second one lifts the manual mute
    // and must not take this count below zero.
    EXPECT_EQ(mApp.mAutoMuteCount, 0);

    // One unmute too many must not be stored up as a debt, or the Mute() after it would only bring
    // the count back to zero.
    mApp.Unmute();
    mApp.Mute();
    EXPECT_TRUE(mApp.IsMuted());
}

TEST_F(SoundServices, ARepeatWithinTheGapIsDropped) {
    // Each entry gives the updates to let pass, the gap, and the plays counted so far. A sound
    // plays again only when more updates than the gap have passed: after 10 with a gap of 10 it is
    // dropped, one update later it plays. A gap of 0 therefore still blocks a repeat in the same
    // update, and -1 allows it.
    for (const auto& [updates, gap, plays] :
         {std::tuple{0, 10, 1}, {10, 10, 1}, {1, 10, 2}, {0, 0, 2}, {0, -1, 3}, {1, 0, 4}}) {
        test::RunUpdates(mApp, updates);
        mApp.PlaySampleAtPan(mSizzle, gap);
        EXPECT_EQ(mSounds.GetPlayCount(mSizzle), plays) << updates << " updates later, gap " << gap;
    }
    // The gap is kept for each id, so the neighbour plays at once although the first has just
    // played.
    mApp.PlaySampleAtPan(mSizzle + 1, 10);
    EXPECT_EQ(mSounds.GetPlayCount(mSizzle + 1), 1);
    mApp.PlaySample(mSizzle);
    EXPECT_EQ(mSounds.GetPlayCount(mSizzle), 5) << "PlaySample knows no gap";
}

TEST_F(SoundServices, ANamePlaysOnceAnUpdateAndAnUnknownOneNever) {
    SoundTable.Set(L"sizzle", mSizzle);
    mApp.PlaySoundByName(L"no such sound");
    // The value that stands for a missing constant goes straight into PlaySample, which has to
    // ignore it.
    mApp.PlaySample(GetIntConstant(L"no such constant"));
    EXPECT_EQ(mSounds.GetPlayCount(mSizzle), 0);
    mApp.PlaySoundByName(L"sizzle");
    mApp.PlaySoundByName(L"sizzle");
    EXPECT_EQ(mSounds.GetPlayCount(mSizzle), 1);
}

TEST_F(SoundServices, EachSoundHasAtMostOneLoop) {
    const auto playing = [&] {
        return std::pair(mSounds.CountPlaying(mSizzle), mSounds.CountPlaying(mSizzle + 1));
    };
    // Stopping a loop that was never started must do no harm.
    mApp.StopLoopingSound(mSizzle);
    // The repeated id must not add a second loop, and kNoSound must be passed over.
    for (const int id : {mSizzle, mSizzle, mSizzle + 1, kNoSound})
        mApp.StartLoopingSound(id);
    test::RunUpdates(mApp, 5);
    EXPECT_EQ(playing(), std::pair(1, 1));

    mApp.StopLoopingSound(mSizzle);
    EXPECT_EQ(playing(), std::pair(0, 1));
    // Stopping has to forget the loop as well as silence it, otherwise this start would be taken
    // for a repeat.
    mApp.StartLoopingSound(mSizzle);
    EXPECT_EQ(playing(), std::pair(1, 1));
    mApp.StopAllLoopingSounds();
    EXPECT_EQ(playing(), std::pair(0, 0));
    mApp.StartLoopingSound(mSizzle + 1);
    EXPECT_EQ(playing(), std::pair(0, 1));
}

TEST_F(SoundServices, ANewTrackFadesInWhileTheOldOneFadesOut) {
    test::WriteFile("tune.ogg", test::ReadFile(test::FixturePath("audio/left-then-right.ogg")));
    // The same file goes into two slots so that both can play side by side during the change.
    ASSERT_TRUE(mMusic.LoadMusic(0, "tune.ogg") && mMusic.LoadMusic(1, "tune.ogg"));
    mMusic.PlayMusic(0);
    mApp.PlayMusicTrack(1);
    // The old track must still be playing after 249 updates and be gone after the 250th, when the
    // new one stands at 0.5.
    test::RunUpdates(mApp, 249);
    EXPECT_THAT(mMusic.GetPlayingIds(), ElementsAre(0, 1));
    test::RunUpdates(mApp, 1);
    EXPECT_THAT(mMusic.GetPlayingIds(), ElementsAre(1));
    EXPECT_NEAR(mMusic.GetTrackVolume(1), 0.5, 1e-6);
}

class ImageServices : public test::AppTest {
protected:
    // The height is the number of pixels divided by the width, so the pixels have to fill whole
    // rows.
    static std::unique_ptr<Image> MakeImage(const Pixels& pixels, int width) {
        auto image = std::make_unique<Image>();
        image->SetBits(pixels.data(), width, pixels.size() / width, true, false);
        return image;
    }

    // Returns a copy, so the result stays valid when the image was only a temporary.
    static Pixels PixelsOf(Image* image) {
        const auto pixels = image->GetPixels();
        return {pixels.begin(), pixels.end()};
    }
};

TEST_F(ImageServices, LoadsDataFilesByNameAndOwnFilesByPath) {
    const test::LogCapture log;
    const std::string path = test::SandboxDir() / "pan.png";
    // The first pixel has colour but an alpha of 0. Premultiplied it becomes plain 0, while the
    // straight version keeps 0x00FF8040.
    ASSERT_TRUE(images::WritePng(path, Pixels{0x00FF8040, 0xFF102030}, 2, 1));

    const std::unique_ptr<Image> premultiplied(mApp.GetImage("pan", true, true));
    const std::unique_ptr<Image> straight(mApp.GetImageFromDisk(path, true, false));
    ASSERT_TRUE(premultiplied && straight);
    EXPECT_THAT(PixelsOf(premultiplied.get()), ElementsAre(0, 0xFF102030));
    EXPECT_THAT(PixelsOf(straight.get()), ElementsAre(0x00FF8040, 0xFF102030));
    EXPECT_EQ(premultiplied->GetPath(), L"pan");
    EXPECT_EQ(mApp.GetImage("pot"), nullptr);
    // GetImage takes names of data files only; the full path that GetImageFromDisk has just
    // accepted finds nothing here.
    EXPECT_EQ(mApp.GetImage(path), nullptr);
}

TEST_F(ImageServices, ASharedImageLivesUntilTheUpdateAfterItsLastHandle) {
    ASSERT_TRUE(images::WritePng("pan.png", Pixels{0xFF102030}, 1, 1));
    const SharedImageHandle loaded = mApp.GetSharedImage("pan");
    EXPECT_EQ(mApp.GetSharedImage("missing").GetImage(), nullptr);

    bool isNew = false;
    // An image is shared by name and variant together, both without regard to case: "!BLANK" with
    // "A" is this same image, "!blank" with "b" another one.
    SharedImageHandle first = mApp.GetSharedImage("!Blank", "a", &isNew);
    EXPECT_TRUE(isNew);
    SharedImageHandle second = mApp.GetSharedImage("!BLANK", "A", &isNew);
    EXPECT_FALSE(isNew);
    Image* blank = first.GetImage();
    EXPECT_EQ(second.GetImage(), blank);
    EXPECT_NE(mApp.GetSharedImage("!blank", "b").GetImage(), blank);

    first.Release();
    test::RunUpdates(mApp);
    second.Release();
    // Letting go of the last handle does not delete at once. The image stays until the next
    // update, while "pan" survives that update because its handle is still held.
    EXPECT_TRUE(mApp.mLiveImages.contains(blank));
    test::RunUpdates(mApp);
    EXPECT_FALSE(mApp.mLiveImages.contains(blank));
    EXPECT_THAT(PixelsOf(loaded.GetImage()), ElementsAre(0xFF102030));
}

// Threads that ask for one name at the same moment must all get the image, not a handle that is still empty
// while the first of them loads it.
TEST_F(ImageServices, ThreadsAskingForOneSharedImageAtOnceAllGetIt) {
    constexpr int kNames = 40;
    constexpr int kThreads = 6;
    const Pixels pixels(64 * 64, 0xFF336699);
    for (int i = 0; i < kNames; ++i)
        ASSERT_TRUE(images::WritePng("shared" + std::to_string(i) + ".png", pixels, 64, 64));

    // The handles outlive the threads, so every image stays alive while the bare pointers are
    // compared. Each thread writes only to its own entry, which is why no lock is needed.
    std::vector<std::vector<SharedImageHandle>> handles(kThreads);
    std::vector<std::vector<Image*>> seen(kThreads); // what each thread got back at once
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Holds every thread back until all have arrived, so that they ask for the first name
            // together.
            start.arrive_and_wait();
            for (int i = 0; i < kNames; ++i) {
                handles[t].push_back(mApp.GetSharedImage("shared" + std::to_string(i)));
                seen[t].push_back(handles[t].back().GetImage());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int i = 0; i < kNames; ++i) {
        Image* image = handles[0][i].GetImage();
        ASSERT_NE(image, nullptr) << i;
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(seen[t][i], image) << "name " << i << ", thread " << t;
    }
    EXPECT_EQ(handles[0][0].GetImage()->GetWidth(), 64);
}

TEST_F(ImageServices, CopiesAreIndependentAndKeepTheirSourcesKind) {
    const Pixels pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0x80FF0005, 0xFF000006};
    const auto source = MakeImage(pixels, 3);
    source->SetPremultiplied(false);
    source->SetColumns(3);
    source->SetRows(2);

    const std::unique_ptr<Image> whole(mApp.CopyImage(source.get()));
    // The rectangle starts at column 1 and is 3 wide, but the source ends after column 2, so the
    // third pixel comes out as 0.
    const std::unique_ptr<Image> part(mApp.CopyImageRect(source.get(), {1, 1, 3, 1}));
    mApp.MirrorImage(source.get());

    EXPECT_THAT(PixelsOf(source.get()),
                ElementsAre(pixels[2], pixels[1], pixels[0], pixels[5], pixels[4], pixels[3]));
    EXPECT_EQ(PixelsOf(whole.get()), pixels);
    // With 3 columns and 2 rows on a 3 by 2 image, each frame is one pixel; frame 5 lies in column
    // 2 of row 1.
    EXPECT_EQ(whole->GetFrameRect(5), Rect(2, 1, 1, 1));
    EXPECT_THAT(PixelsOf(part.get()), ElementsAre(pixels[4], pixels[5], 0));
    EXPECT_FALSE(whole->IsPremultiplied() || part->IsPremultiplied());
}

TEST_F(ImageServices, TintScalesEachChannelAndReachesTheTextures) {
    const auto image = MakeImage({0xFF80C864}, 1);
    const auto drawn = [&] {
        return PixelsOf(std::unique_ptr<Image>(mApp.CopyImageRect(image.get(), {0, 0, 1, 1})).get());
    };
    // Reading once before the tint matters: nothing kept from this read may hide the new colour
    // afterwards.
    EXPECT_THAT(drawn(), ElementsAre(0xFF80C864));
    // Each channel is multiplied by the tint and divided by 255, then clamped: red 128 * 128 / 255
    // gives 0x40, green 200 * 510 / 255 is 400 and stops at 0xFF, blue falls below zero and
    // becomes 0, alpha gives 0xC8.
    mApp.TintImage(image.get(), Color(128, 510, -5, 200));
    EXPECT_THAT(drawn(), ElementsAre(0xC840FF00));
}

TEST_F(ImageServices, MissingAndEmptyImagesAreLeftAlone) {
    Image empty;
    for (Image* image : {static_cast<Image*>(nullptr), &empty}) {
        mApp.TintImage(image, kBlack);
        mApp.MirrorImage(image);
        mApp.AdjustImageColours(image, 1, 0, 1, 0, 1, 0, 1);
        // Only a null source yields null; an image without pixels still yields a copy.
        EXPECT_EQ(std::unique_ptr<Image>(mApp.CopyImage(image)) == nullptr, image == nullptr);
        EXPECT_EQ(std::unique_ptr<Image>(mApp.CopyImageRect(image, {0, 0, 2, 2})) == nullptr,
                  image == nullptr);
    }
}

TEST_F(ImageServices, AdjustsHueSaturationLightnessAndAlpha) {
    const auto adjusted = [&](auto... arguments) {
        const auto image = MakeImage({0x80FF0000}, 1);
        mApp.AdjustImageColours(image.get(), arguments...);
        return PixelsOf(image.get()).front();
    };
    EXPECT_EQ(adjusted(1, 0, 1, 0, 1, 0, 1), 0x80FE0000) << "red's hue of 255 wraps to 0";
    // 255 - 170 - 256 is -171, which wraps to 85, the hue of green.
    EXPECT_EQ(adjusted(-170 - 256, 0, 1, 0, 1, 0, 1), 0x8000FE00);
    // Values are scaled before the offset is added: lightness 127 * 0.5 + 10 gives 73 (0x49) and
    // alpha 128 * 0.5 + 1 gives 65 (0x41). Saturation stops at 0, which leaves grey.
    EXPECT_EQ(adjusted(0, -300, 1, 10, 0.5, 1, 0.5), 0x41494949);
    EXPECT_EQ(adjusted(0, 0, 1, 0, 1e300, 500, 1), 0xFFFFFFFF);
}

TEST(ColourConversion, HasItsLandmarksAndRoundTripsClosely) {
    // The result holds alpha, lightness, saturation and hue from the highest byte to the lowest.
    // Hue runs through 255 steps, so green is at 85 and blue at 170, while red comes out as 255
    // and not 0.
    EXPECT_EQ(AppBase::RgbToHsl(255, 0, 0), 0xFF7FFFFF);
    EXPECT_EQ(AppBase::RgbToHsl(0, 255, 0), 0xFF7FFF55);
    EXPECT_EQ(AppBase::RgbToHsl(0, 0, 255), 0xFF7FFFAA);
    EXPECT_EQ(AppBase::RgbToHsl(128, 128, 128), 0xFF800000);
    // Lightness is (255 + 200) / 2, cut to 227 (0xE3); the shift drops the hue.
    EXPECT_EQ(AppBase::RgbToHsl(255, 200, 200) >> 8, 0xFFE3F6u) << "55 * 255 / (512 - 455)";
    EXPECT_EQ(AppBase::HslToRgb(0, 255, 127), 0xFFFE0000);

    // A step of 257 moves green and blue together and covers the range with some 65,000 colours
    // instead of 16 million. Whole-number rounding both ways is why a channel may be off by up to
    // 10.
    for (uint32_t rgb = 0; rgb <= 0xFFFFFF; rgb += 257) {
        const uint32_t hsl = AppBase::RgbToHsl(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
        const uint32_t back = AppBase::HslToRgb(hsl & 0xFF, hsl >> 8 & 0xFF, hsl >> 16 & 0xFF);
        for (const int shift : {0, 8, 16})
            ASSERT_NEAR(back >> shift & 0xFF, rgb >> shift & 0xFF, 10) << std::hex << rgb;
    }
}

} // namespace
} // namespace larkmead
