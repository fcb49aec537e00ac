#pragma once

#include "render/Font.h"

#include <string>
#include <vector>

namespace larkmead::test {

/// A font with fixed metrics that draws no pixels but records what it was asked to draw.
class FakeFont : public Font {
public:
    struct Drawn {
        std::wstring text;
        /// The start of the baseline as it was passed, without the context's translation.
        int x = 0;
        int y = 0;
        Color color;
        FRect clip;
    };

    explicit FakeFont(int charWidth = 10, int height = 20, int ascent = 15) : mCharWidth(charWidth) {
        mHeight = height;
        mAscent = ascent;
    }

    int GetStringWidth(const std::wstring& text) override { return int(text.size()) * mCharWidth; }

    void DrawString(Graphics*, int x, int y, const std::wstring& text, const Color& color,
                    const FRect& clip) override {
        mDrawn.push_back({text, x, y, color, clip});
    }

    Font* Duplicate() override { return new FakeFont(*this); }

    /// Just the texts of `mDrawn`.
    std::vector<std::wstring> DrawnTexts() const {
        std::vector<std::wstring> texts;
        for (const Drawn& drawn : mDrawn)
            texts.push_back(drawn.text);
        return texts;
    }

    int mCharWidth;
    std::vector<Drawn> mDrawn;
};

} // namespace larkmead::test
