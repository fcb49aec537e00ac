/*
 * Runs the artgen program as a separate process and checks what it leaves behind: painted pixels,
 * files that repeat byte for byte, and error messages. RunArtgen writes the manifest, runs the
 * tool through the shell and hands back its error output, so an empty string means success. The
 * tests then read the results by relative path.
 */
#include "platform/images/ImageFile.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace larkmead {
namespace {

/// Runs the generator on one manifest and returns what it complained about.
std::string RunArtgen(const std::string& manifest, const std::string& folder = "out") {
    test::WriteFile("m", manifest);
    // The shell expands the quoted variable, so a path with spaces stays one word.
    setenv("ARTGEN", (test::GameDir().parent_path() / "artgen").c_str(), 1);
    const int status = std::system(("\"$ARTGEN\" " + folder + " m 2>errors").c_str());
    unsetenv("ARTGEN");
    const std::string errors = test::ReadFile("errors");
    // Failure and an error message must come together: a silent failure breaks the test, and so
    // does a message with status 0.
    EXPECT_EQ(status == 0, errors.empty()) << manifest;
    return errors;
}

// The 8x2 shape is drawn at half size into 4x1 cells. Its rectangle is 8/4+1 = 3 units wide, so
// 1.5 pixels: one full and one at half alpha, 0x80. In frame 1 it starts at 2 units, one pixel
// further right.
TEST(ArtgenTest, PaintsEachFrameOfAGrid) {
    ASSERT_EQ(RunArtgen("let red=#f00\n"
                        "image a/strip 4x1 bar cols=2 color=$red\n"
                        "shape bar 8x2 color=#fff\n"
                        "  rect frame*2 -9 w/4+1 20 fill=$color\n"),
              "");
    const auto strip = images::Load("out/a/strip");
    ASSERT_TRUE(strip);
    EXPECT_THAT(strip->pixels,
                testing::ElementsAre(0xFFFF0000, 0x80FF0000, 0, 0, 0, 0xFFFF0000, 0x80FF0000, 0));
}

TEST(ArtgenTest, MakesTheSameFilesEveryTime) {
    const std::string manifest =
        "shape s\n  text 9 9 12 Hi fill=wood(#c84) turn=rand(1)*90\nimage i 20x20 s\n"
        "font f 8\nsound s shaker C5 E5\nmusic t 2 bar=2\n  part flute\n    bars C5+E5 -\n";
    ASSERT_EQ(RunArtgen(manifest, "one") + RunArtgen(manifest, "two"), "");
    for (const std::string name : {"i.png", "f.txt", "f_glyphs.png", "s.ogg", "t.ogg"}) {
        // Two empty results would compare equal below, so the content is checked first.
        EXPECT_FALSE(test::ReadFile("one/" + name).empty()) << name;
        EXPECT_TRUE(test::ReadFile("one/" + name) == test::ReadFile("two/" + name)) << name;
    }
}

TEST(ArtgenTest, SaysWhatIsWrongAndWhere) {
    const std::string shape = "image i 8x8 s\nshape s\n  ";
    const std::pair<std::string, std::string> cases[] = {
        {"# comment\n\npicture p", "m:3: unknown command \"picture\""},
        {"image i 8x8 blot", "m:1: unknown shape \"blot\""},
        {"image i 0x8 s", "m:1: the width must be from 1 to 4096"},
        {"shape s\nimage i 8x8 s colour=#fff", "m:2: the shape \"s\" has no setting \"colour\""},
        {"sound a bell C4\nsound a bell D4", "m:2: \"a\" is already defined at m:1"},
        {"sound ../a bell C4", "m:1: \"../a\" is not inside the content folder"},
        {"sound a bell H4", "m:1: \"H4\" is not a note"},
        {"font f 12 face=Nowhere", "m:1: the font \"Nowhere\" is not installed"},
        {"music t 2 bar=2\n  part bell\n    bars C4:2 | C4", "m:1: m:2: m:3: bar 2 is too short"},
        {shape + "circle 1 2", "m:1: m:3: the radius is missing"},
        {shape + "circle 1 2 3/0", "m:1: m:3: \"3/0\" is not a number"},
        {shape + "circle 1 2 3 fil=#fff", "m:1: m:3: unknown option \"fil\""},
        {shape + "circle 1 2 3 fill=#ffff", "m:1: m:3: \"#ffff\" is not a colour"},
        {shape + "use s 0 0 1 1", "the shape \"s\" uses itself"},
    };
    for (const auto& [manifest, error] : cases)
        EXPECT_THAT(RunArtgen(manifest), testing::EndsWith(error + "\n"));
}

} // namespace
} // namespace larkmead
