/*
 * Declares a two-state widget whose owner supplies the images and may be told of state changes
 * through a listener.
 */
#pragma once

#include "widgets/Listeners.h"
#include "widgets/Widget.h"

namespace larkmead {

class Checkbox : public Widget {
public:
    /// Any image, and the listener, may be null. The caller sets the size.
    Checkbox(Image* unchecked, Image* uncheckedOver, Image* checked, Image* checkedOver,
             CheckboxListener* listener);

    virtual void SetChecked(bool checked, bool notify = true);
    virtual bool IsChecked() const { return mChecked; }

    void Draw(Graphics* g) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;

    // Not owned: the class never deletes it, so it must outlive the checkbox or be reset to null.
    CheckboxListener* mListener;
    bool mChecked = false;
    bool mSoundsOn = true;
    int mHoverSound;
    int mClickSound;
    Image* mUncheckedImage;
    Image* mCheckedImage;
    // Null falls back to the plain image of the same state.
    Image* mUncheckedOverImage;
    Image* mCheckedOverImage;

private:
    void PlaySound(int soundId) const;
};

} // namespace larkmead
