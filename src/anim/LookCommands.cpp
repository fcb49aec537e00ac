// The commands that change how an object looks.
#include "anim/Commands.h"

#include "widgets/DynamicWidget.h"

namespace larkmead {

namespace {

// Handed to the object's Flash when the script gives no "timer-init".
constexpr int kFlashTimerStart = -20;

// Shared by the fading commands; without a "speed" the object's method receives kAutoSpeed.
double GetSpeed(const Animator& script) {
    return script.GetDoubleAttributeOr(L"speed", kAutoSpeed);
}

// A missing or misspelt direction counts as forward and is not reported.
int GetCycleMode(const Animator& script) {
    const std::wstring direction = script.GetAttribute(L"dir");
    if (direction == L"back")
        return FrameCycle::kBackward;
    return direction == L"both" ? FrameCycle::kBackAndForth : FrameCycle::kForward;
}

// "fade" and "fade-out" both read the opacity to reach; they differ just in whether the object is
// to be removed at the end.
template <bool kRemoveWhenDone>
void Fade(Animator& script, DynamicWidget& object) {
    object.FadeTo(script.GetDoubleAttribute(L"opacity"), GetSpeed(script), kRemoveWhenDone);
}

void Saturate(Animator& script, DynamicWidget& object) {
    object.SaturateTo(script.GetDoubleAttribute(L"saturation"), GetSpeed(script));
}

void Lighten(Animator& script, DynamicWidget& object) {
    object.LightenTo(script.GetDoubleAttribute(L"luminance"), GetSpeed(script));
}

// "none" means copying, not the normal mode. A missing or unknown word selects normal, so a bare
// "blend" undoes an earlier one.
void Blend(Animator& script, DynamicWidget& object) {
    const std::wstring mode = script.GetAttribute(L"mode");
    object.mDrawMode = mode == L"additive" ? kDrawModeAdditive
                       : mode == L"none"   ? kDrawModeCopy
                                           : kDrawModeNormal;
}

void Flash(Animator& script, DynamicWidget& object) {
    object.Flash(script.GetIntAttribute(L"interval"), script.GetIntAttribute(L"cycles"),
                 script.GetIntAttributeOr(L"timer-init", kFlashTimerStart));
}

void SetFrame(Animator& script, DynamicWidget& object) {
    object.SetFrame(script.GetIntAttribute(L"frame"));
}

void SetMaskFrame(Animator& script, DynamicWidget& object) {
    object.SetMaskFrame(script.GetIntAttribute(L"frame"));
}

void Cycle(Animator& script, DynamicWidget& object) {
    // The frame is set before the cycle starts, so the cycle begins with that frame in place.
    // Without the attribute the present frame stays.
    if (script.HasAttribute(L"frame"))
        SetFrame(script, object);
    // A missing "max" is passed as -1, which keeps it apart from a script that names frame 0.
    object.CycleFrames(script.GetIntAttribute(L"rate"), script.GetIntAttribute(L"cycles"),
                       GetCycleMode(script), script.GetIntAttribute(L"min"),
                       script.GetIntAttributeOr(L"max", -1), script.GetIntAttribute(L"timer"));
}

// Works like Cycle on the mask's frames, but reads no "timer".
void CycleMask(Animator& script, DynamicWidget& object) {
    if (script.HasAttribute(L"frame"))
        SetMaskFrame(script, object);
    object.CycleMaskFrames(script.GetIntAttribute(L"rate"), script.GetIntAttribute(L"cycles"),
                           GetCycleMode(script), script.GetIntAttribute(L"min"),
                           script.GetIntAttributeOr(L"max", -1));
}

// "set-mask" does not list "image" among its attributes, as "replace" does. The result of the
// lookup is stored as it comes, so a null takes the mask away.
void SetMask(Animator& script, DynamicWidget& object) {
    object.mMaskImage = script.GetImageAttribute(L"image");
}

void Replace(Animator& script, DynamicWidget& object) {
    object.ReplaceImage(script.GetImageAttribute(L"image"));
}

void Clip(Animator& script, DynamicWidget& object) {
    // Edges that are not given go in as kKeep, so a command with just x2="50" names a new right
    // edge and hands kKeep on for the other three.
    const auto edge = [&](const wchar_t* name) { return script.GetIntAttributeOr(name, kKeep); };
    // The rectangle is relative unless "position" is exactly "absolute"; another word is not
    // reported.
    object.SetClipRect(edge(L"x1"), edge(L"y1"), edge(L"x2"), edge(L"y2"),
                       script.GetAttribute(L"position") != L"absolute");
}

// The template argument lets "show" and "hide" share one function that reads no attributes.
template <bool kVisible>
void SetVisible(Animator&, DynamicWidget& object) {
    object.SetVisible(kVisible);
}

} // namespace

// Template arguments make separate functions for "fade" and "fade-out" and for "show" and "hide".
// The array is static so that the span stays valid after the return.
std::span<const ObjectCommand> GetLookCommands() {
    static const ObjectCommand kCommands[] = {
        {L"fade", {}, Fade<false>},
        {L"fade-out", {}, Fade<true>},
        {L"saturate", {L"saturation"}, Saturate},
        {L"lighten", {L"luminance"}, Lighten},
        {L"blend", {}, Blend},
        {L"flash", {L"interval"}, Flash},
        {L"cycle", {L"rate"}, Cycle},
        {L"cycle-mask", {L"rate"}, CycleMask},
        {L"set-frame", {L"frame"}, SetFrame},
        {L"set-mask-frame", {L"frame"}, SetMaskFrame},
        {L"set-mask", {}, SetMask},
        {L"replace", {L"image"}, Replace},
        {L"clip", {}, Clip},
        {L"show", {}, SetVisible<true>},
        {L"hide", {}, SetVisible<false>},
    };
    return kCommands;
}

} // namespace larkmead
