/*
 * Groups image draws by layer and draw mode, then hands the commands of one image to the
 * destination in a single call. Add and AddMasked fill the groups, and Flush walks them in key
 * order, lower layers first, before it clears them.
 */
#include "render/SpriteBatch.h"

#include "render/ImageInterface.h"

#include <algorithm>

namespace larkmead {

namespace {

// The reference lasts until the next entry is added to the same vector, which may move its
// elements, so callers use it at once.
template <typename Entry>
Entry& FindOrAdd(std::vector<Entry>& entries, Image* image) {
    // Draws of one image tend to come in runs, so the newest entry is the likeliest.
    const auto found = std::ranges::find(entries.rbegin(), entries.rend(), image, &Entry::image);
    if (found != entries.rend())
        return *found;
    entries.emplace_back().image = image;
    return entries.back();
}

} // namespace

void SpriteBatch::Add(int layer, int drawMode, Image* image, const BatchDrawCommand& command) {
    FindOrAdd(mGroups[{layer, drawMode}], image).commands.push_back(command);
}

void SpriteBatch::AddMasked(int layer, int drawMode, Image* image, Image* mask,
                            const MaskedBatchDrawCommand& command) {
    ImageEntry& entry = FindOrAdd(mGroups[{layer, drawMode}], image);
    FindOrAdd(entry.masks, mask).commands.push_back(command);
}

void SpriteBatch::Flush(ImageInterface& destination, DrawModeState state) {
    for (const auto& [layerAndMode, entries] : mGroups) {
        state.mode = layerAndMode.second;
        for (const ImageEntry& entry : entries) {
            // Within a group, an image's unmasked draws go before its masked ones, whatever order
            // they were added in.
            if (!entry.commands.empty())
                destination.BlitBatch(entry.image, entry.commands, state);
            for (const MaskEntry& mask : entry.masks)
                destination.BlitMaskedBatch(entry.image, mask.image, mask.commands, state);
        }
    }
    mGroups.clear();
}

} // namespace larkmead
