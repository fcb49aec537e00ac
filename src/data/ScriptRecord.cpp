/*
 * Stores the animation scripts and provides the attribute lookup and location text that parsed
 * elements share.
 */
#include "data/ScriptRecord.h"

namespace larkmead {

NameTable<ScriptRecord> AnimationScriptMap;

const std::wstring& FindAttribute(const AttributeMap& attributes, const std::wstring& name) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::wstring kEmpty;
    auto attribute = attributes.find(name);
    return attribute == attributes.end() ? kEmpty : attribute->second;
}

std::string SourceLocation::ToString() const {
    if (!file)
        return "(no file)";
    return line > 0 ? *file + ":" + std::to_string(line) : *file;
}

} // namespace larkmead
