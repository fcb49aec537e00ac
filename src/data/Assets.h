#pragma once

#include "data/Parser.h"
#include "data/ResourceTables.h"
#include "platform/images/ImageFile.h"

#include <deque>
#include <future>
#include <optional>

namespace larkmead {

/// Reads assets.xml: images, sounds and music. The intro pass loads the intro and persistent sections and
/// counts the game section; the loading pass loads that and notes the on-demand images.
class Assets final : public TwoPassParser {
public:
    explicit Assets(LoadPass pass);

private:
    enum class Section { Intro, Persistent, Game };

    /// An image whose file is being decoded on another thread. It goes into the table, and counts as done,
    /// in the order of the file.
    struct PendingImage {
        std::wstring name;
        ImageDescription description;
        SourceLocation source;
        Section section;
        bool counts;
        std::future<std::optional<images::Bitmap>> bitmap;
    };

    void OnStartElement(const std::wstring& name) override;

    void ReadItem(const std::wstring& kind);
    ImageDescription DescribeImage(const std::string& path) const;
    /// In the loading pass the file is decoded on another thread, and `FinishImages` does the rest.
    void LoadImage(const std::wstring& name, const std::string& path, bool counts);
    /// Puts the decoded images in the table until no more than `pending` wait.
    void FinishImages(std::size_t pending);
    void StoreImage(const std::wstring& name, std::unique_ptr<Image> image, const std::string& path,
                    Section section, const SourceLocation& source);
    void LoadSound(const std::wstring& name, const std::string& path) const;
    void LoadMusic(const std::wstring& name, const std::string& path) const;

    Section mSection = Section::Intro;
    std::deque<PendingImage> mPending;
};

} // namespace larkmead
