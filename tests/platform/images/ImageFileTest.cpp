#include "platform/images/ImageFile.h"

#include "support/Allocations.h"
#include "support/Damage.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace larkmead::images {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

/// Each is 48 by 32: red and green quarters above, a blue and a half-transparent brown one below.
const struct Fixture {
    const char* name;
    uint32_t brownAlpha;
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
        const uint32_t expected = quarters[(i / 48 >= 16) * 2 + (i % 48 >= 24)];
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
    ExpectQuarters(Load("pan.v2"), 128, 0);
    ExpectQuarters(Load("pan.v2.JPG"), 0, 0);
    EXPECT_FALSE(Load("pan"));
    EXPECT_EQ(log.Warnings(), "");
}

TEST(ImageFiles, TgaHonoursItsPixelKindsAndRowOrder) {
    const auto twoByTwo = [](const std::string& front, char depth, char descriptor, const std::string& rest) {
        return Decode(front + "\0\0\0\0\2\0\2\0"s + depth + descriptor + rest, "test").value().pixels;
    };
    // Bottom-up 24-bit colour after an id; mirrored 16-bit colour; a palette that starts at 5; run-length
    // grey.
    EXPECT_THAT(twoByTwo("\2\0\2\0\0\0\0\0"s, 24, 0, "id\xFF\0\0\0\0\0\0\0\xFF\0\xFF\0"s),
                ElementsAre(kRed, kGreen, kBlue, 0xFF000000));
    EXPECT_THAT(twoByTwo("\0\0\2\0\0\0\0\0"s, 16, 0x31, "\0\xFC\xE0\x83\x1F\x80\0\0"s),
                ElementsAre(kGreen, kRed, 0, kBlue));
    EXPECT_THAT(twoByTwo("\0\1\1\5\0\2\0\x18"s, 8, 0x20, "\0\0\xFF\xFF\0\0\5\6\4\7"s),
                ElementsAre(kRed, kBlue, 0, 0));
    EXPECT_THAT(twoByTwo("\0\0\x0B\0\0\0\0\0"s, 8, 0x20, "\0\x10\xFF\x20"s),
                ElementsAre(0xFF101010, 0xFF202020, 0xFF202020, 0xFF202020));
}

TEST(ImageFiles, WrittenFilesReadBack) {
    const Bitmap bitmap = Decode(FixtureBytes("rgba.png"), "rgba.png").value();
    const std::string png = test::SandboxDir() / "out.png", jpeg = test::SandboxDir() / "out.jpg";
    ASSERT_TRUE(WritePng(png, bitmap.pixels, 48, 32));
    EXPECT_FALSE(WritePng(png, bitmap.pixels, 48, 33));
    EXPECT_FALSE(WritePng(png + "/below-a-file.png", bitmap.pixels, 48, 32));
    ExpectQuarters(LoadFromDisk(png), 128, 0);

    const std::vector<uint32_t> brown(16 * 8, 0x00C86432);
    ASSERT_TRUE(WriteJpeg(jpeg, brown, 16, 8));
    const Bitmap lossy = LoadFromDisk(jpeg).value();
    EXPECT_EQ(lossy.width, 16);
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
        std::string bytes = FixtureBytes(name);
        return bytes.replace(bytes.find(marker) + offset, size.size(), size);
    };
    // 30069 (0x7575) pixels each way.
    const std::string hugeTile = "\0\0uu\0\0uu"s;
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
        EXPECT_FALSE(Decode(header + std::string(400, '\x7F'), "claims.tga"));
        EXPECT_LT(allocations.Largest(), size_t{1} << 20);
        EXPECT_THAT(log.Warnings(), HasSubstr("ends too early"));
    }
}

TEST(ImageFiles, DamagedFilesGiveAWholeImageOrNone) {
    const test::LogCapture log;
    for (const Fixture& fixture : kFixtures) {
        test::ForEachDamagedCopy(FixtureBytes(fixture.name), [](const std::string& bytes) {
            if (const auto bitmap = Decode(bytes, "damaged")) {
                EXPECT_EQ(std::ssize(bitmap->pixels), bitmap->width * bitmap->height);
            }
        });
    }
}

} // namespace
} // namespace larkmead::images
