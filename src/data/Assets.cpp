/*
 * Loads what assets.xml lists into the image, sound and music tables, and empties those tables
 * again. One Assets object handles one pass: the intro pass loads the intro and persistent items,
 * the other pass the game's. Game images are decoded in the background and wait in a queue, from
 * which they enter the table in file order. The names of intro items are remembered, so that they
 * can be freed on their own before everything else.
 */
#include "data/Assets.h"

#include "app/AppBase.h"
#include "data/ResourceTables.h"
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"

#include "platform/images/DecodePool.h"

#include <algorithm>
#include <set>

namespace larkmead {

namespace {

// Written by the intro pass and read by `FreeIntroAssets`, both on the main thread.
std::set<std::wstring> IntroImageNames;
std::set<std::wstring> IntroSoundNames;

/// Every music entry takes a new id, whether or not it loads or repeats a name.
int gNextMusicId = 0;

audio::SoundManager* GetSoundManager() {
    return gApp ? gApp->mSoundManager.get() : nullptr;
}

audio::MusicInterface* GetMusicInterface() {
    return gApp ? gApp->mMusicInterface.get() : nullptr;
}

void ReleaseSound(int soundId) {
    if (audio::SoundManager* sounds = GetSoundManager(); sounds && soundId != kNoSound)
        sounds->ReleaseSound(soundId);
}

} // namespace

Assets::Assets(LoadPass pass) : TwoPassParser(pass) {
    // Parsing can end with pictures still in the queue, so the queue is drained to zero before the
    // constructor returns.
    Load("assets.xml");
    FinishImages(0);
}

// A section element sets the section for the items after it. Any other name except the root is
// taken as an item.
void Assets::OnStartElement(const std::wstring& name) {
    if (name == L"intro")
        mSection = Section::Intro;
    else if (name == L"persistent")
        mSection = Section::Persistent;
    else if (name == L"game")
        mSection = Section::Game;
    else if (name != L"assets")
        ReadItem(name);
}

void Assets::ReadItem(const std::wstring& kind) {
    const std::wstring& name = GetRequiredAttribute(L"name");
    // Joined before the test below, so a path "images/dynamic" with the name "pot" becomes
    // "images/dynamic/pot" and is recognised as dynamic.
    const std::string path = text::ToUtf8(GetAttribute(L"path") + L"/" + name);

    if (kind == L"image" && path.find("/dynamic/") != std::string::npos) {
        // A dynamic image is not loaded here; its description is recorded, in one of the two
        // passes so that it happens once.
        if (!IsIntroPass())
            DynamicImageDescriptions.Set(name, DescribeImage(path));
        return;
    }

    const bool isGameItem = mSection == Section::Game;
    // True for a game item outside the intro pass and for an intro or persistent item inside it,
    // so an item is loaded in exactly one pass.
    const bool loadsInThisPass = isGameItem != IsIntroPass();
    if (loadsInThisPass && kind == L"image") {
        LoadImage(name, path, isGameItem);
        return; // counted when it is in the table
    }
    if (loadsInThisPass) {
        if (kind == L"sound" || kind == L"soundloop")
            LoadSound(name, path);
        else if (kind == L"music")
            LoadMusic(name, path);
        else
            WarnUnknown(kind);
    }
    // Game items are counted in the intro pass too, although they are not loaded there. Both
    // passes thus reach the same count, and a new early return above has to keep it so.
    if (isGameItem)
        CountTask();
}

// A missing "premultiply" means true, and missing "cols" or "rows" mean a single frame.
ImageDescription Assets::DescribeImage(const std::string& path) const {
    ImageDescription description{
        .path = path,
        .columns = GetIntAttribute(L"cols", 1),
        .rows = GetIntAttribute(L"rows", 1),
        .premultiply = !HasAttribute(L"premultiply") || GetBoolAttribute(L"premultiply"),
    };
    if (description.columns < 1 || description.rows < 1)
        Warn(L"an image needs at least one column and one row");

    const std::wstring& format = GetAttribute(L"format");
    if (format == L"A8R8G8B8")
        description.textureFlags |= kTextureNever565;
    else if (format == L"A4R4G4B4")
        description.textureFlags |= kTexturePrefer4444;

    // "minsubdivide" wins when both attributes are set.
    if (GetBoolAttribute(L"minsubdivide"))
        description.textureFlags |= kTextureMinSubdivide;
    else if (GetBoolAttribute(L"use64x64"))
        description.textureFlags |= kTextureUse64x64;
    return description;
}

void Assets::LoadImage(const std::wstring& name, const std::string& path, bool counts) {
    ImageDescription description = DescribeImage(path);
    // Loaded on the spot, so the image is in the table when the call returns.
    if (IsIntroPass() || !gApp) {
        StoreImage(name, LoadImageFromDescription(description), path, mSection, GetElement().source);
        if (counts)
            CountTask();
        return;
    }
    auto bitmap = images::LoadAsync(path);
    // Section and source position are stored with the picture, because the parser will have moved
    // on to other elements by the time it is finished.
    mPending.push_back(
        {name, std::move(description), GetElement().source, mSection, counts, std::move(bitmap)});
    // A few decoded pictures wait at most, so that memory holds no more than that many twice.
    FinishImages(images::GetLoadWindow());
}

void Assets::FinishImages(std::size_t pending) {
    // Takes from the front until at most `pending` are left: with a window of 4, queuing a fifth
    // picture finishes the first.
    while (mPending.size() > pending) {
        PendingImage image = std::move(mPending.front());
        mPending.pop_front();
        std::unique_ptr<Image> made = MakeImageFromDescription(image.description, image.bitmap.get());
        StoreImage(image.name, std::move(made), image.description.path, image.section, image.source);
        if (image.counts)
            CountTask();
    }
}

void Assets::StoreImage(const std::wstring& name, std::unique_ptr<Image> image, const std::string& path,
                        Section section, const SourceLocation& source) {
    if (!ImageTable.Set(name, std::move(image)))
        WarnAt(source, L"cannot load the image \"" + text::ToWide(path) + L"\"");
    if (section == Section::Intro)
        IntroImageNames.insert(name);
}

void Assets::LoadSound(const std::wstring& name, const std::string& path) const {
    audio::SoundManager* sounds = GetSoundManager();
    const int soundId = sounds ? sounds->GetFreeSoundId() : kNoSound;
    // An id of 0 or more implies that there is a sound manager, so the pointer needs no second
    // test. This counts on kNoSound being negative.
    const bool loaded = soundId >= 0 && sounds->LoadSound(soundId, path);
    // A sound that failed still gets an entry, holding kNoSound.
    SoundTable.Set(name, loaded ? soundId : kNoSound);
    if (!loaded)
        Warn(L"cannot load the sound \"" + text::ToWide(path) + L"\"");
    if (mSection == Section::Intro)
        IntroSoundNames.insert(name);
}

void Assets::LoadMusic(const std::wstring& name, const std::string& path) const {
    audio::MusicInterface* music = GetMusicInterface();
    // The id is used up even if loading fails. FreeAllAssets relies on the ids running from 0
    // without gaps: after three entries it unloads 0, 1 and 2.
    const int musicId = gNextMusicId++;
    const bool loaded = music && music->LoadMusic(musicId, path + ".ogg");
    MusicTable.Set(name, loaded ? musicId : kNoMusic);
    if (!loaded)
        Warn(L"cannot load the music \"" + text::ToWide(path) + L".ogg\"");
}

void FreeIntroAssets() {
    // The exchange empties the list of names, so a second call finds nothing to free.
    for (const std::wstring& name : std::exchange(IntroImageNames, {}))
        ImageTable.Erase(name);
    for (const std::wstring& name : std::exchange(IntroSoundNames, {})) {
        // Released before the entry goes, since the table is where the id is kept.
        ReleaseSound(SoundTable.Get(name));
        SoundTable.Erase(name);
    }
}

void FreeAllAssets() {
    FreeIntroAssets();
    FreeDynamicImages();
    ImageTable.Clear();

    // The sounds are released while the table still knows their ids; clearing it first would lose
    // them.
    for (const auto& [name, soundId] : SoundTable.Snapshot())
        ReleaseSound(soundId);
    SoundTable.Clear();

    if (audio::MusicInterface* music = GetMusicInterface()) {
        for (int musicId = 0; musicId < gNextMusicId; ++musicId)
            music->UnloadMusic(musicId);
    }
    MusicTable.Clear();
    // Numbering may restart because the earlier ids have been unloaded and their entries cleared.
    gNextMusicId = 0;
}

} // namespace larkmead
