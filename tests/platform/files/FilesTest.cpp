/*
 * Drives the file layer by writing files into the sandbox, setting a root or mounting an archive,
 * and reading names back. Root and mounts are state that all the calls share, so their order
 * matters: SetRoot drops the archives mounted before it, and AddArchive looks below the current
 * root. Good archives come from a fixture, odd ones from MakeZip, and broken ones are damaged
 * copies of the fixture.
 */
#include "platform/files/Files.h"

#include "support/Damage.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <thread>

#include <zlib.h>

namespace larkmead::files {
namespace {

using testing::HasSubstr;

/// Holds "Properties/Both.xml" (the text "packed"), "digits.txt" (0 to 9, a thousand times) and a tune.
std::string PakBytes() {
    return test::ReadFile(test::FixturePath("files/main.pak"));
}

TEST(FileLayer, LooksInTheArchiveFirstThenAtLooseFiles) {
    test::WriteFile("game/main.pak", PakBytes());
    test::WriteFile("game/properties/both.xml", "loose");
    test::WriteFile("game/properties/only.xml", "only loose");
    SetRoot("game");
    ASSERT_TRUE(AddArchive("main.pak"));

    // The entry is stored as "Properties/Both.xml", so this match ignores case and takes a
    // backslash as a separator.
    EXPECT_EQ(Read("properties\\BOTH.xml"), "packed");
    EXPECT_EQ(Read("properties/only.xml"), "only loose");
    // A folder on disk gives no value, not an empty string.
    EXPECT_EQ(Read("properties"), std::nullopt);
    EXPECT_FALSE(Exists("properties/none.xml"));

    // Setting even the same root again unmounts the archive, which brings the loose file into
    // view.
    SetRoot("game");
    EXPECT_EQ(Read("properties/both.xml"), "loose");
}

struct ZipEntry {
    std::string name;
    /// A link's target.
    std::string data;
    // Unix file type and permissions in octal: 0100644 is a regular file, 0120777 a symbolic link.
    uint32_t mode = 0100644;
};

/// A ZIP archive of stored entries, made as a Unix archiver makes them.
std::string MakeZip(const std::vector<ZipEntry>& entries) {
    std::string local, central;
    // Appends the low bytes first, as ZIP wants: 0x031E in two bytes becomes 1E 03.
    const auto put = [](std::string& to, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to += static_cast<char>(value >> (8 * i));
    };
    for (const ZipEntry& entry : entries) {
        // Taken before the entry is appended, so it is where this entry's local header starts.
        const uint32_t offset = local.size();
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), entry.data.size());
        // These 26 bytes are the same in both headers. The local one has them right after its
        // signature, the central one after a further "made by" field.
        std::string common;
        put(common, 20, 2);   // version needed
        put(common, 0, 2);    // flags
        put(common, 0, 2);    // stored
        put(common, 0, 2);    // time
        put(common, 0x21, 2); // date
        put(common, crc, 4);
        // Packed and unpacked size, equal because the data is stored as it is.
        put(common, entry.data.size(), 4);
        put(common, entry.data.size(), 4);
        put(common, entry.name.size(), 2);
        put(common, 0, 2); // extra field
        put(local, 0x04034b50, 4);
        local += common + entry.name + entry.data;
        put(central, 0x02014b50, 4);
        put(central, 0x031E, 2); // made on Unix
        central += common;
        put(central, 0, 2); // comment
        put(central, 0, 2); // disk
        put(central, 0, 2); // internal attributes
        // The Unix mode belongs in the upper half of the external attributes. Without it a link
        // would look like a plain file.
        put(central, entry.mode << 16, 4);
        put(central, offset, 4);
        central += entry.name;
    }
    std::string end;
    put(end, 0x06054b50, 4);
    put(end, 0, 4);
    put(end, entries.size(), 2);
    put(end, entries.size(), 2);
    put(end, central.size(), 4);
    // The central directory starts where the local part ends, so this offset holds only while the
    // pieces are joined in the order below.
    put(end, local.size(), 4);
    put(end, 0, 2);
    return local + central + end;
}

TEST(FileLayer, AnOddEntrySkipsOnlyItselfWithAWarning) {
    const ZipEntry good{"properties/a.xml", "<a/>"};
    const ZipEntry odd[] = {
        {"properties/gone", "properties/missing.xml", 0120777},
        {"properties/link", "a.xml", 0120777},
        {"/etc/absolute.xml", "<x/>"},
        {"../outside.xml", "<x/>"},
    };
    for (const ZipEntry& entry : odd) {
        SCOPED_TRACE(entry.name);
        SetRoot({});
        // The odd entry comes first, so a reader that gave up on it would never reach the two good
        // ones.
        test::WriteFile("main.pak", MakeZip({entry, good, {"images/b.png", "png"}}));
        const test::LogCapture log;
        ASSERT_TRUE(AddArchive("main.pak"));
        EXPECT_EQ(Read("properties/a.xml"), "<a/>");
        EXPECT_EQ(Read("images/b.png"), "png");
        EXPECT_THAT(log.Warnings(), HasSubstr("main.pak"));
        EXPECT_THAT(log.Warnings(), HasSubstr(entry.name));
        // Holds for "properties/link" too, although its target is in the archive.
        EXPECT_FALSE(Exists(entry.name));
    }
}

TEST(FileLayer, AMissingArchiveIsNoErrorButADamagedOneIsNamed) {
    const test::LogCapture log;
    EXPECT_FALSE(AddArchive("main.pak"));
    EXPECT_EQ(log.Warnings(), "");

    test::WriteFile("main.pak", "this is no archive");
    EXPECT_FALSE(AddArchive("main.pak"));
    EXPECT_THAT(log.Warnings(), HasSubstr("main.pak"));

    // Results are ignored here: a damaged copy may still mount, and the calls need only return.
    test::ForEachDamagedCopy(PakBytes(), [](const std::string& bytes) {
        SetRoot({});
        test::WriteFile("main.pak", bytes);
        AddArchive("main.pak");
        Read("digits.txt");
    });
}

TEST(FileLayer, FindsNamesAsWindowsWould) {
    test::WriteFile("Images/Pan.PNG", "pan");
    test::WriteFile("images/pot.png", "lower");
    test::WriteFile("images/POT.png", "upper");

    // An exact "images" folder exists but has no such file, so the search must go on to "Images".
    // The "fonts" folder does not exist, so ".." has to be resolved in the name, not on disk.
    for (const char* name :
         {"images/pan.png", "IMAGES\\Pan.png", "./images//pan.png", "fonts/../images/pan.png"})
        EXPECT_EQ(Read(name), "pan") << name;
    // Where two names differ only in case, the exact spelling wins.
    EXPECT_EQ(Read("images/pot.png"), "lower");
    EXPECT_EQ(Read("images/POT.png"), "upper");
}

TEST(FileLayer, RefusesNamesThatLeaveTheRoot) {
    const test::LogCapture log;
    test::WriteFile("secret", "x");
    test::WriteFile("game/sub/file", "x");
    SetRoot("game");

    // "secret" and "sub/file" really exist, so a name that slipped through would open something.
    // The explicit length 13 keeps the zero byte and what follows it; cut at that byte, the name
    // would be "sub/file".
    const std::string names[] = {"../secret",
                                 "..\\secret",
                                 "sub/../../secret",
                                 test::SandboxDir() / "secret",
                                 std::string("sub/file\0.png", 13),
                                 ""};
    for (const std::string& name : names) {
        EXPECT_EQ(Open(name), nullptr) << name;
        EXPECT_FALSE(Exists(name)) << name;
    }
    EXPECT_THAT(log.Warnings(), HasSubstr("../secret"));
}

TEST(FileLayer, StreamsSeekAndOutliveTheirRoot) {
    test::WriteFile("main.pak", PakBytes());
    ASSERT_TRUE(AddArchive("main.pak"));
    test::WriteFile("loose.txt", *Read("digits.txt"));
    const std::unique_ptr<File> streams[] = {Open("digits.txt"), Open("loose.txt")};
    SetRoot("elsewhere");

    for (const auto& file : streams) {
        char buffer[8];
        EXPECT_EQ(file->Size(), 10000u);
        // Three of the 10000 bytes are left here, so asking for eight gives just "789".
        ASSERT_TRUE(file->Seek(9997));
        EXPECT_EQ(std::string(buffer, file->Read(buffer, sizeof buffer)), "789");
        ASSERT_TRUE(file->Seek(12));
        EXPECT_EQ(std::string(buffer, file->Read(buffer, 2)), "23");
        EXPECT_EQ(file->Tell(), 14u);
        EXPECT_FALSE(file->Seek(10001));
    }

    SetRoot({});
    ASSERT_TRUE(AddArchive("main.pak")) << "the same archive, while the old mount is still in use";
    EXPECT_EQ(Read("properties/both.xml"), "packed");
}

TEST(FileLayer, ThreadsReadOneArchiveAtOnce) {
    test::WriteFile("main.pak", PakBytes());
    ASSERT_TRUE(AddArchive("main.pak"));
    const auto digits = Read("digits.txt");
    const auto readOften = [&] {
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(Read("digits.txt"), digits);
    };
    // Declared last, so it joins before the digits and the lambda it uses are destroyed.
    const std::jthread other(readOften);
    readOften();
}

} // namespace
} // namespace larkmead::files
