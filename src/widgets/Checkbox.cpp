/*
 * Shows one of four images and flips the checked state on a mouse press. The press goes through
 * SetChecked, which stores the new state, tells the listener and then asks for a redraw. Both
 * sounds pass through PlaySound, which is silent when sounds are off or there is no game
 * application.
 */
#include "widgets/Checkbox.h"

#include "app/GameApp.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"
#include "widgets/ControlSupport.h"

namespace larkmead {

Checkbox::Checkbox(Image* unchecked, Image* uncheckedOver, Image* checked, Image* checkedOver,
                   CheckboxListener* listener)
    : mListener(listener), mHoverSound(LookupSoundId(kHoverSoundName)),
      mClickSound(LookupSoundId(kClickSoundName)), mUncheckedImage(unchecked), mCheckedImage(checked),
      mUncheckedOverImage(uncheckedOver), mCheckedOverImage(checkedOver) {
    mHandCursor = true;
}

void Checkbox::SetChecked(bool checked, bool notify) {
    mChecked = checked;
    // The state is stored before this call, so a listener can read it or set another. It is told
    // even when the value has not changed.
    if (notify && mListener)
        mListener->OnCheckboxChecked(mId, checked);
    MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
    Image* plain = mChecked ? mCheckedImage : mUncheckedImage;
    Image* over = mChecked ? mCheckedOverImage : mUncheckedOverImage;
    g->DrawImage(mIsOver && over ? over : plain, 0, 0);
}

void Checkbox::OnMouseEnter() {
    MarkDirty();
    PlaySound(mHoverSound);
}

void Checkbox::OnMouseLeave() {
    MarkDirty();
}

void Checkbox::OnMouseButtonDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {
    const bool wasChecked = mChecked;
    Checkbox::SetChecked(!wasChecked, true);
    // The listener may have put the old state back.
    if (mChecked != wasChecked)
        PlaySound(mClickSound);
}

void Checkbox::PlaySound(int soundId) const {
    if (mSoundsOn && gGameApp)
        gGameApp->PlaySampleAtPan(soundId, 0);
}

} // namespace larkmead
