#pragma once

#include "data/ScriptRecord.h"
#include "platform/audio/SoundManager.h"
#include "support/Wave.h"
#include "widgets/SceneFixture.h"

#include <string>
#include <vector>

namespace larkmead::test {

/// A screen for the kitchen objects, with helpers for pictures whose frames can be told apart and for sounds
/// that can be counted.
class KitchenTest : public SceneTest {
protected:
    /// A grid of cells, each `cellWidth` by `cellHeight` and filled with the next colour, row by row. The
    /// image's frame grid is left at one frame.
    static Image* AddCells(const std::wstring& name, int cellWidth, int cellHeight, int columns,
                           const std::vector<uint32_t>& colours) {
        const int rows = (int(colours.size()) + columns - 1) / columns;
        return ImageTable.Set(name, PaintImage(cellWidth * columns, cellHeight * rows, [&](int x, int y) {
                                  const size_t cell = size_t(y / cellHeight * columns + x / cellWidth);
                                  return cell < colours.size() ? colours[cell] : 0u;
                              }));
    }

    /// A short sound under that name, loaded into the application's mixer; its id.
    int AddSound(const std::wstring& name) {
        static int files = 0;
        const std::string file = "sound" + std::to_string(files++);
        WriteFile(file + ".wav", MakeWave(std::vector<int16_t>(100, 1000)));
        audio::SoundManager& sounds = *mApp.mSoundManager;
        const int id = sounds.GetFreeSoundId();
        EXPECT_TRUE(sounds.LoadSound(id, file));
        SoundTable.Set(name, id);
        return id;
    }

    int CountPlaying(int soundId) const { return mApp.mSoundManager->CountPlaying(soundId); }

    /// A script that lasts that many updates.
    static void AddPauseScript(const std::wstring& name, int updates) {
        AnimationScriptMap.GetOrAddEntry(name).elements = {
            {{{kTagKey, L"pause"}, {L"time", std::to_wstring(updates)}}}};
    }
};

inline constexpr uint32_t kGreenCell = 0xFF00FF00;
inline constexpr uint32_t kWhiteCell = 0xFFFFFFFF;
inline constexpr uint32_t kYellowCell = 0xFFFFFF00;
inline constexpr uint32_t kCyanCell = 0xFF00FFFF;
inline constexpr uint32_t kMagentaCell = 0xFFFF00FF;

} // namespace larkmead::test
