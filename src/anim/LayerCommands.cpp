// The commands that order, group and inspect objects.
#include "anim/Commands.h"

#include "anim/Animation.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Sparkle.h"
#include "widgets/WidgetManager.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace larkmead {

namespace {

// Counts levels, with the root as the first: a widget without children gives 1, one whose child
// has a child of its own gives 3. Attach hands the result to CanNest, because the object brings
// its whole subtree along.
int GetTreeHeight(const WidgetContainer& root) {
    int height = 0;
    for (const Widget* child : root.GetChildren())
        height = std::max(height, GetTreeHeight(*child));
    return height + 1;
}

/// The object that the attribute names, unless that is `object` itself or lies inside it.
DynamicWidget* RequireOutsideObject(const Animator& script, const std::wstring& name,
                                    const DynamicWidget& object) {
    DynamicWidget* other = RequireObject(script, name);
    // The walk starts at the found object itself, so naming `object` is caught in the first step
    // and naming one of its descendants further up. When nothing was found, `other` is null, the
    // loop is skipped and null goes back to the caller.
    for (const WidgetContainer* ancestor = other; ancestor; ancestor = ancestor->mParent) {
        if (ancestor == &object) {
            script.ReportProblem(L"an object cannot go into itself");
            return nullptr;
        }
    }
    return other;
}

// Changing mZOrder does not move the object among its siblings, so the parent has to sort them
// again. Without a parent there is nothing to sort and the number is just stored.
void SetZ(Animator& script, DynamicWidget& object) {
    object.mZOrder = script.GetIntAttribute(L"value");
    if (object.mParent)
        object.mParent->SortByZOrder();
}

// The script's current layer does the reordering here, whereas SetZ turns to the object's own
// parent.
void BringToFront(Animator& script, DynamicWidget& object) {
    script.GetLayer()->BringToFront(&object);
}

void SendToBack(Animator& script, DynamicWidget& object) {
    script.GetLayer()->SendToBack(&object);
}

// Paints the object into the target's canvas and then, unless "remove" is false, takes it off the
// screen. If the target is unsuitable or has no canvas, nothing is drawn and the object stays.
void Merge(Animator& script, DynamicWidget& object) {
    DynamicWidget* target = RequireOutsideObject(script, L"with", object);
    Image* canvas = target ? GetCanvas(script, *target) : nullptr;
    if (!canvas)
        return;
    {
        Graphics g(canvas);
        // The canvas starts at the target's corner, so the difference of the positions puts the
        // picture where the object stood: an object at x 120 over a target at x 100 is drawn from
        // 20. Both positions must count from the same origin.
        g.Translate(object.mX - target->mX, object.mY - target->mY);
        // An object outside a manager's tree has no modal flags to take over, so it is drawn with
        // the default ones.
        ModalFlags flags = object.mWidgetManager ? object.mWidgetManager->GetModalFlags() : ModalFlags{};
        object.DrawAll(flags, &g);
    }
    // This comes last because removal may delete the object, as mDeleteOnRemoval in Attach shows.
    // The Graphics has already gone out of scope by then.
    if (script.GetBoolAttributeOr(L"remove", true))
        object.RemoveFromParent();
}

// Both checks come before the first change, so a refused command leaves the object under its old
// parent.
void Attach(Animator& script, DynamicWidget& object) {
    DynamicWidget* target = RequireOutsideObject(script, L"to", object);
    if (!target || !CanNest(script, *target, GetTreeHeight(object)))
        return;
    if (object.mParent) {
        // It only changes parents: it is neither deleted nor forgotten.
        RemovalListener* const listener = std::exchange(object.mRemovalListener, nullptr);
        // RemoveFromParent finds neither a listener to tell nor leave to delete. Both values
        // return before the object joins the target, so a later removal works as it would have
        // before.
        const bool deleteOnRemoval = std::exchange(object.mDeleteOnRemoval, false);
        object.RemoveFromParent();
        object.mDeleteOnRemoval = deleteOnRemoval;
        object.mRemovalListener = listener;
    }
    target->AddWidget(&object);
    // Positions count from the parent, so the target's position is taken off to keep the object in
    // place on the screen: at x 120, attached to a target at x 100, it goes to 20.
    object.MoveTo(kKeep, kKeep, -target->mX, -target->mY);
}

// Without "enable" batching is switched on, and without "batch" kKeep makes SetBatching leave the
// layer number alone.
void BatchObject(Animator& script, DynamicWidget& object) {
    SetBatching(object, script.GetBoolAttributeOr(L"enable", true),
                script.GetIntAttributeOr(L"batch", kKeep));
}

void SetLayer(Animator& script, DynamicWidget& object) {
    script.SetLayer(object);
}

// Here an attribute's name picks the measurement and its raw text names the variable to fill:
// width="w" stores the object's width in w. Both tables are filled before the first variable is
// written.
void Analyze(Animator& script, DynamicWidget& object) {
    // An object without an image reports 0 columns, rows and frames.
    const int columns = object.mImage ? object.mImage->GetColumns() : 0;
    const int rows = object.mImage ? object.mImage->GetRows() : 0;
    const std::pair<const wchar_t*, double> reals[] = {
        {L"left", object.GetX()},
        {L"right", object.GetX() + object.mWidth},
        {L"top", object.GetY()},
        {L"bottom", object.GetY() + object.mHeight},
        {L"opacity", object.GetOpacity()},
        {L"angle", object.GetRotation()},
        {L"scale-horiz", object.GetScaleX()},
        {L"scale-vert", object.GetScaleY()},
        {L"dx", object.mVelocity.x},
        {L"dy", object.mVelocity.y},
        {L"speed", std::hypot(object.mVelocity.x, object.mVelocity.y)},
        {L"ddx", object.mAcceleration.x},
        {L"ddy", object.mAcceleration.y},
    };
    // These are stored as integers, the table above as doubles. The frame count is multiplied as a
    // double so that the product cannot overflow an int; 4 columns and 3 rows give 12.
    const std::pair<const wchar_t*, int> integers[] = {
        {L"center-x", object.GetCenterX()},
        {L"center-y", object.GetCenterY()},
        {L"width", object.mWidth},
        {L"height", object.mHeight},
        {L"frame", object.GetFrame()},
        {L"frame-rate", object.GetFrameRate()},
        {L"frame-timer", object.GetFrameTimer()},
        {L"cols", columns},
        {L"rows", rows},
        {L"frames", TruncateToInt(double(columns) * rows)},
    };
    for (const auto& [key, value] : reals)
        if (script.HasAttribute(key))
            script.SetDoubleVariable(script.GetRawAttribute(key), value);
    for (const auto& [key, value] : integers)
        if (script.HasAttribute(key))
            script.SetIntVariable(script.GetRawAttribute(key), value);
}

// The counterpart of BatchObject for the script's host, with the same defaults.
void BatchHost(Animator& script) {
    script.SetHostBatching(script.GetBoolAttributeOr(L"enable", true),
                           script.GetIntAttributeOr(L"batch", kKeep));
}

// The member function is a template argument, so "put-in-front" and "put-behind" share this body.
// If either object is missing, nothing is moved.
template <void (WidgetContainer::*kPut)(Widget*, Widget*)>
void PutNextTo(Animator& script) {
    DynamicWidget* object = RequireObject(script, L"id1");
    DynamicWidget* reference = RequireObject(script, L"id2");
    if (object && reference)
        (script.GetLayer()->*kPut)(object, reference);
}

/// Anywhere on the widget for radius 0, else within the radius about its centre. A negative radius reaches
/// that far beyond its sides.
Point PickSparklePlace(const WidgetContainer& widget, double radius) {
    if (radius == 0)
        return {Rand(widget.mWidth), Rand(widget.mHeight)};
    // Half the width plus the overhang: for a width of 100 and a radius of -10 this gives 50 + 10
    // = 60. The height plays no part.
    if (radius < 0)
        radius = widget.mWidth / 2 - radius;
    // The distance itself is drawn at random, not a spot in the disc, so places crowd towards the
    // centre.
    const double distance = RandFloat(float(radius));
    const double angle = RandFloat(2 * std::numbers::pi_v<float>);
    return {ToCoordinate(std::cos(angle) * distance + widget.mWidth / 2.0),
            ToCoordinate(std::sin(angle) * distance + widget.mHeight / 2.0)};
}

// A target that cannot be found is no problem here: the sparkle then goes on the current layer.
void AddSparkle(Animator& script) {
    WidgetContainer* target = script.FindObject(L"target");
    if (!target)
        target = script.GetLayer();
    // Both limits are tested before the sparkle is allocated, so a refusal leaves nothing to free.
    if (!script.CanCreateObject() || !CanNest(script, *target))
        return;
    const Point place = PickSparklePlace(*target, script.GetDoubleAttribute(L"radius"));
    auto* sparkle = new Sparkle(place.x, place.y, script.GetDoubleAttributeOr(L"opacity", 1));
    script.NameObject(script.GetAttribute(L"id"), sparkle);
    target->AddWidget(sparkle);
}

} // namespace

// Switching off just withdraws the flag this widget adds; it does not record a removal. The layer
// is set whether batching goes on or off.
void SetBatching(WidgetContainer& widget, bool on, int layer) {
    if (on)
        widget.mFlagsMod.added |= WidgetFlags::Batching;
    else
        widget.mFlagsMod.added &= ~WidgetFlags::Batching;
    // Layers add up along the tree, like positions.
    if (layer != kKeep)
        widget.mBatchLayer = ToCoordinate(layer);
}

// An entry holds the command's name, the attributes it lists and its function. The array is static
// because the returned span merely points into it.
std::span<const ObjectCommand> GetObjectLayerCommands() {
    static const ObjectCommand kCommands[] = {
        {L"set-z", {L"value"}, SetZ},       {L"bring-to-front", {}, BringToFront},
        {L"bring-to-back", {}, SendToBack}, {L"merge", {L"with"}, Merge},
        {L"attach", {L"to"}, Attach},       {L"batch", {}, BatchObject},
        {L"set-layer", {}, SetLayer},       {L"analyze", {}, Analyze},
    };
    return kCommands;
}

// "batch" stands here too, for the host instead of an object. The lambdas give two Animator
// members the same call form as the free functions.
std::span<const PlainCommand> GetLayerCommands() {
    static const PlainCommand kCommands[] = {
        {L"batch", {}, BatchHost},
        {L"push-layer", {}, [](Animator& script) { script.PushLayer(); }},
        {L"pop-layer", {}, [](Animator& script) { script.PopLayer(); }},
        {L"put-in-front", {L"id1", L"id2"}, PutNextTo<&WidgetContainer::PutInFront>},
        {L"put-behind", {L"id1", L"id2"}, PutNextTo<&WidgetContainer::PutBehind>},
        {L"sparkle", {}, AddSparkle},
    };
    return kCommands;
}

} // namespace larkmead
