/*
 * Converts between a value from 0 to 1 and the thumb's pixel position, for horizontal and vertical
 * sliders alike. A press either grabs the thumb or, on the bare track, may jump to a new value;
 * drags then update the value and tell the listener, and the release reports it again. The offset
 * noted at the press keeps the thumb steady under the mouse while it is dragged.
 */
#include "widgets/Slider.h"

#include "platform/os/Numeric.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ControlSupport.h"

#include <algorithm>

namespace larkmead {

namespace {

/// Not-a-number counts as 0.
double ClampToUnit(double value) {
    // A NaN fails this comparison and so becomes 0.0; std::clamp would pass it through.
    return value > 0 ? std::min(value, 1.0) : 0.0;
}

double FractionOf(int distance, int length) {
    // A length of 0 or less, as when the thumb fills the track, gives 0 instead of a division by
    // zero.
    return length > 0 ? ClampToUnit(double(distance) / length) : 0.0;
}

} // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, SliderListener* listener)
    : mListener(listener), mTrackImage(trackImage), mThumbImage(thumbImage) {}

void Slider::SetValue(double value) {
    mValue = ClampToUnit(value);
    MarkDirtyFull();
}

int Slider::GetThumbSize() const {
    return mThumbImage ? Along(mThumbImage->GetWidth(), mThumbImage->GetHeight()) : 0;
}

int Slider::GetThumbPosition() const {
    // A track of 200 and a thumb of 20 leave a travel of 180, so the value 0.5 puts the thumb at
    // 90.
    return TruncateToInt(GetTravel() * mValue);
}

bool Slider::IsOnThumb(int x, int y) const {
    const int offset = Along(x, y) - GetThumbPosition();
    return offset >= 0 && offset < GetThumbSize();
}

void Slider::Draw(Graphics* g) {
    if (mTrackImage)
        DrawTrack(g);
    if (!mThumbImage)
        return;
    if (mHorizontal)
        g->DrawImage(mThumbImage, GetThumbPosition(), (mHeight - mThumbImage->GetHeight()) / 2);
    else
        g->DrawImage(mThumbImage, (mWidth - mThumbImage->GetWidth()) / 2, GetThumbPosition());
}

void Slider::DrawTrack(Graphics* g) {
    const int imageWidth = mTrackImage->GetWidth();
    const int imageHeight = mTrackImage->GetHeight();
    const int celSize = Along(imageWidth, imageHeight) / 3;
    // Below three pixels the cel size is 0, and the loop over the middle cels would not advance.
    if (celSize == 0)
        return;

    // A stretch of the track, in the image or, given where the track lies across it, in the widget.
    const auto stretch = [&](int start, int length, int across) {
        return mHorizontal ? Rect(start, across, length, imageHeight)
                           : Rect(across, start, imageWidth, length);
    };
    const int across = mHorizontal ? (mHeight - imageHeight) / 2 : 0;
    const auto drawCel = [&](Graphics& target, int cel, int position) {
        const Rect place = stretch(position, celSize, across);
        target.DrawImagePart(mTrackImage, place.x, place.y, stretch(cel * celSize, celSize, 0));
    };

    const int lastPosition = Along(mWidth, mHeight) - celSize;
    drawCel(*g, 0, 0);
    {
        // The clip goes on a copy, so that the end cel can still be drawn through `g`.
        Graphics middle(*g);
        const Rect clip = stretch(celSize, lastPosition - celSize, across);
        middle.IntersectClip(clip.x, clip.y, clip.width, clip.height);
        // The last repeat may run into the end cel, where the clip cuts it. With cels of 10 on a
        // track of 45, repeats start at 10, 20 and 30, and the clip ends at 35.
        for (int position = celSize; position < lastPosition; position += celSize)
            drawCel(middle, 1, position);
    }
    drawCel(*g, 2, lastPosition);
}

void Slider::OnMouseLeave() {
    if (!mDragging)
        SetAppCursor(kCursorPointer);
}

void Slider::OnMouseMove(int x, int y) {
    SetAppCursor(IsOnThumb(x, y) ? kCursorDragging : kCursorPointer);
}

void Slider::OnMouseDown(int x, int y, int /*clickCode*/) {
    if (IsOnThumb(x, y)) {
        SetAppCursor(kCursorDragging);
        mDragging = true;
        mGrabOffset = Along(x, y) - GetThumbPosition();
    } else if (mClickJumps) {
        // Dividing by the full length, not the travel, brings the thumb under the press: 100 of
        // 200 gives 0.5, and a thumb of 20 then covers 90 to 109. The listener hears of it on
        // release.
        SetValue(FractionOf(Along(x, y), Along(mWidth, mHeight)));
    }
    mMovedDuringDrag = false;
}

void Slider::OnMouseDrag(int x, int y) {
    if (!mDragging)
        return;
    const double value = FractionOf(Along(x, y) - mGrabOffset, GetTravel());
    // Also reached when the mouse moves on beyond an end of the track, where the clamped value
    // stays the same.
    if (value == mValue)
        return;
    mValue = value;
    if (mListener)
        mListener->OnSliderValue(mId, mValue);
    mMovedDuringDrag = true;
    MarkDirtyFull();
}

void Slider::OnMouseUp(int /*x*/, int /*y*/) {
    // Worked out before the drag flag is cleared. A release is reported only after a drag that
    // changed the value, whereas OnSliderValue follows every mouse-up.
    const bool moved = mDragging && mMovedDuringDrag;
    mDragging = false;
    SetAppCursor(kCursorPointer);
    if (mListener)
        mListener->OnSliderValue(mId, mValue);
    if (mListener && moved)
        mListener->OnSliderReleased(mId, mValue);
}

} // namespace larkmead
