#pragma once

#include "anim/AnimationStats.h"
#include "anim/AnimationWidget.h"
#include "anim/InterpreterMenu.h"
#include "platform/text/Utf8.h"
#include "widgets/SceneFixture.h"

namespace larkmead::test {

/// A scripted screen that notes what happens. "mark" notes its "m", and "hold" holds the script.
class ScriptProbe : public InterpreterMenu {
public:
    using InterpreterMenu::InterpreterMenu;

    bool HandleCustomCommand(std::wstring& tag) override {
        if (tag == L"mark") {
            Note(GetAttribute(L"m"));
            tag.clear();
        }
        return tag == L"hold";
    }
    void OnScriptFinished() override { Note(L"end"); }
    void OnAnimationFinished(int) override { Note(L"child-end"); }
    void OnAnimationPersisting(int) override { Note(L"child-persists"); }
    void OnAnimationSignal(int, const std::wstring& message) override { Note(L"signal:" + message); }

    /// The notes since the last call, separated by blanks.
    std::string TakeNotes() { return std::exchange(mNotes, {}); }

private:
    void Note(const std::wstring& note) { mNotes += (mNotes.empty() ? "" : " ") + text::ToUtf8(note); }

    std::string mNotes;
};

class ScriptTest : public SceneTest {
protected:
    ScriptTest() {
        AddSolidImage(L"red", 100, 40);
        AddSolidImage(L"blue", 20, 20, kBluePixel);
    }

    static void Define(const std::string& name, const std::string& commands) {
        WriteData("animations.xml",
                  "<animations><animation name='" + name + "'>\n" + commands + "</animation></animations>");
        AnimationStats{LoadPass::Loading};
    }

    /// Runs the commands as the script "main" of a new screen, in place of the one before.
    ScriptProbe& Play(const std::string& commands) {
        if (mHost)
            mHost->RemoveFromParent();
        mApp.ProcessDeferredDeletions();
        Define("main", commands);
        mHost = Open(new ScriptProbe(L"main"));
        return *mHost;
    }

    DynamicWidget* Object(const wchar_t* id) const { return mHost->GetObject(id); }

    WeakRef<ScriptProbe> mHost;
};

} // namespace larkmead::test
