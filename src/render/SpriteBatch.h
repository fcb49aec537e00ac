#pragma once

#include "render/DrawCommands.h"
#include "render/DrawModeState.h"

#include <map>
#include <utility>
#include <vector>

namespace larkmead {

class Image;
class ImageInterface;

/// Image draws that wait to be drawn together: by layer, then by draw mode, then image by image in the order
/// of their first use.
class SpriteBatch {
public:
    void Add(int layer, int drawMode, Image* image, const BatchDrawCommand& command);
    void AddMasked(int layer, int drawMode, Image* image, Image* mask, const MaskedBatchDrawCommand& command);

    /// Draws everything, each draw in its own mode, and empties the batch.
    void Flush(ImageInterface& destination, DrawModeState state);

private:
    struct MaskEntry {
        Image* image = nullptr;
        std::vector<MaskedBatchDrawCommand> commands;
    };

    struct ImageEntry {
        Image* image = nullptr;
        std::vector<BatchDrawCommand> commands;
        std::vector<MaskEntry> masks;
    };

    /// By layer and draw mode.
    std::map<std::pair<int, int>, std::vector<ImageEntry>> mGroups;
};

} // namespace larkmead
