/*
 * Records which widget hooks are called, with what arguments and in what order, and lets a test
 * act from inside a hook. Probes of one fixture write to the same event list, so their entries
 * form a single sequence. ProbeTest puts probes into the tree, and Visit turns an update or draw
 * pass into the string of names it reached.
 */
#pragma once

#include "platform/text/Format.h"
#include "widgets/ControlTest.h"

#include <functional>
#include <map>

namespace larkmead::test {

/// Notes its hooks as "name hook arguments", and runs what the test has put in `mOn[hook]`.
class Probe : public Widget {
public:
    Probe(std::string name, Events& events) : mName(std::move(name)), mEvents(events) {}

    void UpdateSelf() override { Note("update"); }
    void UpdateFractionSelf(float) override { Note("fraction"); }
    void Draw(Graphics*) override { Note("draw"); }
    // The translation in force during the call tells where on the screen the overlay's origin
    // lies.
    void DrawOverlay(Graphics* g) override { NoteAt("overlay", int(g->mTranslateX), int(g->mTranslateY)); }
    void OnGotFocus() override { Note("focus"); }
    void OnLostFocus() override { Note("blur"); }
    void OnKeyChar(wchar_t character) override { Note("char", text::Format(" %d", character)); }
    void OnKeyUp(int key) override { Note("keyup", text::Format(" %d", key)); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnMouseDrag(int x, int y) override { NoteAt("drag", x, y); }
    void OnMouseWheel(int delta) override { Note("wheel", text::Format(" %d", delta)); }
    void OnMouseButtonDown(int x, int y, int button, int count) override {
        Note("down", text::Format(" %d,%d b%d x%d", x, y, button, count));
    }
    void OnMouseButtonUp(int x, int y, int button, int) override {
        Note("up", text::Format(" %d,%d b%d", x, y, button));
    }
    void RemovedFromManager(WidgetManager* manager) override {
        // The base class goes first, so the action runs after its part of the removal. No event is
        // noted here.
        Widget::RemovedFromManager(manager);
        Run("removed");
    }

    std::string mName;
    std::map<std::string, std::function<void()>> mOn;

private:
    void Run(const std::string& hook) {
        // The function is copied before the call, so an action may clear or replace mOn while it
        // runs. A hook without an action yields an empty function and is skipped.
        if (const auto action = mOn[hook])
            action();
    }
    void Note(const std::string& hook, const std::string& arguments = "") {
        mEvents.push_back(mName + " " + hook + arguments);
        Run(hook);
    }
    void NoteAt(const std::string& hook, int x, int y) { Note(hook, text::Format(" %d,%d", x, y)); }

    Events& mEvents;
};

class ProbeTest : public ControlTest {
protected:
    Probe* Add(const std::string& name, const Rect& rect = {}, WidgetContainer* parent = nullptr, int z = 0) {
        auto* probe = new Probe(name, mEvents);
        // Has to precede the placing, because insertion uses it to choose the position among the
        // siblings.
        probe->mZOrder = z;
        return Place(probe, rect, parent);
    }

    /// Runs a pass and returns the names of the probes it reached, run together.
    std::string Visit(const std::function<void()>& pass) {
        mEvents.clear();
        pass();
        std::string names;
        // The name ends at the first space, so a probe's name must not contain one. A probe that
        // notes two hooks appears twice.
        for (const std::string& event : TakeEvents())
            names += event.substr(0, event.find(' '));
        return names;
    }
    std::string Updated() {
        return Visit([this] { mManager.UpdateFrame(); });
    }
    std::string Drawn() {
        return Visit([this] { mManager.DrawScreen(); });
    }
};

} // namespace larkmead::test
