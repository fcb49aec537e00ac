#pragma once

#include "data/Parser.h"
#include "data/ScriptRecord.h"

#include <string>

namespace larkmead {

/// Reads "animations.xml" into `AnimationScriptMap`; all of it happens in the constructor.
class AnimationStats final : public TwoPassParser {
public:
    /// Each script is one loading task. The intro pass only counts them.
    explicit AnimationStats(LoadPass pass);

private:
    void OnStartElement(const std::wstring& name) override;

    ScriptRecord* mCurrentScript = nullptr;
};

/// The script of that name; an empty one is stored for a name that has none. Not to be called while the
/// loading thread reads the scripts.
ScriptRecord& GetAnimationScript(const std::wstring& name);

} // namespace larkmead
