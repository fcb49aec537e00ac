#pragma once

#include "data/DataFixture.h"
#include "support/FakeFont.h"
#include "support/RenderFixture.h"
#include "widgets/WidgetManager.h"

namespace larkmead::test {

inline constexpr uint32_t kBlackPixel = 0xFF000000;
inline constexpr uint32_t kRedPixel = 0xFFFF0000;
inline constexpr uint32_t kBluePixel = 0xFF0000FF;

/// A running application with empty tables, for tests that put widgets on its screen.
class SceneTest : public DataTest {
protected:
    static Image* AddSolidImage(const std::wstring& name, int width, int height, uint32_t pixel = kRedPixel) {
        return ImageTable.Set(name, SolidImage(width, height, pixel));
    }

    /// Its characters are 10 wide and 20 high, with an ascent of 15.
    static FakeFont* AddFont(const std::wstring& name) {
        return static_cast<FakeFont*>(FontTable.Set(name, std::make_unique<FakeFont>()));
    }

    template <typename T>
    WeakRef<T> Add(T* widget) {
        mApp.mWidgetManager->AddWidget(widget);
        return widget;
    }

    template <typename T>
    WeakRef<T> Open(T* menu) {
        mApp.AddDialog(menu);
        return menu;
    }

    void Tick(int count = 1) { RunUpdates(mApp, count); }

    /// The number of updates until the condition holds; -1 when it never does.
    int TicksUntil(const std::function<bool()>& condition) {
        for (int ticks = 0; ticks < 2000; ++ticks, Tick())
            if (condition())
                return ticks;
        return -1;
    }

    /// Everything on the screen, freshly drawn on black.
    std::unique_ptr<Image> Render() {
        auto picture = SolidImage(mApp.mWidth, mApp.mHeight, kBlackPixel);
        Graphics g(picture.get());
        mApp.mWidgetManager->DrawTopWidgetsTo(&g);
        return picture;
    }

    Rect PaintedArea() { return PaintedBounds(*Render(), kBlackPixel); }
};

} // namespace larkmead::test
