// The commands that are heard: by the player, or by the listener.
#include "anim/Commands.h"

#include "app/GameApp.h"
#include "data/ResourceTables.h"
#include "platform/audio/MusicInterface.h"
#include "widgets/AnimationListener.h"

namespace larkmead {

namespace {

// An unknown name is reported but still returned, so the callers carry on with it.
std::wstring GetSoundName(const Animator& script) {
    const std::wstring name = script.GetAttribute(L"name");
    if (!SoundTable.Contains(name))
        script.ReportProblem(L"there is no sound \"" + name + L"\"");
    return name;
}

void PlaySound(Animator& script) {
    // Without a game the command does nothing, and the name is not checked either.
    if (gGameApp)
        gGameApp->PlaySoundByName(GetSoundName(script));
}

// The loops are switched by number, so the name is looked up first. The template argument chooses
// between starting and stopping.
template <void (GameApp::*kSwitch)(int)>
void SwitchSoundLoop(Animator& script) {
    if (gGameApp)
        (gGameApp->*kSwitch)(LookupSoundId(GetSoundName(script)));
}

template <void (audio::MusicInterface::*kSwitch)()>
void SwitchMusic(Animator&) {
    // The music interface is made late in the application's start, so it may still be missing.
    if (gApp && gApp->mMusicInterface)
        (*gApp->mMusicInterface.*kSwitch)();
}

// The host's id goes along, so that one listener can serve several animations. Without a listener
// the message is dropped.
void Signal(Animator& script) {
    if (script.mAnimationListener)
        script.mAnimationListener->OnAnimationSignal(script.GetHostId(), script.GetAttribute(L"message"));
}

} // namespace

std::span<const PlainCommand> GetSoundAndSignalCommands() {
    static const PlainCommand kCommands[] = {
        {L"sound", {L"name"}, PlaySound},
        {L"start-soundloop", {L"name"}, SwitchSoundLoop<&GameApp::StartLoopingSound>},
        {L"stop-soundloop", {L"name"}, SwitchSoundLoop<&GameApp::StopLoopingSound>},
        {L"pause-music", {}, SwitchMusic<&audio::MusicInterface::PauseAllMusic>},
        {L"resume-music", {}, SwitchMusic<&audio::MusicInterface::ResumeAllMusic>},
        {L"signal", {}, Signal},
    };
    return kCommands;
}

} // namespace larkmead
