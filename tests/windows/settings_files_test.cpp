// Existing files of the per-user folder held open by another program on
// Windows, run under Wine. One that shares nothing with others cannot be
// opened: it is kept, and loading gives the built-in values, or an empty
// list, and writes nothing over it. One held open for writing by a program
// that lets others read (an editor, a sync tool, a script writing to it) is
// read as it is.
#include "settings/graphics_settings.h"
#include "settings/resolution_catalogue.h"

#include "files.h"
#include "settings_text.h"
#include "temporary_app_data.h"
#include "windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace settings;
namespace fs = std::filesystem;

struct HeldCase {
    const char* name;
    const wchar_t* file;
    std::function<void()> checkLoad; ///< loads with the file held and checks the result
};

// Test names and failure messages show the case by its name.
void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldFile : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldFile, IsKeptAndLoadingGivesTheBuiltInValues)
{
    testsupport::TemporaryAppData appData;
    const fs::path file = appData.gameFolder() / GetParam().file;
    const std::string content = "[GRAPHICS]\r\nResolution:640x480\r\n";
    testsupport::writeBytes(file, content);

    // Held with no sharing at all: nobody else can open it while it is.
    const HANDLE held =
        CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    GetParam().checkLoad();
    CloseHandle(held);

    EXPECT_EQ(testsupport::readBytes(file), content);
}

INSTANTIATE_TEST_SUITE_P(Files, HeldFile,
                         ::testing::Values(HeldCase{"settings", L"settings.txt",
                                                    [] {
                                                        EXPECT_EQ(loadGraphicsSettings(), GraphicsSettings{});
                                                    }},
                                           HeldCase{"resolution_list", L"16x9Resolutions.txt",
                                                    [] {
                                                        loadResolutionCatalogue();
                                                        EXPECT_EQ(resolutionList(AspectRatio16x9).count(), 0);
                                                        EXPECT_EQ(resolutionList(AspectRatio4x3).count(), 11)
                                                            << "the other lists still load";
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// An open handle of "another program", closed when it goes.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using HeldHandle = std::unique_ptr<void, HandleCloser>;

struct WriterCase {
    const char* name;
    DWORD share; ///< what the writer lets others do with the file while it holds it
};

// Test names and failure messages show the case by its name.
void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

class HeldForWriting : public ::testing::TestWithParam<WriterCase> {};

TEST_P(HeldForWriting, IsReadAsItIs)
{
    testsupport::TemporaryAppData appData;
    const fs::path settingsFile = appData.gameFolder() / L"settings.txt";
    const fs::path listFile = appData.gameFolder() / L"16x10Resolutions.txt";
    const GraphicsSettings stored{2880, 1800, 1, 1, StarfieldMoving, 1, AspectRatio16x10};
    const std::string settingsContent = testsupport::settingsText(stored);
    const std::string listContent = "1440x900\r\n2880x1800\r\n";
    testsupport::writeBytes(settingsFile, settingsContent);
    testsupport::writeBytes(listFile, listContent);

    // Both held for writing, with the case's sharing, while they are loaded.
    {
        std::vector<HeldHandle> held;
        for (const fs::path& file : {settingsFile, listFile}) {
            const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, GetParam().share,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(handle, INVALID_HANDLE_VALUE) << file.string();
            held.emplace_back(handle);
        }
        EXPECT_EQ(loadGraphicsSettings(), stored) << "settings.txt held for writing was not read as it is";
        loadResolutionCatalogue();
        const ResolutionList& list = resolutionList(AspectRatio16x10);
        ASSERT_EQ(list.count(), 2) << "the list held for writing was not read";
        EXPECT_STREQ(list.items()[1], "2880x1800");
    }

    EXPECT_EQ(testsupport::readBytes(settingsFile), settingsContent);
    EXPECT_EQ(testsupport::readBytes(listFile), listContent);
}

// The sharing of programs that keep a file open for writing: Office and
// .NET's FileStream let others read only; the C runtime's fopen and Java
// let others read and write; Rust's standard library and tools that step
// aside for renames share deletion too.
INSTANTIATE_TEST_SUITE_P(Writers, HeldForWriting,
                         ::testing::Values(WriterCase{"sharing_reading", FILE_SHARE_READ},
                                           WriterCase{"sharing_reading_and_writing",
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE},
                                           WriterCase{"sharing_everything", FILE_SHARE_READ | FILE_SHARE_WRITE
                                                                                | FILE_SHARE_DELETE}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
