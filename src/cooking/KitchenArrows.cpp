/*
 * Joins two arrow heads and a stretched body into one horizontal strip, then sets a transform that
 * turns it and moves it to the midpoint of the two points.
 */
#include "cooking/KitchenArrows.h"

#include "render/Graphics.h"
#include "render/Image.h"
#include "render/Transform.h"
#include "widgets/RequiredAssets.h"

#include <cmath>

namespace larkmead {

void BuildDragArrow(int x1, int y1, int x2, int y2, std::unique_ptr<Image>& image, Transform& transform) {
    Image* left = GetRequiredImage(L"directionalarrow_head_left");
    Image* body = GetRequiredImage(L"directionalarrow_body");
    Image* right = GetRequiredImage(L"directionalarrow_head_right");
    const int length = int(std::hypot(double(x2 - x1), double(y2 - y1)));
    const int leftWidth = left ? left->GetWidth() : 0;
    const int rightWidth = right ? right->GetWidth() : 0;

    image = std::make_unique<Image>();
    // Half of each head is added to the length: 100 pixels with heads 20 wide give a strip of 120.
    // Without a right head the image stays uncreated, but the transform is still set.
    if (right && image->Create(length + leftWidth / 2 + rightWidth / 2, right->GetHeight())) {
        Graphics g(image.get());
        g.DrawImage(left, 0, 0);
        const int bodyEnd = image->GetWidth() - rightWidth;
        if (body && bodyEnd > leftWidth)
            g.DrawImageStretched(body, leftWidth, 0, bodyEnd - leftWidth, body->GetHeight());
        g.DrawImage(right, bodyEnd, 0);
    }
    transform.Reset();
    // The angle is negated because y grows downward on the screen. Turning must come before
    // moving, or the midpoint would be turned too.
    transform.RotateRadians(float(-std::atan2(double(y2 - y1), double(x2 - x1))));
    transform.Translate(float(x1 + x2) / 2, float(y1 + y2) / 2);
}

} // namespace larkmead
