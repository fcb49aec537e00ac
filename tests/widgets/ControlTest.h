/*
 * Gives widget tests a running application, its widget manager and a shared event list. A test
 * puts widgets in through Place, sends input to mApp, then compares what the listeners wrote to
 * mEvents or what was drawn. TearDown clears the widgets and the resource tables.
 */
#pragma once

#include "data/ResourceTables.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "support/TestApp.h"
#include "widgets/WidgetManager.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>

namespace larkmead::test {

using Events = std::vector<std::string>;

/// An application, and a place for widgets and listeners to note what happens to them.
class ControlTest : public testing::Test {
protected:
    // Widgets go first, then pending deletions, while the images they may point to still exist:
    // mImages, declared last, is the first member destroyed.
    void TearDown() override {
        mManager.RemoveAllWidgets();
        mApp.ProcessDeferredDeletions();
        ResetAllTables();
    }

    template <typename T>
    T* Place(T* widget, const Rect& rect, WidgetContainer* parent = nullptr) {
        widget->ResizeToRect(rect);
        (parent ? parent : &mManager)->AddWidget(widget);
        return widget;
    }

    /// Equal stripes, side by side or from the top down.
    Image* MakeImage(int width, int height, const std::vector<uint32_t>& stripes, bool sideBySide = true) {
        // With three stripes over 21 pixels, x = 6 gives 18/21 = 0 and x = 7 gives 21/21 = 1, so
        // the stripes are 7 wide.
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels.push_back(
                    stripes[sideBySide ? x * stripes.size() / width : y * stripes.size() / height]);
        }
        mImages.push_back(std::make_unique<Image>());
        mImages.back()->SetBits(pixels.data(), width, height);
        return mImages.back().get();
    }

    Events TakeEvents() { return std::exchange(mEvents, {}); }

    Events mEvents;
    TestApp mApp;
    // Bound from mApp, so it must be declared after it.
    WidgetManager& mManager = *mApp.mWidgetManager;
    std::vector<std::unique_ptr<Image>> mImages;
};

inline constexpr uint32_t kRedPixel = 0xFFFF0000;
inline constexpr uint32_t kGreenPixel = 0xFF00FF00;
inline constexpr uint32_t kBluePixel = 0xFF0000FF;
inline constexpr uint32_t kBlackPixel = 0xFF000000;
inline constexpr uint32_t kWhitePixel = 0xFFFFFFFF;

} // namespace larkmead::test
