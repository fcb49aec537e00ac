#pragma once

#include "data/ResourceTables.h"
#include "platform/images/ImageFile.h"
#include "render/Image.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>

namespace larkmead::test {

/// An application whose data folder is the sandbox, with empty tables before and after the test.
class DataTest : public AppTest {
protected:
    DataTest() { ResetAllTables(); }
    ~DataTest() override { ResetAllTables(); }

    static void WriteData(const std::string& fileName, std::string_view xml) {
        WriteFile("properties/" + fileName, xml);
    }

    /// `path` has no extension.
    static void WriteImage(const std::string& path, int width = 20, int height = 10) {
        const std::vector<uint32_t> pixels(width * height, 0x80FFFFFF);
        WriteFile(path + ".png", images::EncodePng(pixels, width, height));
    }

    static Image* AddImage(const std::wstring& name, int width = 20, int height = 10) {
        auto image = std::make_unique<Image>();
        image->Create(width, height);
        return ImageTable.Set(name, std::move(image));
    }

    /// Each text is part of some warning so far.
    void ExpectWarnings(std::initializer_list<const char*> texts) const {
        for (const char* text : texts)
            EXPECT_THAT(mLog.Warnings(), testing::HasSubstr(text));
    }

    LogCapture mLog;
};

} // namespace larkmead::test
