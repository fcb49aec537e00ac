/*
 * Collects the image names that recipe steps refer to and reports them through RequireRecipeImage.
 * Plain steps are read directly, while scripted steps go through ListAnimationImages, which
 * follows nested scripts. The names gathered for a script stay in its record, so later steps that
 * name it skip the walk.
 */
#include "cooking/ImageListers.h"

#include "cooking/StepRegistry.h"
#include "data/RecipeStats.h"

#include <set>

namespace larkmead {

namespace {

const std::wstring kAnimation = L"animation";
const std::wstring kImage = L"image";
const std::wstring kVersion = L"version";

/// The images of a script and of every script it leads to. Scripts may name each other in a circle.
std::set<std::wstring> GatherImages(const ScriptRecord& root) {
    std::set<std::wstring> images;
    std::set<const ScriptRecord*> seen{&root};
    std::vector<const ScriptRecord*> pending{&root};
    while (!pending.empty()) {
        const ScriptRecord* script = pending.back();
        pending.pop_back();
        for (const ScriptElement& element : script->elements) {
            if (element.Has(kImage))
                images.insert(element.Get(kImage));
            if (!element.Has(kAnimation))
                continue;
            const ScriptRecord* nested = AnimationScriptMap.FindEntry(element.Get(kAnimation));
            // A script is marked as seen before it is queued, so each is walked once. If A names B
            // and B names A, the second insert of A fails and the loop ends with the images of
            // both.
            if (nested && seen.insert(nested).second)
                pending.push_back(nested);
        }
    }
    return images;
}

} // namespace

void ListStepImages(const ScriptElements& parameters, const ScriptElements& step) {
    // Only the first element's version counts for the step; the check is needed because front() on
    // an empty list is undefined.
    const std::wstring version = step.empty() ? std::wstring() : step.front().Get(kVersion);
    for (const ScriptElement& parameter : parameters) {
        if (parameter.Has(kImage) && parameter.Get(kVersion) == version)
            RequireRecipeImage(parameter.Get(kImage));
    }
    for (const ScriptElement& element : step) {
        if (element.Has(kImage))
            RequireRecipeImage(element.Get(kImage));
    }
}

void ListScriptedStepImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    for (const ScriptElement& element : step) {
        if (element.Has(kAnimation))
            ListAnimationImages(element.Get(kAnimation));
    }
}

void ListAnimationImages(const std::wstring& animation) {
    ScriptRecord* script = AnimationScriptMap.FindEntry(animation);
    if (!script)
        return;
    // An empty set means not gathered yet, so a script without images is walked again on each
    // call. Elements changed after the first gathering are not picked up.
    if (script->imageNames.empty())
        script->imageNames = GatherImages(*script);
    for (const std::wstring& image : script->imageNames)
        RequireRecipeImage(image);
}

ImageLister FindImageLister(const std::wstring& stepKind) {
    const StepKind* kind = FindStepKind(stepKind);
    // An unknown kind and a kind without its own lister both give null.
    return kind ? kind->lister : nullptr;
}

} // namespace larkmead
