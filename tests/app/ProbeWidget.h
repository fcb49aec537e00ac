/*
 * Stands in for a game screen so that a test can see which calls the application makes, in what
 * number and order. Updates and deletion run optional hooks, draws and fractions are recorded in
 * public members, and input events are appended to one string that TakeInput hands over and
 * empties.
 */
#pragma once

#include "app/AppBase.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "widgets/WidgetManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace larkmead::test {

/// A red widget that fills the screen, holds the focus and notes what the application does to it.
class ProbeWidget : public Widget {
public:
    /// The widget manager owns it.
    static ProbeWidget& AddTo(AppBase& app) {
        auto* probe = new ProbeWidget;
        probe->Resize(0, 0, app.mWidth, app.mHeight);
        app.mWidgetManager->AddWidget(probe);
        app.mWidgetManager->SetFocus(probe);
        return *probe;
    }

    // The hook runs before the members are destroyed, so it can still read them. An unset hook is
    // skipped because calling an empty std::function throws.
    ~ProbeWidget() override {
        if (mOnDelete)
            mOnDelete();
    }

    void Update() override {
        Widget::Update();
        if (mOnUpdate)
            mOnUpdate();
    }
    void UpdateFraction(float fraction) override { mFractions.push_back(fraction); }
    void Draw(Graphics* g) override {
        ++mDraws;
        g->SetColor(Color(255, 0, 0));
        g->FillRect(0, 0, mWidth, mHeight);
    }

    // The trailing space separates events, so a press and release read as "down1@12,30 up1 ".
    void OnMouseDown(int x, int y, int code) override { mInput += text::Format("down%d@%d,%d ", code, x, y); }
    void OnMouseUpCount(int, int, int code) override { mInput += text::Format("up%d ", code); }
    void OnMouseLeave() override { mInput += "leave "; }
    void OnMouseWheel(int delta) override { mInput += text::Format("wheel%d ", delta); }
    void OnKeyDown(int key) override { mInput += text::Format("key%d ", key); }

    /// The input since the last call.
    std::string TakeInput() { return std::exchange(mInput, {}); }

    std::function<void()> mOnUpdate;
    std::function<void()> mOnDelete;
    std::vector<float> mFractions;
    int mDraws = 0;

private:
    std::string mInput;
};

} // namespace larkmead::test
