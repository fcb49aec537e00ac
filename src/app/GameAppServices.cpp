/*
 * Passes sound and music requests on to the sound player and the music interface, and recolours
 * images in place. A sound given by name is turned into an id and then takes the same path as one
 * given by id. A request is dropped while the player or interface it needs is absent, so callers
 * need not check first.
 */
#include "app/GameApp.h"

#include "app/SoundPlayer.h"
#include "data/ResourceTables.h"
#include "platform/audio/MusicInterface.h"
#include "platform/os/Numeric.h"
#include "render/Image.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr double kMusicFadeOutSpeed = 0.004;
constexpr double kMusicFadeInSpeed = 0.002;

int ByteAt(uint32_t packed, int shift) {
    return packed >> shift & 0xFF;
}

// Clamps after scaling and offsetting, so 200 * 1.5 - 20 = 280 becomes 255.
int ScaleAndOffset(int value, double scale, int offset) {
    return std::clamp(TruncateToInt(value * scale + offset), 0, 255);
}

} // namespace

void GameApp::PlaySampleAtPan(int soundId, int minimumGap) {
    if (mSoundPlayer)
        mSoundPlayer->PlaySound(soundId, minimumGap);
}

void GameApp::PlaySoundByName(const std::wstring& name) {
    PlaySampleAtPan(LookupSoundId(name), 0);
}

void GameApp::PlayMusicTrack(int musicId) {
    if (!mMusicInterface)
        return;
    // The fade-out comes first because it covers all tracks and would otherwise catch the new one
    // too.
    mMusicInterface->FadeOutAll(/*stopWhenFaded=*/true, kMusicFadeOutSpeed);
    mMusicInterface->FadeIn(musicId, audio::MusicInterface::kKeepPosition, kMusicFadeInSpeed,
                            /*looping=*/true);
}

void GameApp::StartLoopingSound(int soundId) {
    if (mSoundPlayer)
        mSoundPlayer->StartLoop(soundId);
}

void GameApp::StopLoopingSound(int soundId) {
    if (mSoundPlayer)
        mSoundPlayer->StopLoop(soundId);
}

void GameApp::StopAllLoopingSounds() {
    if (mSoundPlayer)
        mSoundPlayer->StopAllLoops();
}

void GameApp::AdjustImageColours(Image* image, int hueShift, int saturationOffset, double saturationScale,
                                 int lightnessOffset, double lightnessScale, int alphaOffset,
                                 double alphaScale) {
    if (!image)
        return;
    for (uint32_t& pixel : image->GetPixels()) {
        const uint32_t hsl = RgbToHsl(ByteAt(pixel, 16), ByteAt(pixel, 8), ByteAt(pixel, 0));
        // Hue is the low byte and wraps round: 250 shifted by 10 gives 260, whose low byte is 4.
        // The carry is harmless because saturation and lightness are read from the unshifted
        // value; those two clamp instead of wrapping.
        const uint32_t colour = HslToRgb(ByteAt(hsl + hueShift, 0),
                                         ScaleAndOffset(ByteAt(hsl, 8), saturationScale, saturationOffset),
                                         ScaleAndOffset(ByteAt(hsl, 16), lightnessScale, lightnessOffset));
        const uint32_t alpha = ScaleAndOffset(ByteAt(pixel, 24), alphaScale, alphaOffset);
        // The mask keeps the converted colour's top byte out of the separately computed alpha.
        pixel = alpha << 24 | (colour & 0x00FFFFFF);
    }
    image->MarkBitsChanged();
}

} // namespace larkmead
