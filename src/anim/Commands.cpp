/*
 * Reads alignments and coordinates for the script commands, finds the objects they act on and
 * prepares images for drawing. Problems are reported through the script and answered with null or
 * false, so the calling command can give up. GetCanvas asks the animator for room before it copies
 * an image, and that check ends in CanNest for the current layer.
 */
#include "anim/Commands.h"

#include "app/AppBase.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

namespace larkmead {

namespace {

constexpr int kMaxTreeDepth = 64;

// Any other word, and a missing attribute too, counts as the near side, -1.
int ToAlign(const std::wstring& word, std::wstring_view farSide) {
    return word == L"center" ? 0 : word == farSide ? 1 : -1;
}

} // namespace

int GetCoordinate(const Animator& script, const std::wstring& name) {
    return ToCoordinate(script.GetIntAttribute(name));
}

int GetHorizontalAlign(const Animator& script, const std::wstring& name) {
    return ToAlign(script.GetAttribute(name), L"right");
}

int GetVerticalAlign(const Animator& script) {
    return ToAlign(script.GetAttribute(L"valign"), L"bottom");
}

DynamicWidget* RequireObject(const Animator& script, const std::wstring& attributeName) {
    DynamicWidget* object = script.FindObject(attributeName);
    if (!object && script.HasAttribute(attributeName))
        script.ReportProblem(L"there is no object \"" + script.GetAttribute(attributeName) + L"\"");
    return object;
}

// The copy is made once: the object owns it afterwards, so later drawing goes straight into it.
// The work is charged before the copy, even if that is then refused.
Image* GetCanvas(Animator& script, DynamicWidget& object) {
    if (!object.mImage) {
        script.ReportProblem(L"the object has no image to draw into");
        return nullptr;
    }
    script.AddWork(kDrawingWork);
    if (!object.OwnsImage()) {
        if (!gApp || !script.CanCreateObject(object.mImage->GetWidth(), object.mImage->GetHeight()))
            return nullptr;
        object.mImage = gApp->CopyImage(object.mImage);
        object.TakeImageOwnership();
    }
    return object.mImage;
}

// Counts the container and all its ancestors on top of the height. With a height of 1, a container
// that is itself on level 63 is accepted, and one on level 64 gives 65 and is refused.
bool CanNest(const Animator& script, const WidgetContainer& container, int height) {
    int depth = height;
    for (const WidgetContainer* ancestor = &container; ancestor; ancestor = ancestor->mParent)
        ++depth;
    if (depth > kMaxTreeDepth)
        script.ReportProblem(L"objects are nested too deeply");
    return depth <= kMaxTreeDepth;
}

} // namespace larkmead
