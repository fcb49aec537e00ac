#pragma once

#include "anim/Animator.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The built-in commands that neither wait nor jump, in tables by topic, and what they share.
namespace larkmead {

template <typename... Subject>
struct CommandInfo {
    std::wstring_view tag;
    /// Leaving one of these attributes out is reported; the command still runs.
    std::vector<std::wstring> required;
    void (*run)(Animator& script, Subject&... subject);
};

using PlainCommand = CommandInfo<>;
/// Acts on the object that its "id" names.
using ObjectCommand = CommandInfo<DynamicWidget>;

/// The command that makes an object, if the tag and the current attributes ask for one.
const PlainCommand* FindCreationCommand(const Animator& script, std::wstring_view tag);

std::span<const ObjectCommand> GetLookCommands();
std::span<const ObjectCommand> GetMotionCommands();
std::span<const ObjectCommand> GetObjectLayerCommands();
std::span<const PlainCommand> GetLayerCommands();
std::span<const PlainCommand> GetVariableCommands();
std::span<const PlainCommand> GetSoundAndSignalCommands();

/// An integer attribute cut to the range in which positions and sizes can be summed safely.
int GetCoordinate(const Animator& script, const std::wstring& name);

/// -1, 0 or 1 for left, "center" or "right".
int GetHorizontalAlign(const Animator& script, const std::wstring& name = L"align");
/// -1, 0 or 1 for top, "center" or "bottom".
int GetVerticalAlign(const Animator& script);
/// How far before the anchor something of this size starts.
constexpr int AlignOffset(int align, int size) {
    return (align + 1) * size / 2;
}

/// Like `Animator::FindObject`, but reports a name that no object has.
DynamicWidget* RequireObject(const Animator& script, const std::wstring& attributeName);

/// The object's image, ready to be drawn into: a shared one is swapped for a copy first. Null, with a report,
/// when it has none.
Image* GetCanvas(Animator& script, DynamicWidget& object);

/// Whether a subtree of this height may go into the container. The passes over the widget tree are recursive,
/// so scripts may not nest without end. Reports a no.
bool CanNest(const Animator& script, const WidgetContainer& container, int height = 1);

/// What drawing into an image weighs, in plain commands.
inline constexpr int kDrawingWork = 50;

} // namespace larkmead
