// The commands that move, turn, scale and shear an object.
#include "anim/Commands.h"

#include "widgets/DynamicWidget.h"

namespace larkmead {

namespace {

// The pace of "expand" when the script gives none; the other commands with a default speed use
// kAutoSpeed.
constexpr double kExpandSpeed = 0.01;

/// Where the top-left corner has to go for the object to be aligned on the command's x and y.
FPoint GetDestination(const Animator& script, const DynamicWidget& object) {
    const auto coordinate = [&](const wchar_t* name, int offset) {
        // kKeep marks a missing coordinate and must pass through unchanged, since subtracting the
        // offset would turn it into an ordinary position. With an offset of 40, x="200" becomes
        // 160.
        const double value = script.GetDoubleAttributeOr(name, kKeep);
        return value == kKeep ? value : value - offset;
    };
    return {coordinate(L"x", AlignOffset(GetHorizontalAlign(script), object.mWidth)),
            coordinate(L"y", AlignOffset(GetVerticalAlign(script), object.mHeight))};
}

// Tells apart the three commands that share Move. Plain neither queues the move nor removes the
// object.
enum class MoveKind { Plain, Queued, Removing };

// "move", "queue-move" and "remove" read the same attributes, so an object that is to be removed
// can travel to a place first.
template <MoveKind kKind>
void Move(Animator& script, DynamicWidget& object) {
    const FPoint to = GetDestination(script, object);
    // The arguments go by position. "dx" and "dy" are passed beside the aligned destination, so
    // the alignment does not alter them.
    object.MoveTo(to.x, to.y, script.GetDoubleAttribute(L"dx"), script.GetDoubleAttribute(L"dy"),
                  kKind == MoveKind::Removing, script.GetDoubleAttributeOr(L"speed", kAutoSpeed),
                  script.GetDoubleAttribute(L"accel-horiz"), script.GetDoubleAttribute(L"accel-vert"),
                  script.GetDoubleAttributeOr(L"decay-horiz", 1),
                  script.GetDoubleAttributeOr(L"decay-vert", 1), kKind == MoveKind::Queued);
}

// ArcTo gets whole coordinates, so a fraction is cut off: 99.5 becomes 99. "y" may be missing;
// kKeep also serves as an int elsewhere, so it survives the cut.
void Arc(Animator& script, DynamicWidget& object) {
    const FPoint to = GetDestination(script, object);
    object.ArcTo(TruncateToInt(to.x), TruncateToInt(to.y), script.GetDoubleAttribute(L"accel"),
                 script.GetDoubleAttributeOr(L"speed", kAutoSpeed));
}

// The queue is emptied first, so no waiting move is left to follow when the present motion stops.
void Stop(Animator&, DynamicWidget& object) {
    object.ClearQueuedMoves();
    object.StopMotion();
}

// An axis that is not named gets 1 instead of keeping its value, so naming one axis resets the
// other.
void Decay(Animator& script, DynamicWidget& object) {
    object.SetDecay(script.GetDoubleAttributeOr(L"horiz", 1), script.GetDoubleAttributeOr(L"vert", 1));
}

void Accelerate(Animator& script, DynamicWidget& object) {
    object.SetAcceleration(script.GetDoubleAttribute(L"horiz"), script.GetDoubleAttribute(L"vert"));
}

// Unlike Decay, this keeps an axis that is not named: horiz="3" on a velocity of (1, 2) gives (3,
// 2).
void SetVelocity(Animator& script, DynamicWidget& object) {
    object.mVelocity = {script.GetDoubleAttributeOr(L"horiz", object.mVelocity.x),
                        script.GetDoubleAttributeOr(L"vert", object.mVelocity.y)};
}

void SetTarget(Animator& script, DynamicWidget& object) {
    // The absolute attribute wins over the relative one, and with neither the result is kKeep. For
    // an object at x 100, dx="20" gives 120, while x="50" beside dx="20" gives 50.
    const auto coordinate = [&](const wchar_t* absolute, const wchar_t* relative, double present) {
        return script.GetDoubleAttributeOr(
            absolute, script.HasAttribute(relative) ? present + script.GetDoubleAttribute(relative) : kKeep);
    };
    object.SetTarget(coordinate(L"x", L"dx", object.GetX()), coordinate(L"y", L"dy", object.GetY()));
}

void SetAxis(Animator& script, DynamicWidget& object) {
    object.SetRotationAxis(float(script.GetDoubleAttribute(L"x")), float(script.GetDoubleAttribute(L"y")),
                           float(script.GetDoubleAttribute(L"z")));
}

// Without this test a plain "rotate" or "spin" would overwrite the axis that an earlier
// "rotation-axis" has set. One given component is enough to replace all three.
void SetAxisIfGiven(Animator& script, DynamicWidget& object) {
    if (script.HasAttribute(L"x") || script.HasAttribute(L"y") || script.HasAttribute(L"z"))
        SetAxis(script, object);
}

void Rotate(Animator& script, DynamicWidget& object) {
    SetAxisIfGiven(script, object);
    object.RotateBy(script.GetDoubleAttribute(L"angle"), script.GetDoubleAttributeOr(L"speed", kAutoSpeed));
}

void Spin(Animator& script, DynamicWidget& object) {
    SetAxisIfGiven(script, object);
    object.Spin(script.GetDoubleAttribute(L"velocity"));
}

// The pivot is read in whole numbers, and a missing coordinate goes in as kKeep, turned into a
// float.
void SetPivot(Animator& script, DynamicWidget& object) {
    const auto coordinate = [&](const wchar_t* name) { return float(script.GetIntAttributeOr(name, kKeep)); };
    object.SetRotationPivot(coordinate(L"x"), coordinate(L"y"), coordinate(L"z"));
}

// Another word than "vertical", or none, passes false and is not reported.
void Flip(Animator& script, DynamicWidget& object) {
    object.Flip(script.GetAttribute(L"dir") == L"vertical");
}

void Circle(Animator& script, DynamicWidget& object) {
    object.CircleAround(GetCoordinate(script, L"x"), GetCoordinate(script, L"y"),
                        script.GetDoubleAttribute(L"angle"), script.GetDoubleAttribute(L"speed"));
}

void Bob(Animator& script, DynamicWidget& object) {
    object.Bob(script.GetDoubleAttribute(L"height"), script.GetDoubleAttribute(L"speed"),
               script.GetBoolAttribute(L"rand"), script.GetBoolAttribute(L"same-pos"));
}

void Sway(Animator& script, DynamicWidget& object) {
    object.Sway(script.GetDoubleAttribute(L"width"), script.GetDoubleAttribute(L"height"),
                script.GetDoubleAttribute(L"speed"), script.GetBoolAttribute(L"rand"),
                script.GetBoolAttribute(L"same-pos"));
}

// One factor serves both directions, so the proportions stay. It multiplies the present scale,
// whereas "expand" names the scale to arrive at.
void Scale(Animator& script, DynamicWidget& object) {
    const double factor = script.GetDoubleAttribute(L"factor");
    object.MultiplyScale(factor, factor);
}

void Expand(Animator& script, DynamicWidget& object) {
    object.ScaleTo(script.GetDoubleAttribute(L"scale"), script.GetDoubleAttributeOr(L"speed", kExpandSpeed),
                   script.GetBoolAttribute(L"queue"));
}

void Shear(Animator& script, DynamicWidget& object) {
    // Finds the fixed point of the shear, measured from the object's centre. For a width of 100,
    // x-offset="10" gives 10 - 50 = -40, align="left" gives -50 and "right" gives 50. The offset
    // counts from the near side and wins over the alignment.
    const auto origin = [&](const wchar_t* offset, const wchar_t* align, const wchar_t* nearSide,
                            const wchar_t* farSide, int size) {
        if (script.HasAttribute(offset))
            return script.GetDoubleAttribute(offset) - size / 2.0;
        const std::wstring side = script.GetAttribute(align);
        // Another word than the two sides yields 0, the centre.
        return side == nearSide ? -size / 2.0 : side == farSide ? size / 2.0 : 0;
    };
    // A shear that is not given goes in as kKeep, so a command can name one direction alone.
    object.ShearTo(script.GetDoubleAttributeOr(L"x", kKeep), script.GetDoubleAttributeOr(L"y", kKeep),
                   origin(L"x-offset", L"align", L"left", L"right", object.mWidth),
                   origin(L"y-offset", L"valign", L"top", L"bottom", object.mHeight),
                   script.GetDoubleAttributeOr(L"speed", kAutoSpeed), script.GetDoubleAttribute(L"accel"),
                   script.GetDoubleAttributeOr(L"decay", 1));
}

} // namespace

// The three forms of Move are separate functions made from one template. "arc" lists "x" but not
// "y", so Arc has to cope with a missing height. The array is static because the span points into
// it.
std::span<const ObjectCommand> GetMotionCommands() {
    static const ObjectCommand kCommands[] = {
        {L"move", {}, Move<MoveKind::Plain>},
        {L"queue-move", {}, Move<MoveKind::Queued>},
        {L"remove", {}, Move<MoveKind::Removing>},
        {L"arc", {L"x", L"accel"}, Arc},
        {L"stop", {}, Stop},
        {L"decay", {}, Decay},
        {L"accelerate", {}, Accelerate},
        {L"set-velocity", {}, SetVelocity},
        {L"set-target", {}, SetTarget},
        {L"rotate", {L"angle"}, Rotate},
        {L"spin", {L"velocity"}, Spin},
        {L"rotation-axis", {}, SetAxis},
        {L"rotate-from", {}, SetPivot},
        {L"flip", {}, Flip},
        {L"circle", {L"x", L"y", L"angle"}, Circle},
        {L"bob", {L"height"}, Bob},
        {L"sway", {}, Sway},
        {L"scale", {L"factor"}, Scale},
        {L"expand", {L"scale"}, Expand},
        {L"shear", {}, Shear},
    };
    return kCommands;
}

} // namespace larkmead
