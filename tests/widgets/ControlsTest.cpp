/*
 * Drives buttons, checkboxes, hyperlinks and sliders with simulated mouse input and checks the
 * events they send, the sounds they ask for and the pixels they draw. The controls mostly sit on
 * one panel that writes its callbacks as short strings into the fixture's event list, so one
 * comparison checks both which events came and their order. Screen positions are panel positions
 * plus 100, and FakeFont makes label sizes predictable.
 */
#include "data/Localization.h"
#include "platform/text/Format.h"
#include "support/FakeFont.h"
#include "widgets/ActiveWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/ControlTest.h"
#include "widgets/HyperlinkWidget.h"
#include "widgets/Slider.h"

namespace larkmead::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Listens for three kinds of control at once and ignores the ids, so a test that needs to tell two
// controls apart can't do it from the events.
struct Panel : Widget, ButtonListener, CheckboxListener, SliderListener {
    explicit Panel(Events& log) : events(log) {}

    void OnButtonPressCount(int, int count) override { events.push_back(text::Format("press %d", count)); }
    void OnButtonClick(int) override { events.push_back("click"); }
    void OnButtonHeldTick(int) override { events.push_back("held"); }
    void OnCheckboxChecked(int, bool checked) override { events.push_back(checked ? "on" : "off"); }
    void OnSliderValue(int, double value) override { events.push_back(text::Format("value %g", value)); }
    void OnSliderReleased(int, double value) override {
        events.push_back(text::Format("released %g", value));
    }
    void Draw(Graphics* g) override { g->FillRect(0, 0, mWidth, mHeight); }

    // Refers to the fixture's list, which is declared before the application and so outlives it.
    Events& events;
};

/// Controls on a black panel at (100, 100) that listens to them.
class StandardControlsTest : public ControlTest {
protected:
    ButtonWidget* AddButton(Image* up, Image* down = nullptr, Image* over = nullptr,
                            Image* disabled = nullptr) {
        // The constructor's position doesn't matter here, because Place sets the rectangle before
        // the button joins the panel.
        return Place(new ButtonWidget(L"", 0, 0, up, down, over, disabled), {0, 0, 40, 20}, mPanel);
    }
    Image* Solid(uint32_t pixel) { return MakeImage(40, 20, {pixel}); }
    uint32_t Pixel(int x = 5, int y = 5) { return ScreenPixel(mApp, 100 + x, 100 + y); }

    // Uses mEvents and mManager, which are ready because the base fixture is built first.
    Panel* mPanel = Place(new Panel(mEvents), {100, 100, 400, 400});
};

TEST_F(StandardControlsTest, ButtonClicksOnlyWhenReleasedOverIt) {
    AddButton(nullptr);
    DoubleClick(mApp, 105, 105);
    EXPECT_THAT(TakeEvents(), ElementsAre("press 1", "click", "press 2", "click"));

    // Two updates over the button give two held ticks. The two after the pointer has left add
    // none, and the release out there is no click.
    MouseDown(mApp, 105, 105);
    RunUpdates(mApp, 2);
    MouseMove(mApp, 300, 300);
    RunUpdates(mApp, 2);
    MouseUp(mApp, 300, 300);
    EXPECT_THAT(TakeEvents(), ElementsAre("press 1", "held", "held"));

    // Losing the focus drops the press, so the later release over the button doesn't count as a
    // click.
    MouseDown(mApp, 105, 105);
    mManager.OnAppLostFocus();
    MouseUp(mApp, 105, 105);
    EXPECT_THAT(TakeEvents(), ElementsAre("press 1"));
}

TEST(ControlSoundsTest, HoverAndPressSoundUnlessDisabledOrSilent) {
    constexpr int kHover = 7, kPress = 8;
    // Takes both ways of playing a sample into one list, so the test doesn't depend on which of
    // them a control uses.
    struct App : TestApp {
        void PlaySample(int soundId) override { played.push_back(soundId); }
        void PlaySampleAtPan(int soundId, int) override { played.push_back(soundId); }
        std::vector<int> played;
    } app;
    SoundTable.Set(L"Highlight", kHover);
    SoundTable.Set(L"Button", kPress);
    // Enters the control, clicks at another point inside it and leaves, so a second hover sound on
    // the way would show up in the list. The list is emptied for the next control.
    const auto soundsOf = [&](Widget* control) {
        control->Resize(100, 100, 40, 20);
        app.mWidgetManager->AddWidget(control);
        MouseMove(app, 105, 105);
        Click(app, 110, 110);
        MouseMove(app, 5, 5);
        control->RemoveFromParent();
        return std::exchange(app.played, {});
    };

    EXPECT_THAT(soundsOf(new ButtonWidget), ElementsAre(kHover, kPress));
    EXPECT_THAT(soundsOf(new Checkbox(nullptr, nullptr, nullptr, nullptr, nullptr)),
                ElementsAre(kHover, kPress));
    // Both sounds are still in the table, so the silence comes from the widget itself.
    EXPECT_THAT(soundsOf(new ActiveWidget(0, 0, nullptr, 0)), IsEmpty());
    auto* disabled = new ButtonWidget;
    disabled->SetDisabled(true);
    EXPECT_THAT(soundsOf(disabled), IsEmpty());
    // This test has no fixture whose TearDown would clear the sounds, so it must do so itself.
    ResetAllTables();
}

TEST_F(StandardControlsTest, ButtonShowsTheImageOfItsState) {
    ButtonWidget* button =
        AddButton(Solid(kRedPixel), Solid(kGreenPixel), Solid(kBluePixel), Solid(kWhitePixel));
    EXPECT_EQ(Pixel(), kRedPixel);
    MouseMove(mApp, 105, 105);
    EXPECT_EQ(Pixel(), kBluePixel);
    MouseDown(mApp, 105, 105);
    EXPECT_EQ(Pixel(), kGreenPixel);
    // Without a down image the over image is drawn one pixel right and down. The corner at (0, 0)
    // turns black, and (40, 20), just outside the 40x20 button, turns blue. The field is set
    // directly, so MarkDirty has to ask for the redraw.
    button->mDownImage = nullptr;
    button->MarkDirty();
    EXPECT_EQ(Pixel(0, 0), kBlackPixel);
    EXPECT_EQ(Pixel(40, 20), kBluePixel);
    // The mouse button is still held here, and disabling the control sends no further event.
    button->SetDisabled(true);
    EXPECT_EQ(Pixel(), kWhitePixel);
    EXPECT_THAT(mEvents, ElementsAre("press 1"));
}

TEST_F(StandardControlsTest, ButtonFadesItsOverImage) {
    DoubleConstantTable.Set(L"button_fade_in", 0.1);
    DoubleConstantTable.Set(L"button_fade_out", 0.5);
    ButtonWidget* button = AddButton(Solid(kBlackPixel), nullptr, Solid(kBluePixel));
    MouseMove(mApp, 105, 105);
    RunUpdates(mApp, 5);
    // Five steps of 0.1 put the level at 0.5, which mixes blue over black to about 255 / 2 = 127.
    EXPECT_NEAR(Pixel() & 0xFF, 127, 2);
    RunUpdates(mApp, 5);
    EXPECT_EQ(button->mOverLevel, 1);
    MouseMove(mApp, 0, 0);
    // Two steps of 0.5 bring the level from 1 back to 0, leaving just the black up image.
    RunUpdates(mApp, 2);
    EXPECT_EQ(Pixel(), kBlackPixel);

    // No update runs between entering and leaving, so the fade-in has had no time to raise the
    // level.
    MouseMove(mApp, 105, 105);
    MouseMove(mApp, 0, 0);
    EXPECT_EQ(button->mOverLevel, 1) << "a fade-out starts from the full image";
}

TEST_F(StandardControlsTest, NamedButtonLaysOutItsLabelInTheFontOfItsState) {
    FontTable.Set(L"medium_light", std::make_unique<FakeFont>());
    ImageTable.Set(L"GoOver", std::make_unique<Image>())->Create(100, 40);
    LocalizationTable.Set(L"go", L"Start");
    auto* button = new ButtonWidget(60, 0, L"Go", L"go", true);
    mPanel->AddWidget(button);
    // The given x is the centre: the 100 pixel wide image starts at 60 - 100/2 = 10.
    EXPECT_EQ(button->GetRect(), Rect(10, 0, 100, 40));
    // With no image the label sets the size: three letters of 10 make 30, and 100 - 30/2 = 85.
    EXPECT_EQ(ButtonWidget(L"abc", 100, 7, nullptr, nullptr, nullptr, nullptr).GetRect(),
              Rect(85, 7, 30, 20));

    const auto label = [&] {
        Draw(mApp);
        const FakeFont::Drawn& drawn = static_cast<FakeFont*>(button->GetFont())->mDrawn.back();
        return text::Format("%s %d,%d", drawn.text, drawn.x, drawn.y);
    };
    // "Start" is 50 wide in the usual font, so it begins at (100 - 50) / 2 = 25.
    EXPECT_EQ(label(), "Start 25,26");
    FakeFont narrow(4);
    button->SetStateFont(&narrow, ButtonWidget::kStateDown);
    MouseDown(mApp, 150, 105);
    // At 4 pixels a letter the label is 20 wide: (100 - 20) / 2 = 40, plus 1 because a pressed
    // label moves one pixel right and down.
    EXPECT_EQ(label(), "Start 41,27");
    button->SetStateFont(nullptr, ButtonWidget::kStateDown);
    button->MarkDirty();
    EXPECT_EQ(label(), "Start 26,27") << "the font in use was taken away";
}

TEST_F(StandardControlsTest, ButtonCanBeHitByItsPixels) {
    ButtonWidget* button = AddButton(MakeImage(20, 10, {0, kRedPixel}));
    button->mHitByRectangle = false;
    // The image keeps its 20x10 size at the top left of the 40x20 button. Its red half covers x
    // from 110 to 119 and y from 100 to 109, so this point is on its last row.
    EXPECT_EQ(mManager.FindAnyWidgetAt(110, 109), button);
    // These lie on the transparent half, to the right of the image and below it. All are inside
    // the button's rectangle, yet the panel behind is found.
    for (const auto [x, y] : {Point{109, 105}, {130, 105}, {115, 119}})
        EXPECT_EQ(mManager.FindAnyWidgetAt(x, y), mPanel) << x << "," << y;
    // With no image there are no pixels to hit, so the button can't be found at all.
    button->mUpImage = nullptr;
    EXPECT_EQ(mManager.FindAnyWidgetAt(110, 109), mPanel);
}

TEST_F(StandardControlsTest, HyperlinkFitsItsWrappedLabel) {
    FakeFont font;
    auto* link = Place(new HyperlinkWidget, {}, mPanel);
    link->mLabel = L"three two";
    link->mOverColor = Color(1, 2, 3);
    link->SetFont(&font);
    link->FitToLabel(100, 10, 70);
    // The label needs 90 pixels but gets 70, so it breaks into "three" and "two". The longer line
    // is 50 wide, centred on 100 at x = 75, and two lines of 20 make 40.
    EXPECT_EQ(link->GetRect(), Rect(75, 10, 50, 40));
    MouseMove(mApp, 200, 120);
    Draw(mApp);
    EXPECT_EQ(static_cast<FakeFont*>(link->GetFont())->mDrawn.back().color, link->mOverColor);
}

TEST_F(StandardControlsTest, CheckboxToggles) {
    auto* box = new Checkbox(Solid(kRedPixel), nullptr, Solid(kGreenPixel), Solid(kBluePixel), mPanel);
    Place(box, {0, 0, 40, 20}, mPanel);
    Click(mApp, 105, 105);
    // The pointer is still over the box, so the checked state shows its over image.
    EXPECT_EQ(Pixel(), kBluePixel);
    Click(mApp, 105, 105);
    // The unchecked state has no over image and falls back to the plain one.
    EXPECT_EQ(Pixel(), kRedPixel);
    MouseMove(mApp, 0, 0);
    // The second argument keeps the listener out of it: the picture changes, but no third event is
    // noted.
    box->SetChecked(true, false);
    EXPECT_EQ(Pixel(), kGreenPixel);
    EXPECT_THAT(mEvents, ElementsAre("on", "off"));
}

TEST_F(StandardControlsTest, SliderIsDrawnDraggedAndClickedEitherWay) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        // Swaps the coordinates for the vertical slider, so the same numbers test both directions.
        const auto along = [&](int a, int across) {
            return horizontal ? Point{a, across} : Point{across, a};
        };
        // A function passed as a value loses its default arguments, so the mouse button is named
        // here.
        const auto mouse = [&](auto action, int a) {
            action(mApp, 100 + along(a, 5).x, 100 + along(a, 5).y, Button::Left);
        };
        Image* track =
            MakeImage(along(21, 20).x, along(21, 20).y, {kRedPixel, kGreenPixel, kBluePixel}, horizontal);
        auto* slider = new Slider(track, MakeImage(20, 20, {kWhitePixel}), mPanel);
        slider->mHorizontal = horizontal;
        Place(slider, {0, 0, along(200, 20).x, along(200, 20).y}, mPanel)->SetValue(0.5);
        // The 7 pixel end stripes stay at the ends, 0 to 6 and 193 to 199, and the middle one
        // fills the rest. The 20 pixel thumb has 200 - 20 = 180 to travel, so 0.5 puts its edge at
        // 90.
        for (const auto& [a, pixel] : {std::pair{6, kRedPixel},
                                       {7, kGreenPixel},
                                       {89, kGreenPixel},
                                       {90, kWhitePixel},
                                       {192, kGreenPixel},
                                       {193, kBluePixel}})
            EXPECT_EQ(Pixel(along(a, 5).x, along(a, 5).y), pixel) << a;

        // The thumb is held 5 pixels from its edge. Moving to 50 puts the edge at 45, and 45/180 =
        // 0.25; releasing at 300 goes past the end and is held at 1.
        mouse(MouseDown, 95);
        EXPECT_EQ(mApp.GetCursor(), kCursorDragging);
        MouseMove(mApp, 100 + along(50, 5).x, 100 + along(50, 5).y);
        mouse(MouseUp, 300);
        EXPECT_THAT(TakeEvents(), ElementsAre("value 0.25", "value 1", "value 1", "released 1"));

        // The thumb now sits at 180, so this press hits the bare track. Nothing happens until the
        // release, which sets 20/200 = 0.1 and sends no released event.
        mouse(MouseDown, 20);
        EXPECT_THAT(mEvents, IsEmpty());
        mouse(MouseUp, 20);
        EXPECT_THAT(TakeEvents(), ElementsAre("value 0.1"));
        slider->RemoveFromParent();
    }
}

TEST_F(StandardControlsTest, ControlsWorkWithoutListenersFontsOrRoom) {
    auto* button = Place(new ButtonWidget, {0, 0, 20, 20});
    button->mLabel = L"x";
    Place(new Checkbox(nullptr, nullptr, nullptr, nullptr, nullptr), {20, 0, 20, 20});
    // The thumb is as long as the slider, which leaves 40 - 40 = 0 pixels of travel. The value
    // must stay 0 rather than come from a division by zero.
    auto* slider =
        Place(new Slider(MakeImage(2, 2, {kRedPixel}), Solid(kRedPixel), nullptr), {40, 0, 40, 20});
    Place(new Slider(nullptr, nullptr, nullptr), {80, 0, 20, 20});
    // Each x falls on one of the four controls, and releasing 3 pixels further on makes a small
    // drag of it.
    for (const int x : {5, 25, 45, 85}) {
        MouseDown(mApp, x, 5);
        RunUpdates(mApp);
        MouseUp(mApp, x + 3, 5);
        Draw(mApp);
    }
    EXPECT_EQ(slider->mValue, 0);
    EXPECT_NE(button->GetFont(), nullptr);
}

} // namespace
} // namespace larkmead::test
