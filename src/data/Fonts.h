#pragma once

#include "data/Parser.h"

#include <memory>

namespace larkmead {

class Font;

/// Reads fonts.xml into `FontTable`. The intro pass only counts.
class Fonts final : public TwoPassParser {
public:
    explicit Fonts(LoadPass pass);

private:
    void OnStartElement(const std::wstring& name) override;

    void ReadFont() const;
    std::unique_ptr<Font> MakeFont() const;
};

} // namespace larkmead
