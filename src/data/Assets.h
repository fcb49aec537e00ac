#pragma once

#include "data/Parser.h"

namespace larkmead {

struct ImageDescription;

/// Reads assets.xml: images, sounds and music. The intro pass loads the intro and persistent sections and
/// counts the game section; the loading pass loads that and notes the on-demand images.
class Assets final : public TwoPassParser {
public:
    explicit Assets(LoadPass pass);

private:
    enum class Section { Intro, Persistent, Game };

    void OnStartElement(const std::wstring& name) override;

    void ReadItem(const std::wstring& kind);
    ImageDescription DescribeImage(const std::string& path) const;
    void LoadImage(const std::wstring& name, const std::string& path) const;
    void LoadSound(const std::wstring& name, const std::string& path) const;
    void LoadMusic(const std::wstring& name, const std::string& path) const;

    Section mSection = Section::Intro;
};

} // namespace larkmead
