/*
 * Trims unscaled draws to a clip rectangle, moving the source, and for masked draws the mask, by
 * the same share.
 */
#include "render/DrawCommands.h"

namespace larkmead {

std::optional<ClippedDraw> ClipDraw(double x, double y, const FRect& source, const FRect& clip) {
    const FRect visible = FRect(x, y, source.width, source.height).Intersection(clip);
    if (visible.IsEmpty())
        return std::nullopt;
    // Drawn at x = -10 from source x = 5, width 40, with a clip from 0, this gives x = 0, source x
    // = 15 and width 30.
    return ClippedDraw{
        float(visible.x),
        float(visible.y),
        {source.x + (visible.x - x), source.y + (visible.y - y), visible.width, visible.height}};
}

// With a source 40 wide and a mask 80 wide, 10 pixels into the source is 20 into the mask.
FRect MaskedBatchDrawCommand::GetMaskPart(const FRect& sourcePart) const {
    const double scaleX = maskSource.width / source.width;
    const double scaleY = maskSource.height / source.height;
    return {maskSource.x + (sourcePart.x - source.x) * scaleX,
            maskSource.y + (sourcePart.y - source.y) * scaleY, sourcePart.width * scaleX,
            sourcePart.height * scaleY};
}

std::optional<MaskedBatchDrawCommand> MaskedBatchDrawCommand::ClippedTo(const FRect& clip) const {
    const auto visible = ClipDraw(x, y, source, clip);
    if (!visible)
        return std::nullopt;
    return MaskedBatchDrawCommand{visible->x, visible->y, visible->source, GetMaskPart(visible->source),
                                  color};
}

} // namespace larkmead
