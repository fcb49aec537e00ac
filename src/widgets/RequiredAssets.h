#pragma once

#include <string>

// Look-ups for assets that a widget cannot do without. A missing one is logged, once.
namespace larkmead {

class Font;
class Image;

/// Null when it is missing.
Image* GetRequiredImage(const std::wstring& name);

/// The default font stands in for a missing one, so that the text still shows; null without that too.
Font* GetRequiredFont(const std::wstring& name);

} // namespace larkmead
