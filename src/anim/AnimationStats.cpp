/*
 * Fills the shared script map while the XML is parsed: an "animation" element opens a script, and
 * the elements that follow become its commands, in file order, until the next one opens.
 */
#include "anim/AnimationStats.h"

namespace larkmead {

AnimationStats::AnimationStats(LoadPass pass) : TwoPassParser(pass) {
    Load("animations.xml");
}

void AnimationStats::OnStartElement(const std::wstring& name) {
    if (name == L"animation")
        CountTask();
    if (IsIntroPass() || name == L"animations")
        return;

    if (name == L"animation") {
        const std::wstring& scriptName = GetRequiredAttribute(L"name");
        // A name that comes twice keeps only the commands of its last script, since the record is
        // emptied here.
        mCurrentScript = &GetAnimationScript(scriptName);
        *mCurrentScript = {};
        mCurrentScript->name = scriptName;
    } else if (mCurrentScript) {
        mCurrentScript->elements.push_back(MakeTaggedElement(name));
    } else {
        WarnMisplaced(name, L"animation");
    }
}

ScriptRecord& GetAnimationScript(const std::wstring& name) {
    return AnimationScriptMap.GetOrAddEntry(name);
}

} // namespace larkmead
