// Existing files of the per-user folder that cannot be opened on Windows
// (held by another program that shares nothing with others) are kept:
// loading gives the built-in values, or an empty list, and writes nothing
// over them. Run under Wine.
#include "settings/graphics_settings.h"
#include "settings/resolution_catalogue.h"

#include "files.h"
#include "temporary_app_data.h"
#include "windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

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

} // namespace
