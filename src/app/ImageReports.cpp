/*
 * Reports how much memory images take, as a folder of pictures with an HTML table or as a few
 * lines of text. Both reports measure an image in the same way, as the bytes of its pixels, its
 * surface and its textures, and then add these up. The dump measures first, sorts by total and
 * then writes row and pictures together, so a picture's number is also its rank. The text report
 * groups the texture bytes by format.
 */
#include "app/ImageReports.h"

#include "platform/images/ImageFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/text/Format.h"
#include "render/Image.h"
#include "render/TextureSet.h"

#include <algorithm>
#include <map>
#include <vector>

namespace larkmead {

namespace {

constexpr int kThumbnailSize = 64;
constexpr char kEmptyCell[] = "&nbsp;";

/// The bytes of an image's three copies; 0 for one it lacks.
struct Usage {
    std::uint64_t pixels = 0;
    std::uint64_t surface = 0;
    std::uint64_t textures = 0;

    std::uint64_t Total() const { return pixels + surface + textures; }
};

// Computes sizes from the dimensions and does not touch the pixels. A 256 x 128 image with bits
// counts 32,768 * 4 = 131,072 bytes for them. A surface takes 4 bytes a pixel in the two 32-bit
// formats and 2 in any other.
Usage MeasureUsage(const Image& image) {
    // Widened before multiplying, so that the product is not limited to the range of int.
    const std::uint64_t area = std::uint64_t(image.GetWidth()) * image.GetHeight();
    const d3d9::Format format = image.GetSurfaceFormat();
    const int surfaceDepth = format == d3d9::Format::A8R8G8B8 || format == d3d9::Format::X8R8G8B8 ? 4 : 2;
    return {.pixels = image.HasBits() ? area * 4 : 0,
            .surface = image.HasSurface() ? area * surfaceDepth : 0,
            .textures = image.GetTextureSet() ? std::uint64_t(image.GetTextureSet()->GetByteTotal()) : 0};
}

d3d9::Format GetTextureFormat(const Image& image) {
    return image.GetTextureSet() ? image.GetTextureSet()->GetFormat() : d3d9::Format::Unknown;
}

std::string NameFormat(d3d9::Format format) {
    switch (format) {
    case d3d9::Format::A8R8G8B8:
        return "A8R8G8B8";
    case d3d9::Format::R5G6B5:
        return "R5G6B5";
    case d3d9::Format::A4R4G4B4:
        return "A4R4G4B4";
    default:
        return "";
    }
}

// Meant for text between tags, where these two characters would start markup. Quotes pass
// unchanged, so the result does not suit a quoted attribute value.
std::string EscapeHtml(const std::string& plain) {
    std::string escaped;
    for (const char character : plain) {
        if (character == '<' || character == '&')
            escaped += character == '<' ? "&lt;" : "&amp;";
        else
            escaped += character;
    }
    return escaped;
}

// Inserts the content as markup, so plain text has to be escaped by the caller. A cell that is not
// shown still takes its place, which keeps the later columns aligned.
std::string Cell(const std::string& content, bool shown = true) {
    return "<TD>" + (shown ? content : kEmptyCell) + "</TD>\n";
}

// The order of the cells is the table's column order. The totals row in `WriteImageDump` repeats
// the first five columns and has to change along with it.
std::string DescribeRow(const Image& image, const Usage& usage, const std::string& fileName,
                        const std::string& thumbnailName) {
    std::string row = "<TR>\n";
    row += Cell(text::Format("<A HREF=%s><IMG SRC=%s WIDTH=%d HEIGHT=%d></A>", fileName, thumbnailName,
                             kThumbnailSize, kThumbnailSize));
    row += text::Format("<TD ALIGN=RIGHT>%d x %d<BR>%s bytes</TD>\n", image.GetWidth(), image.GetHeight(),
                        FormatThousands(usage.Total()));
    row += Cell("mBits<BR>" + FormatThousands(usage.pixels), usage.pixels != 0);
    row += Cell("DDSurface<BR>" + FormatThousands(usage.surface), usage.surface != 0);
    row +=
        Cell("Texture<BR>" + NameFormat(GetTextureFormat(image)) + "<BR>" + FormatThousands(usage.textures),
             usage.textures != 0);
    row += Cell("Forced", image.AreAlphaFlagsFixed());
    row += Cell("HasAlpha", image.HasTranslucentPixels());
    row += Cell("HasTrans", image.HasTransparentPixels());
    row += Cell(EscapeHtml(text::ToUtf8(image.GetPath())), !image.GetPath().empty());
    return row + "</TR>\n";
}

void WritePictures(Image& image, const std::string& path, const std::string& thumbnailPath) {
    const std::span<const std::uint32_t> pixels = image.GetPixels();
    if (pixels.empty())
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Picks the source pixel under the middle of each thumbnail pixel. With a size of 640, index 0
    // gives 320 / 64 = 5 and index 63 gives 40640 / 64 = 635, so the result stays below the size.
    // Width and height are scaled separately: the thumbnail is square whatever the image's shape,
    // and a small image repeats pixels.
    const auto sample = [](int index, int size) { return int(size * (index + 0.5)) / kThumbnailSize; };
    std::vector<std::uint32_t> thumbnail;
    for (int row = 0; row < kThumbnailSize; ++row) {
        for (int column = 0; column < kThumbnailSize; ++column)
            thumbnail.push_back(pixels[sample(row, height) * width + sample(column, width)]);
    }
    images::WriteJpeg(thumbnailPath, thumbnail, kThumbnailSize, kThumbnailSize);
    images::WritePng(path, pixels, width, height);
}

/// How many images have a certain kind of copy, and the bytes of those copies.
struct Tally {
    int count = 0;
    std::uint64_t bytes = 0;

    // A size of 0 means that the image lacks this kind of copy, so it does not raise the count.
    void Add(std::uint64_t size) {
        count += size != 0;
        bytes += size;
    }

    std::string Describe(const std::string& label) const {
        // Whole kilobytes, rounded down: 1,500,000 bytes show as 1,464 KB.
        return text::Format("%s: %d - %s KB\r\n", label, count, FormatThousands(bytes / 1024));
    }
};

} // namespace

std::string FormatThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so that an insertion does not move the places still to come. For
    // 1234567 the commas go in at 4 and then at 1. Six digits get one comma, because the loop
    // stops at 3 and puts none in front.
    for (std::size_t end = digits.size(); end > 3; end -= 3)
        digits.insert(end - 3, ",");
    return digits;
}

std::string WriteImageDump(const std::set<Image*>& images, const std::string& folder) {
    // Measured beforehand, because writing an image fetches its pixels.
    std::vector<std::pair<Image*, Usage>> entries;
    Usage sum;
    for (Image* image : images) {
        // Such an image is missing from the totals as well as from the rows.
        if (image->IsReadbackDisabled())
            continue;
        const Usage usage = MeasureUsage(*image);
        entries.emplace_back(image, usage);
        sum = {sum.pixels + usage.pixels, sum.surface + usage.surface, sum.textures + usage.textures};
    }
    // Largest first; images of equal size keep the order they have in the set.
    std::ranges::stable_sort(entries, std::greater(), [](const auto& entry) { return entry.second.Total(); });

    std::string page = "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" +
                       os::FormatLocalTime("%a %b %e %H:%M:%S %Y") + "\n</B></FONT><BR>\n";
    page += "Total Image Allocation: " + FormatThousands(sum.Total()) + " bytes<BR>";
    page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";
    for (int index = 0; const auto& [image, usage] : entries) {
        const std::string fileName = text::Format("img%04d.png", index);
        // The increment comes with the second name, so that both files of an image carry the same
        // number.
        const std::string thumbnailName = text::Format("thumb%04d.jpg", index++);
        page += DescribeRow(*image, usage, fileName, thumbnailName);
        // The names are appended directly, so the folder has to end with a separator. The page
        // itself uses the bare names and finds the pictures beside it.
        WritePictures(*image, folder + fileName, folder + thumbnailName);
    }
    page += Cell("Totals");
    for (const std::uint64_t bytes : {sum.Total(), sum.pixels, sum.surface, sum.textures})
        page += Cell(FormatThousands(bytes));
    page += Cell(kEmptyCell) + "</TABLE></CENTER></BODY></HTML>\n";

    const std::string path = folder + "imagelist.html";
    return os::WriteFileAtomically(path, page) ? path : "";
}

std::string DescribeImageMemory(const std::set<Image*>& images, bool deviceUses32BitTextures) {
    using enum d3d9::Format;
    Tally pixels, surfaces, textures;
    std::map<d3d9::Format, Tally> texturesByFormat;
    for (const Image* image : images) {
        const Usage usage = MeasureUsage(*image);
        pixels.Add(usage.pixels);
        surfaces.Add(usage.surface);
        textures.Add(usage.textures);
        // An image without textures lands under the unknown format with 0 bytes and changes
        // nothing there.
        texturesByFormat[GetTextureFormat(*image)].Add(usage.textures);
    }

    // Sums the textures of all formats, so it can exceed the three lines below, which cover the
    // listed formats and are each rounded down.
    std::string lines = "Texture Memory: " + FormatThousands(textures.bytes / 1024) + " KB\r\n";
    // Indexing creates an empty tally for a format that no image uses, which gives a line with
    // zeros.
    for (const d3d9::Format format : {A8R8G8B8, A4R4G4B4, R5G6B5})
        lines += texturesByFormat[format].Describe(NameFormat(format));
    lines += surfaces.Describe("Surface " + NameFormat(deviceUses32BitTextures ? A8R8G8B8 : A4R4G4B4));
    return lines + pixels.Describe("RAM");
}

} // namespace larkmead
