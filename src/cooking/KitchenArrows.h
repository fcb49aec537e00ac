#pragma once

#include <memory>

namespace larkmead {

class Image;
class Transform;

/// The blinking two-headed "directionalarrow" that shows which way to drag a control, from (x1, y1) to
/// (x2, y2) in its owner's coordinates: the image it is drawn from and the transform that places it.
void BuildDragArrow(int x1, int y1, int x2, int y2, std::unique_ptr<Image>& image, Transform& transform);

} // namespace larkmead
