/*
 * Plays sounds and music into the mixer and checks the frames that come out of it. Every test has
 * a SoundManager and a MusicInterface of its own, and both feed the one shared mixer, so rendering
 * hears them together. Rendering moves playback on by exactly the frames asked for, while fades
 * move only with the music's Update. A sound is loaded by a path without its extension, music by
 * its full file name, and both have to refuse damaged files with a warning that names them.
 */
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"

#include "platform/files/Files.h"
#include "support/Allocations.h"
#include "support/Damage.h"
#include "support/Sandbox.h"
#include "support/Wave.h"

#include <gmock/gmock.h>

#include <ogg/ogg.h>

#include <cmath>
#include <thread>

namespace larkmead::audio {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int16_t kQuarter = 8192, kHalf = 16384;

/// Half a second at 22050 Hz: a tone at half of full scale, for 250 ms on the left, then 250 ms on the right.
std::string TuneBytes() {
    return test::ReadFile(test::FixturePath("audio/left-then-right.ogg"));
}

/// The tune with one byte of its setup header changed, the page's checksum made right again.
std::string RetouchedTuneBytes(size_t offsetInSetup, char value) {
    std::string bytes = TuneBytes();
    // The setup header of a Vorbis stream starts with a type byte of 5 and the word \"vorbis\";
    // offsets count from that type byte.
    const size_t setup = bytes.find("\x05vorbis");
    bytes[setup + offsetInSetup] = value;

    // The last page mark before the header belongs to the page it begins on. Only that page gets a
    // new checksum, so the changed byte must lie on it too.
    const size_t page = bytes.rfind("OggS", setup);
    auto* header = reinterpret_cast<unsigned char*>(bytes.data() + page);
    // An Ogg page header is 27 bytes and a table of segment sizes, whose length is in byte 26. The
    // body is as long as those sizes together. The bytes are read as unsigned, since a size can go
    // up to 255.
    const long headerSize = 27 + header[26];
    long bodySize = 0;
    for (int segment = 0; segment < header[26]; ++segment)
        bodySize += header[27 + segment];
    // The view points into the string itself, so the new checksum is written straight into the
    // bytes returned. Without it the page would be dropped as damaged and the changed header would
    // not reach the decoder.
    ogg_page view{header, headerSize, header + headerSize, bodySize};
    ogg_page_checksum_set(&view);
    return bytes;
}

class AudioFixture : public testing::Test {
protected:
    // The file is named after the free id, so sounds loaded one after the other do not overwrite
    // each other, and a test can tell the next name in advance.
    int Load(const std::string& bytes, const std::string& extension = ".wav") {
        const int id = mSounds.GetFreeSoundId();
        const std::string path = "sound" + std::to_string(id);
        test::WriteFile(path + extension, bytes);
        EXPECT_TRUE(mSounds.LoadSound(id, path));
        return id;
    }

    // Each call goes on where the last one stopped. The left side is enough for sounds that are
    // not panned.
    std::vector<float> RenderLeft(int frameCount) {
        std::vector<float> left;
        for (const Frame& frame : mMixer->Render(frameCount))
            left.push_back(frame.left);
        return left;
    }

    /// How loud each side is over the next 250 ms, in tenths of the tune's own loudness.
    std::pair<int, int> Listen() {
        constexpr int kFrames = Mixer::kSampleRate / 4;
        double left = 0, right = 0;
        for (const Frame& frame : mMixer->Render(kFrames)) {
            left += frame.left * frame.left;
            right += frame.right * frame.right;
        }
        // A tone at half of full scale has a mean square of 0.5 * 0.5 / 2, or 1/8, so the factor 8
        // brings the tune's own loudness to 1 and the result to 10. At half volume the mean square
        // is a quarter of that and the result is 5. Rounding hides the small errors of decoding
        // and conversion.
        const auto tenths = [](double energy) { return std::lround(std::sqrt(energy / kFrames * 8) * 10); };
        return {tenths(left), tenths(right)};
    }

    static constexpr std::pair<int, int> kLeft{10, 0}, kRight{0, 10}, kSilence{0, 0};

    // Declared before the two players, so this reference is let go after both have been destroyed.
    const std::shared_ptr<Mixer> mMixer = Mixer::Shared();
    SoundManager mSounds;
    MusicInterface mMusic;
};

using SoundEffects = AudioFixture;

TEST_F(SoundEffects, InstancesAddUpLoopAndClip) {
    const int loop = Load(test::MakeWave({kQuarter, 0, -kQuarter}));
    const int shot = Load(test::MakeWave({kHalf, kHalf}));
    SoundInstance* looping = mSounds.GetSoundInstance(loop);
    looping->Play(true, false);
    mSounds.GetSoundInstance(shot)->Play(false, true);
    // The loop gives 0.25, 0, -0.25, 0.25, 0 and the shot adds 0.5 to the first two frames. The
    // shot has then ended, while the loop is still counted as playing.
    EXPECT_THAT(RenderLeft(5), ElementsAre(0.75, 0.5, -0.25, 0.25, 0));
    EXPECT_EQ(mSounds.CountPlaying(loop), 1);
    EXPECT_EQ(mSounds.CountPlaying(shot), 0);

    looping->Release();
    for (int i = 0; i < 3; ++i)
        mSounds.GetSoundInstance(shot)->Play(false, true);
    // Three shots of 0.5 add up to 1.5, which is clipped to 1. With the one before, the sound has
    // been played four times.
    EXPECT_THAT(RenderLeft(3), ElementsAre(1, 1, 0));
    EXPECT_EQ(mSounds.GetPlayCount(shot), 4);
}

TEST_F(SoundEffects, VolumesMultiplyAndPanQuietensTheOtherSide) {
    SoundInstance* instance = mSounds.GetSoundInstance(Load(test::MakeWave({kHalf})));
    // A loop of a single sample gives the same value in every frame, so each pan below is measured
    // on equal terms.
    instance->Play(true, false);
    instance->SetVolume(0.5);
    mSounds.SetVolume(0.5);
    mSounds.SetMasterVolume(0.8);
    // Unpanned, the sample of 0.5 is multiplied by 0.5, 0.5 and 0.8, which gives 0.1. A pan of
    // 2000 to the right cuts the left side to a tenth of that and leaves the right as it is; a
    // full pan to the left silences the right.
    for (const auto& [pan, left, right] :
         {std::tuple{0, 0.1, 0.1}, {2000, 0.01, 0.1}, {-SoundInstance::kFullPan, 0.1, 0.0}}) {
        instance->SetPan(pan);
        const Frame frame = mMixer->Render(1).front();
        EXPECT_NEAR(frame.left, left, 1e-5) << pan;
        EXPECT_NEAR(frame.right, right, 1e-5) << pan;
    }
}

TEST_F(SoundEffects, OnlyAutomaticInstancesComeBackWhenTheyEnd) {
    const int id = Load(test::MakeWave({kHalf}));
    SoundInstance* kept = mSounds.GetSoundInstance(id);
    kept->Play(false, false);
    for (int round = 0; round < 2; ++round) {
        size_t count = 0;
        // The loop ends when no instance is left to hand out. `kept` was not started as automatic,
        // so it holds its place in both rounds even after its sound has ended.
        for (; SoundInstance* instance = mSounds.GetSoundInstance(id); ++count)
            instance->Play(false, true);
        EXPECT_EQ(count, SoundManager::kMaxInstances - 1);
        // The shots end during this update, and only then can the second round get as many
        // instances as the first.
        mMusic.Update(); // Time passes on the null device.
    }

    EXPECT_FALSE(kept->IsPlaying());
    // An instance that is still held keeps its samples after the sound has been released, so it
    // can be played once more.
    mSounds.ReleaseSound(id);
    kept->Play(false, false);
    EXPECT_THAT(RenderLeft(2), ElementsAre(0.5, 0));
}

TEST_F(SoundEffects, IdsAreTheLowestFreeAndUnknownOnesPlayNothing) {
    const test::LogCapture log;
    test::WriteFile("click.wav", test::MakeWave({kHalf}));
    // Runs until loading is refused, which happens when no id is free any more.
    while (mSounds.LoadSound(mSounds.GetFreeSoundId(), "click")) {
    }
    EXPECT_EQ(mSounds.GetSoundCount(), 256);

    // 9 is released before 5, so the lowest id is told apart from the first one released.
    // Releasing -1 has to be harmless.
    mSounds.ReleaseSound(9);
    mSounds.ReleaseSound(5);
    mSounds.ReleaseSound(-1);
    EXPECT_EQ(mSounds.GetFreeSoundId(), 5);
    for (const int id : {-1, 0, 5, 257})
        EXPECT_EQ(mSounds.GetSoundInstance(id), nullptr) << id;
}

TEST_F(SoundEffects, OtherRatesAndDepthsAreConvertedAndOggComesFirst) {
    // Samples of 8 bits are unsigned around 128, so 192 is 0.5 and 64 is -0.5. At half the mixer's
    // rate each sample becomes two frames, the second halfway to the next sample: between 0 and
    // 0.5 lies 0.25.
    mSounds.GetSoundInstance(Load(test::MakeWave<uint8_t>({128, 192, 64, 128}, 22050)))->Play(false, true);
    EXPECT_THAT(RenderLeft(8),
                testing::Pointwise(testing::FloatNear(0.01), {0., .25, .5, 0., -.5, -.25, 0., 0.}));

    // The next free id is 2, so this silent file lies beside the tune under the same name. If it
    // were chosen, nothing would be heard.
    test::WriteFile("sound2.wav", test::MakeWave({0}));
    mSounds.GetSoundInstance(Load(TuneBytes(), ".ogg"))->Play(false, true);
    EXPECT_THAT((std::vector{Listen(), Listen(), Listen()}), ElementsAre(kLeft, kRight, kSilence));
}

TEST_F(SoundEffects, MissingAndDamagedFilesFailWithTheirNames) {
    const std::string wave = test::MakeWave(std::vector<int16_t>(20, kHalf));
    // Ten bytes are missing at the end, so the data is shorter than its chunk says.
    test::WriteFile("cut.wav", wave.substr(0, wave.size() - 10));
    test::WriteFile("silent.wav", test::MakeWave({}));
    for (const char* path : {"missing", "cut", "silent"}) {
        const test::LogCapture log;
        EXPECT_FALSE(mSounds.LoadSound(1, path));
        EXPECT_THAT(log.Warnings(), HasSubstr(path));
    }

    // A copy that the damage left equal to the original has to load, and every other one has to
    // fail. Ogg pages carry checksums, so a changed byte can be noticed. The search for the word
    // music tells its warning from the sound's, which is about the same file.
    test::ForEachDamagedCopy(TuneBytes(), [&, intact = TuneBytes()](const std::string& bytes) {
        const test::LogCapture log;
        test::WriteFile("tune.ogg", bytes);
        EXPECT_EQ(mSounds.LoadSound(1, "tune"), bytes == intact);
        EXPECT_EQ(mMusic.LoadMusic(0, "tune.ogg"), bytes == intact);
        EXPECT_EQ(log.Warnings().find("music 'tune.ogg'") == std::string::npos, bytes == intact);
    });

    const test::LogCapture log;
    // A wave file has no checksum, so some damaged copies may load. Those are played for a moment
    // to show that the mixer copes with whatever was read.
    test::ForEachDamagedCopy(wave, [&](const std::string& bytes) {
        test::WriteFile("damaged.wav", bytes);
        if (!mSounds.LoadSound(1, "damaged"))
            return;
        SoundInstance* instance = mSounds.GetSoundInstance(1);
        instance->Play(true, false);
        mMixer->Tick();
        instance->Release();
    });
}

TEST_F(SoundEffects, AChunkLargerThanTheFileIsRefusedBeforeRoomIsMadeForIt) {
    const std::string wave = test::MakeWave(std::vector<int16_t>(180, kHalf));
    // The length of a chunk follows its name as four bytes, lowest first. The first claim
    // therefore reads 0xFFFFFFF0, almost 4 GiB, in a file of a few hundred bytes.
    const size_t dataSize = wave.find("data") + 4;
    for (const std::string& claimed : {std::string("\xF0\xFF\xFF\xFF"), std::string("\x00\x00\x10\x00")}) {
        std::string bytes = wave;
        bytes.replace(dataSize, 4, claimed);
        test::WriteFile("huge.wav", bytes);
        const test::LogCapture log;
        // Begun after the file is written, so that only the loading is measured.
        const test::AllocationWatch allocations;
        EXPECT_FALSE(mSounds.LoadSound(1, "huge"));
        EXPECT_LT(allocations.Largest(), size_t{64} << 10);
        EXPECT_THAT(log.Warnings(), HasSubstr("'data' chunk claims"));
    }
}

class Music : public AudioFixture {
protected:
    /// Track 0 is a loose file; track 1 is the same tune, compressed in an archive.
    Music() {
        test::WriteFile("tune.ogg", TuneBytes());
        test::WriteFile("main.pak", test::ReadFile(test::FixturePath("files/main.pak")));
        EXPECT_TRUE(files::AddArchive("main.pak"));
        EXPECT_TRUE(mMusic.LoadMusic(0, "tune.ogg"));
        EXPECT_TRUE(mMusic.LoadMusic(1, "music/theme.ogg"));
    }

    // One update is one step of a fade and also moves the tune on by 10 ms: after 25 of them its
    // right half begins.
    void Update(int count) {
        while (count-- > 0)
            mMusic.Update();
    }
};

TEST_F(Music, PlaysFromAnOffsetAndLoopsOrEnds) {
    for (const int id : {0, 1}) {
        // Starting 250 ms in skips the left half once. The loop then goes back to the start of the
        // tune, not to the offset, so left is heard next.
        mMusic.PlayMusic(id, 250);
        EXPECT_THAT((std::vector{Listen(), Listen(), Listen(), Listen()}),
                    ElementsAre(kRight, kLeft, kRight, kLeft));
        mMusic.PlayMusic(id, 0, true);
        EXPECT_THAT((std::vector{Listen(), Listen(), Listen()}), ElementsAre(kLeft, kRight, kSilence));
        EXPECT_FALSE(mMusic.IsPlaying(id));
    }
}

TEST_F(Music, ASetupHeaderThatWouldStopTheDecoderIsRefused) {
    // The tune's 21st codebook, which sorts the residue, begins 955 bytes into the setup header: its
    // dimension made 0, and one of its code lengths changed so that the code tree is over-full (the decoders
    // give such a book dimension 0 themselves). Either divides by zero at the first read after a seek.
    const std::pair<size_t, char> changes[] = {{958, 0}, {963, 0}, {1008, 0}};
    for (const auto& [offset, value] : changes) {
        SCOPED_TRACE(offset);
        test::WriteFile("retouched.ogg", RetouchedTuneBytes(offset, value));
        const test::LogCapture log;
        EXPECT_FALSE(mMusic.LoadMusic(2, "retouched.ogg"));
        EXPECT_THAT(log.Warnings(), HasSubstr("retouched.ogg"));
        EXPECT_FALSE(mSounds.LoadSound(1, "retouched"));

        // Played from an offset and looped as the menu's music is, it is silent; the others play on.
        mMusic.PlayMusic(2, 250);
        EXPECT_EQ(Listen(), kSilence);
        mMusic.PlayMusic(0, 0);
        EXPECT_THAT((std::vector{Listen(), Listen(), Listen()}), ElementsAre(kLeft, kRight, kLeft));
        // Track 0 would otherwise still sound when the next round listens for silence.
        mMusic.StopAllMusic();
    }
}

TEST_F(Music, PauseKeepsThePositionAndResumeWakesOnlyPausedTracks) {
    mMusic.PlayMusic(1);
    EXPECT_EQ(Listen(), kLeft);
    mMusic.PauseAllMusic();
    // The 250 ms heard here do not use up any of the paused tune: its right half comes next, at
    // half volume.
    EXPECT_EQ(Listen(), kSilence);
    EXPECT_FALSE(mMusic.IsPlaying(1));

    mMusic.ResumeAllMusic();
    mMusic.SetVolume(0.5);
    EXPECT_EQ(Listen(), std::pair(0, 5));
    EXPECT_THAT(mMusic.GetPlayingIds(), ElementsAre(1));

    mMusic.PauseAllMusic();
    // Stopping also ends the pause, so the resume that follows has nothing to wake.
    mMusic.StopAllMusic();
    mMusic.ResumeAllMusic();
    EXPECT_EQ(Listen(), kSilence);
}

TEST_F(Music, FadesTakeExactlyTheirNumberOfUpdates) {
    // 250 steps of 0.002 make 0.5, heard as 5 tenths. After 499 steps the volume is 0.998, and the
    // 500th makes it 1. Listening in between does not move the fade.
    mMusic.FadeIn(0, -1, 0.002, true);
    Update(250);
    EXPECT_THAT((std::vector{Listen(), Listen()}), ElementsAre(std::pair(5, 0), std::pair(0, 5)));
    Update(249);
    EXPECT_LT(mMusic.GetTrackVolume(0), 1);
    Update(1);
    EXPECT_EQ(mMusic.GetTrackVolume(0), 1);

    mMusic.PlayMusic(1);
    mMusic.FadeOutAll(true, 0.004);
    // Has to come after FadeOutAll, whose order to stop at the end it replaces for track 1. Both
    // tracks reach 0 after 250 steps of 0.004; track 0 is then stopped, while track 1 plays on
    // unheard.
    mMusic.FadeOut(1, false, 0.004);
    Update(249);
    EXPECT_THAT(mMusic.GetPlayingIds(), ElementsAre(0, 1));
    Update(1);
    EXPECT_THAT(mMusic.GetPlayingIds(), ElementsAre(1));
    EXPECT_EQ(Listen(), kSilence);
}

TEST_F(Music, FadingInATrackThatIsFadingOutTurnsItRoundInPlace) {
    mMusic.PlayMusic(0);
    mMusic.FadeOutAll(true, 0.02);
    // 25 steps of 0.02 bring the volume down to 0.5, and the tune has reached its right half. The
    // fade in has to go on from both, so the next thing heard is the right side at 5 tenths.
    Update(25);
    mMusic.FadeIn(0, -1, 0.01, true);
    EXPECT_EQ(Listen(), std::pair(0, 5));
    // The missing 0.5 takes 50 steps of 0.01; the others show that the volume stops at 1.
    Update(200);
    EXPECT_EQ(mMusic.GetTrackVolume(0), 1);
}

TEST_F(Music, LoadingGoesOnBesidePlaying) {
    mMusic.PlayMusic(0);
    {
        // The thread is joined at the end of this block, so the checks after it run alone and find
        // track 1 unloaded.
        const std::jthread loader([&] {
            for (int id = 1; id <= 20; ++id) {
                EXPECT_TRUE(mSounds.LoadSound(id, "music/theme"));
                EXPECT_TRUE(mMusic.LoadMusic(1, "music/theme.ogg"));
                mMusic.PlayMusic(1);
                mSounds.GetSoundInstance(id)->Play(false, true);
                mMusic.UnloadMusic(1);
            }
        });
        Update(200);
    }
    // Neither an unloaded track nor an unknown id may start anything, so only the track begun
    // before the loading is left.
    mMusic.FadeIn(1, -1, 0.01, true);
    mMusic.PlayMusic(-1);
    EXPECT_THAT(mMusic.GetPlayingIds(), ElementsAre(0));
}

} // namespace
} // namespace larkmead::audio
