/*
 * Draws an image at a whole-pixel position and bases its size and hit test on one frame.
 */
#include "widgets/Component.h"

#include "render/Graphics.h"
#include "render/Image.h"

namespace larkmead {

// The exact position starts equal to the whole one, but nothing here keeps them in step.
Component::Component(int x, int y, Image* image) : mX(x), mY(y), mExactX(x), mExactY(y), mImage(image) {}

void Component::Draw(Graphics* g) {
    g->DrawImage(GetImage(), mX, mY);
}

int Component::GetWidth() const {
    return mImage ? mImage->GetFrameWidth() : 0;
}

int Component::GetHeight() const {
    return mImage ? mImage->GetFrameHeight() : 0;
}

bool Component::Contains(int x, int y) const {
    return Rect(mX, mY, GetWidth(), GetHeight()).Contains(x, y);
}

} // namespace larkmead
