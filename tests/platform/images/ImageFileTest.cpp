/*
 * Decodes images from bytes, from the file layer and from disk, and compares them with known
 * pixels. Most of the pictures show the same four quarters, which ExpectQuarters checks; the
 * fixture table feeds the tests for formats, cut files and damage. Other tests build small TGA,
 * GIF and CMYK JPEG files in memory to reach cases the fixtures lack. A failed decode gives no
 * bitmap, and LogCapture shows which warning went with it.
 */
#include "platform/images/ImageFile.h"

#include "support/Allocations.h"
#include "support/Damage.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace larkmead::images {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// Pixels are 0xAARRGGBB, with alpha in the top byte.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

/// Each is 48 by 32: red and green quarters above, a blue and a half-transparent brown one below.
const struct Fixture {
    const char* name;
    // What the format makes of the half-transparent quarter: 128 where alpha survives, 255 where
    // it comes out opaque, 0 where it comes out fully transparent.
    uint32_t brownAlpha;
    // Largest difference allowed per channel; above 0 only for the lossy JPEG.
    int tolerance = 0;
} kFixtures[] = {{"rgba.png", 128},      {"deep-interlaced.png", 128}, {"palette.png", 0},
                 {"colour.jpg", 255, 3}, {"interlaced.gif", 0},        {"rle.tga", 128},
                 {"boxed.jp2", 128},     {"stream.j2k", 255}};

std::string FixtureBytes(const std::string& name) {
    return test::ReadFile(test::FixturePath("images/" + name));
}

void ExpectQuarters(const std::optional<Bitmap>& bitmap, uint32_t brownAlpha, int tolerance) {
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->width, 48);
    ASSERT_EQ(bitmap->height, 32);
    const uint32_t quarters[] = {kRed, kGreen, kBlue, brownAlpha << 24 | 0xC86432};
    for (int i = 0; i < 48 * 32; ++i) {
        // Picks the quarter from row and column: pixel 1000 is row 20, column 40, which gives 2 +
        // 1 = 3, the brown one.
        const uint32_t expected = quarters[(i / 48 >= 16) * 2 + (i % 48 >= 24)];
        // A fully transparent pixel has no colour that matters, so for alpha 0 the loop starts at
        // the alpha byte and compares nothing else.
        for (int shift = expected >> 24 ? 0 : 24; shift < 32; shift += 8)
            ASSERT_NEAR(bitmap->pixels[i] >> shift & 0xFF, expected >> shift & 0xFF, tolerance)
                << "pixel " << i;
    }
}

TEST(ImageFiles, EveryFormatIsFoundWithoutItsExtensionAndDecoded) {
    for (const auto& [name, brownAlpha, tolerance] : kFixtures) {
        SCOPED_TRACE(name);
        test::WriteFile(name, FixtureBytes(name));
        ExpectQuarters(Load(std::filesystem::path(name).stem()), brownAlpha, tolerance);
    }
}

TEST(ImageFiles, AGivenExtensionCountsAndTheContentDecidesTheFormat) {
    const test::LogCapture log;
    test::WriteFile("pan.v2.png", FixtureBytes("rgba.png"));
    test::WriteFile("pan.v2.jpg", FixtureBytes("interlaced.gif"));
    // ".v2" is part of the name, not an image extension, so the search still tries the known ones;
    // alpha 128 shows that the PNG was taken.
    ExpectQuarters(Load("pan.v2"), 128, 0);
    // The extension picks the second file regardless of case, and its content is decoded as the
    // GIF it is, hence alpha 0.
    ExpectQuarters(Load("pan.v2.JPG"), 0, 0);
    EXPECT_FALSE(Load("pan"));
    EXPECT_EQ(log.Warnings(), "");
}

TEST(ImageFiles, TgaHonoursItsPixelKindsAndRowOrder) {
    const auto twoByTwo = [](const std::string& front, char depth, char descriptor, const std::string& rest) {
        // Completes the 18-byte TGA header: eight bytes from the caller, a zero origin, width and
        // height 2 with the low byte first, then depth and descriptor.
        return Decode(front + "\0\0\0\0\2\0\2\0"s + depth + descriptor + rest, "test").value().pixels;
    };
    // Bottom-up 24-bit colour after an id; mirrored 16-bit colour; a palette that starts at 5; run-length
    // grey.
    EXPECT_THAT(twoByTwo("\2\0\2\0\0\0\0\0"s, 24, 0, "id\xFF\0\0\0\0\0\0\0\xFF\0\xFF\0"s),
                ElementsAre(kRed, kGreen, kBlue, 0xFF000000));
    // The pixels are stored as red, green, blue and a clear one. Descriptor 0x31 means top row
    // first, right to left, one alpha bit, so each pair comes out swapped.
    EXPECT_THAT(twoByTwo("\0\0\2\0\0\0\0\0"s, 16, 0x31, "\0\xFC\xE0\x83\x1F\x80\0\0"s),
                ElementsAre(kGreen, kRed, 0, kBlue));
    // Two palette entries, red as 5 and blue as 6. Indices 4 and 7 lie just outside and give
    // transparent pixels.
    EXPECT_THAT(twoByTwo("\0\1\1\5\0\2\0\x18"s, 8, 0x20, "\0\0\xFF\xFF\0\0\5\6\4\7"s),
                ElementsAre(kRed, kBlue, 0, 0));
    // A raw packet of one pixel, then a run of 128 where three pixels are left; the run is cut at
    // the end of the image.
    EXPECT_THAT(twoByTwo("\0\0\x0B\0\0\0\0\0"s, 8, 0x20, "\0\x10\xFF\x20"s),
                ElementsAre(0xFF101010, 0xFF202020, 0xFF202020, 0xFF202020));
}

TEST(ImageFiles, WrittenFilesReadBack) {
    const Bitmap bitmap = Decode(FixtureBytes("rgba.png"), "rgba.png").value();
    const std::string png = test::SandboxDir() / "out.png", jpeg = test::SandboxDir() / "out.jpg";
    ASSERT_TRUE(WritePng(png, bitmap.pixels, 48, 32));
    // 48 by 33 needs 1584 pixels but the bitmap has 1536, so nothing may be written. The same path
    // is read back below to show that the earlier file survived.
    EXPECT_FALSE(WritePng(png, bitmap.pixels, 48, 33));
    EXPECT_FALSE(WritePng(png + "/below-a-file.png", bitmap.pixels, 48, 32));
    ExpectQuarters(LoadFromDisk(png), 128, 0);

    // Alpha is 0 here, but JPEG stores none, so the pixels must read back opaque.
    const std::vector<uint32_t> brown(16 * 8, 0x00C86432);
    ASSERT_TRUE(WriteJpeg(jpeg, brown, 16, 8));
    const Bitmap lossy = LoadFromDisk(jpeg).value();
    EXPECT_EQ(lossy.width, 16);
    // Compares alpha and red as one number: alpha off by one would be a difference of 256.
    EXPECT_NEAR(lossy.pixels.back() >> 16, 0xFFC8, 2);
    EXPECT_NEAR(lossy.pixels.back() & 0xFF, 0x32, 2);
}

TEST(ImageFiles, AFileCutShortFailsWithItsName) {
    for (const Fixture& fixture : kFixtures) {
        const test::LogCapture log;
        const std::string bytes = FixtureBytes(fixture.name);
        EXPECT_FALSE(Decode(bytes.substr(0, bytes.size() - 30), fixture.name)) << fixture.name;
        EXPECT_THAT(log.Warnings(), HasSubstr(fixture.name));
    }
}

TEST(ImageFiles, AHugeDeclaredSizeIsRefused) {
    const auto patched = [](const char* name, const std::string& marker, size_t offset,
                            const std::string& size) {
        // Overwrites bytes in place, counted from the start of the marker, so the file keeps its
        // length and only the declared size changes.
        std::string bytes = FixtureBytes(name);
        return bytes.replace(bytes.find(marker) + offset, size.size(), size);
    };
    // 30069 (0x7575) pixels each way.
    const std::string hugeTile = "\0\0uu\0\0uu"s;
    // "uuuu" reads as 0x7575 twice in either byte order, so it suits GIF and TGA as well as JPEG.
    // The JPEG 2000 tile grows with the image, which keeps it a single tile. The PNG is spelled
    // out because its header chunk has a checksum that a patched size would no longer match.
    for (const std::string& bytes :
         {patched("rle.tga", "", 12, "uuuu"), patched("interlaced.gif", "GIF", 6, "uuuu"),
          patched("colour.jpg", "\xFF\xC0", 5, "uuuu"),
          patched("stream.j2k", "\xFF\x51", 6, hugeTile + std::string(8, 0) + hugeTile),
          "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0uu\0\0uu\x08\x06\0\0\0\x41\x21\xAF\x81\0\0\0\0IDAT"s}) {
        const test::LogCapture log;
        EXPECT_FALSE(Decode(bytes, "huge"));
        EXPECT_THAT(log.Warnings(), HasSubstr("too large"));
    }
}

TEST(ImageFiles, AHeaderWithoutItsPixelsMakesNoRoomForThem) {
    // 5792 by 5792, uncompressed and run-length coded, true colour and grey.
    for (const std::string& header : {"\0\0\x02\0\0\0\0\0\0\0\0\0\xA0\x16\xA0\x16\x20\x20"s,
                                      "\0\0\x0A\0\0\0\0\0\0\0\0\0\xA0\x16\xA0\x16\x18\x20"s,
                                      "\0\0\x03\0\0\0\0\0\0\0\0\0\xA0\x16\xA0\x16\x08\x20"s}) {
        const test::LogCapture log;
        const test::AllocationWatch allocations;
        // As run-length data, 0x7F announces 128 raw pixels: at three bytes each the first packet
        // takes 385 of the 400 bytes and the second runs out.
        EXPECT_FALSE(Decode(header + std::string(400, '\x7F'), "claims.tga"));
        // The claimed 33.5 million pixels would take about 134 MB, so staying below 1 MiB shows
        // that memory follows the data, not the header.
        EXPECT_LT(allocations.Largest(), size_t{1} << 20);
        EXPECT_THAT(log.Warnings(), HasSubstr("ends too early"));
    }
}

/// The four quarters in CMYK: with Adobe's marker the inks are stored inverted, as Adobe's programs do.
std::string EncodeCmykJpeg(bool adobe, J_COLOR_SPACE stored) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates one itself, and the caller has to free it.
    jpeg_mem_dest(&codec, &output, &size);
    codec.image_width = 48;
    codec.image_height = 32;
    codec.input_components = 4;
    codec.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&codec);
    // Must follow jpeg_set_defaults, which chooses a colour space of its own from the input's.
    jpeg_set_colorspace(&codec, stored);
    // Must follow jpeg_set_colorspace, which turns the marker on for CMYK and YCCK and also resets
    // the sampling factors changed next.
    codec.write_Adobe_marker = adobe;
    for (int i = 0; i < codec.num_components; ++i)
        codec.comp_info[i].h_samp_factor = codec.comp_info[i].v_samp_factor = 1; // Sharp quarters.
    jpeg_set_quality(&codec, 95, TRUE);
    jpeg_start_compress(&codec, TRUE);
    const uint32_t quarters[] = {kRed, kGreen, kBlue, 0xFFC86432};
    std::vector<JSAMPLE> row(48 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const uint32_t colour = quarters[(y >= 16) * 2 + (x >= 24)];
            for (int channel = 0; channel < 3; ++channel) {
                // Ink is the complement of the colour: brown's red of 200 needs 55 cyan, stored as
                // 200 again when inverted.
                const int ink = 255 - (colour >> (16 - 8 * channel) & 0xFF);
                row[x * 4 + channel] = adobe ? 255 - ink : ink;
            }
            // No black ink, which is 255 in the inverted form.
            row[x * 4 + 3] = adobe ? 255 : 0;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&codec, rows, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    // The size is final only after jpeg_finish_compress, and destroying the codec leaves the
    // buffer alone, so it is copied here and then freed.
    std::string bytes(reinterpret_cast<char*>(output), size);
    std::free(output);
    return bytes;
}

TEST(ImageFiles, CmykJpegsAreTurnedIntoColours) {
    const std::pair<bool, J_COLOR_SPACE> kinds[] = {{true, JCS_CMYK}, {false, JCS_CMYK}, {true, JCS_YCCK}};
    for (const auto& [adobe, stored] : kinds) {
        SCOPED_TRACE(std::to_string(adobe) + " " + std::to_string(stored));
        ExpectQuarters(Decode(EncodeCmykJpeg(adobe, stored), "cmyk.jpg"), 255, 8);
    }
}

/// A GIF of 4 by 2 pixels holding the indices `pixels` (each below 4), coded with a clear code before every
/// second pixel so that the codes stay three bits wide. It has no colour table at all.
std::string GifWithoutColours(const std::vector<int>& pixels, int transparent = -1) {
    std::string bytes = "GIF89a\x04\0\x02\0\0\0\0"s;
    // An optional graphic control block, which names the transparent index.
    if (transparent >= 0)
        bytes += "\x21\xF9\x04\x01\0\0"s + static_cast<char>(transparent) + "\0"s;
    bytes += "\x2C\0\0\0\0\x04\0\x02\0\0\x02"s;
    constexpr int kClear = 4, kEnd = 5;
    std::vector<int> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // After a clear code the second pixel makes the decoder add entry 6. A third would add 7,
        // fill the three-bit range and widen the next code to four bits.
        if (i % 2 == 0)
            codes.push_back(kClear);
        codes.push_back(pixels[i]);
    }
    codes.push_back(kEnd);
    std::string data;
    uint32_t buffer = 0;
    int bits = 0;
    for (const int code : codes) {
        // Codes are packed from the lowest bit up: 4, 0, 1 make 0x44 after nine bits, so one byte
        // goes out and one bit stays.
        buffer |= code << bits;
        for (bits += 3; bits >= 8; bits -= 8, buffer >>= 8)
            data += static_cast<char>(buffer & 0xFF);
    }
    if (bits > 0)
        data += static_cast<char>(buffer & 0xFF);
    // The length is a single byte, so the data must fit one block of at most 255 bytes. Eight
    // pixels make 13 codes, 39 bits, five bytes.
    return bytes + static_cast<char>(data.size()) + data + "\0\x3B"s;
}

TEST(ImageFiles, AGifWithoutColoursIsShownInGreys) {
    const auto bitmap = Decode(GifWithoutColours({0, 1, 2, 3, 3, 2, 1, 0}), "plain.gif");
    ASSERT_TRUE(bitmap);
    EXPECT_THAT(bitmap->pixels, ElementsAre(0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFFFFFFFF,
                                            0xFFAAAAAA, 0xFF555555, 0xFF000000));
    // Index 0 is transparent here, and index 1 comes out white, not the 0x55 it has above.
    const auto twoColours = Decode(GifWithoutColours({0, 1, 1, 0, 1, 0, 0, 1}, 0), "plain.gif");
    ASSERT_TRUE(twoColours);
    EXPECT_THAT(twoColours->pixels, ElementsAre(0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF));
}

TEST(ImageFiles, DamagedFilesGiveAWholeImageOrNone) {
    const test::LogCapture log;
    for (const Fixture& fixture : kFixtures) {
        test::ForEachDamagedCopy(FixtureBytes(fixture.name), [](const std::string& bytes) {
            // Either outcome is fine, but a bitmap that is returned must have all its pixels.
            if (const auto bitmap = Decode(bytes, "damaged")) {
                EXPECT_EQ(std::ssize(bitmap->pixels), bitmap->width * bitmap->height);
            }
        });
    }
}

} // namespace
} // namespace larkmead::images
