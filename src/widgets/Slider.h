#pragma once

#include "widgets/Listeners.h"
#include "widgets/Widget.h"

namespace larkmead {

/// A thumb on a track, standing for a value from 0 (left or top) to 1.
class Slider : public Widget {
public:
    /// The track image holds three equal cels along the slider: start, repeated middle and end. Either image,
    /// and the listener, may be null.
    Slider(Image* trackImage, Image* thumbImage, SliderListener* listener);

    /// Does not tell the listener.
    virtual void SetValue(double value);
    virtual bool HasTransparencies() const { return true; }
    /// Where the thumb starts along the track.
    int GetThumbPosition() const;

    void Draw(Graphics* g) override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    SliderListener* mListener;
    double mValue = 0;
    Image* mTrackImage;
    Image* mThumbImage;
    bool mDragging = false;
    bool mHorizontal = true;
    /// A press on the track away from the thumb sets the value.
    bool mClickJumps = true;

private:
    /// Whichever of the two runs along the track.
    int Along(int x, int y) const { return mHorizontal ? x : y; }
    int GetThumbSize() const;
    int GetTravel() const { return Along(mWidth, mHeight) - GetThumbSize(); }
    bool IsOnThumb(int x, int y) const;
    void DrawTrack(Graphics* g);

    bool mMovedDuringDrag = false;
    int mGrabOffset = 0;
};

} // namespace larkmead
