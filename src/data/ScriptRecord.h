#pragma once

#include "data/NameTable.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace larkmead {

using AttributeMap = std::map<std::wstring, std::wstring>;

/// The attribute under which a stored element keeps its element name.
inline const std::wstring kTagKey = L"tag";

/// The attribute's value; empty when it is absent.
const std::wstring& FindAttribute(const AttributeMap& attributes, const std::wstring& name);

/// Where in the data files something was written.
struct SourceLocation {
    /// Shared by all elements of the file; null for an element made in code.
    std::shared_ptr<const std::string> file = nullptr;
    int line = 0;

    /// "properties/steps.xml:12", for messages.
    std::string ToString() const;
};

/// One XML element kept for later: a script command, or tuning values of a minigame or a recipe step.
struct ScriptElement {
    AttributeMap attributes;
    SourceLocation source = {};

    /// Empty when the attribute is absent.
    const std::wstring& Get(const std::wstring& name) const { return FindAttribute(attributes, name); }
    bool Has(const std::wstring& name) const { return attributes.contains(name); }
    /// The element name; empty for the opening element of a step or a minigame definition.
    const std::wstring& Tag() const { return Get(kTagKey); }
};

using ScriptElements = std::vector<ScriptElement>;

/// An animation script, or one step of a recipe (which its minigame runs as a script).
struct ScriptRecord {
    /// The animation's name, or the step kind such as "boil".
    std::wstring name;
    /// Steps only.
    std::wstring id;
    /// A step begins with the attributes of its own `minigame` element.
    ScriptElements elements;
    /// The images of the script and the scripts it names; empty until `ListAnimationImages` gathers them.
    std::set<std::wstring> imageNames;
};

/// The scripts of animations.xml. Use `FindEntry` and `GetOrAddEntry`: records keep their address.
extern NameTable<ScriptRecord> AnimationScriptMap;

} // namespace larkmead
