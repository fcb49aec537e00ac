#pragma once

#include <string>

// What the controls report to the screens that hold them. Every `id` is the control's widget id.

namespace larkmead {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    /// A mouse button went down on the button; the count is 2 for the second press of a double click.
    virtual void OnButtonPressCount(int id, int /*clickCount*/) { OnButtonPress(id); }
    virtual void OnButtonPress(int /*id*/) {}
    /// The press was released over the button.
    virtual void OnButtonClick(int /*id*/) {}
    /// Sent at every update while the press is held on the button.
    virtual void OnButtonHeldTick(int /*id*/) {}
    virtual void OnButtonMouseEnter(int /*id*/) {}
    virtual void OnButtonMouseLeave(int /*id*/) {}
    virtual void OnButtonMouseMove(int /*id*/, int /*x*/, int /*y*/) {}
};

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;

    virtual void OnCheckboxChecked(int /*id*/, bool /*checked*/) {}
};

class SliderListener {
public:
    virtual ~SliderListener() = default;

    /// Sent while the thumb is dragged, and once at every release.
    virtual void OnSliderValue(int /*id*/, double /*value*/) {}
    /// Sent at the end of a drag that changed the value.
    virtual void OnSliderReleased(int /*id*/, double /*value*/) {}
};

class EditListener {
public:
    virtual ~EditListener() = default;

    /// Enter was pressed.
    virtual void OnEditSubmitted(int /*id*/, const std::wstring& /*text*/) {}
    virtual bool AllowKey(int /*id*/, int /*key*/) { return true; }
    /// Asked before each typed or pasted character is inserted.
    virtual bool AllowChar(int /*id*/, wchar_t /*character*/) { return true; }
    /// Asked after each key; refusing the text takes the key back.
    virtual bool AllowText(int /*id*/, const std::wstring& /*text*/) { return true; }
};

class DialogListener {
public:
    virtual ~DialogListener() = default;

    virtual void OnDialogButtonPress(int /*dialogId*/, int /*buttonId*/) {}
    virtual void OnDialogButtonClick(int /*dialogId*/, int /*buttonId*/) {}
};

} // namespace larkmead
