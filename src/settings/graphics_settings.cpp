// settings.txt: the first-run choice, writing and positional reading.
#include "settings/graphics_settings.h"

#include "platform/file_replace.h"
#include "platform/user_folder.h"
#include "platform/window_placement.h"
#include "settings/pattern_reader.h"
#include "settings/settings_files.h"

#include <array>
#include <cstdio>
#include <exception>

namespace settings {

namespace {

constexpr const char* settingsFileName = "settings.txt";

// First-run values per desktop aspect ratio key (width / height * 100,
// truncated); every key not listed gets the 16:9 row.
struct FirstRunRow {
    int ratioKey;
    std::int32_t width, height, aspectRatio, resolutionSetting;
};
constexpr std::array<FirstRunRow, 3> firstRunTable{{
    {125, 1280, 1024, AspectRatio5x4, 2},
    {133, 1280, 960, AspectRatio4x3, 4},
    {160, 1440, 900, AspectRatio16x10, 0},
}};
constexpr FirstRunRow firstRunDefault{177, 1280, 720, AspectRatio16x9, 1};

// The ratio key of a desktop, in single precision as the key table expects.
int ratioKey(unsigned int width, unsigned int height)
{
    const float quotient = static_cast<float>(width) / static_cast<float>(height);
    const float key = quotient * 100.0f;
    // A zero height gives infinity or NaN; such a desktop has no key.
    if (!(key > -2147483648.0f && key < 2147483648.0f))
        return 0;
    return static_cast<int>(key);
}

} // namespace

GraphicsSettings firstRunSettings(unsigned int width, unsigned int height)
{
    const int key = ratioKey(width, height);
    FirstRunRow row = firstRunDefault;
    for (const FirstRunRow& candidate : firstRunTable)
        if (candidate.ratioKey == key)
            row = candidate;

    GraphicsSettings settings;
    settings.resolutionWidth = row.width;
    settings.resolutionHeight = row.height;
    settings.aspectRatio = row.aspectRatio;
    settings.resolutionSetting = row.resolutionSetting;
    settings.antialiasing = 0;
    settings.fullscreen = 1;
    settings.starfield = StarfieldStatic;
    return settings;
}

std::string formatGraphicsSettings(const GraphicsSettings& s)
{
    // CR LF on every platform; AspectRatio comes before ResolutionSetting.
    char buffer[256];
    const int length = std::snprintf(buffer, sizeof buffer,
                                     "[GRAPHICS]\r\n"
                                     "Resolution:%dx%d\r\n"
                                     "Antialiasing:%d\r\n"
                                     "Fullscreen:%d\r\n"
                                     "Starfield:%d\r\n"
                                     "AspectRatio:%d\r\n"
                                     "ResolutionSetting:%d\r\n",
                                     s.resolutionWidth, s.resolutionHeight, s.antialiasing, s.fullscreen,
                                     s.starfield, s.aspectRatio, s.resolutionSetting);
    return std::string(buffer, static_cast<std::size_t>(length));
}

GraphicsSettings parseGraphicsSettings(std::string_view text)
{
    // Seven matches, each from where the last stopped; a line that does not
    // match leaves its fields at the built-in defaults.
    GraphicsSettings s;
    PatternReader reader(text);
    reader.match("[GRAPHICS]\r\n", {});
    reader.match("Resolution:%ix%i\r\n", {&s.resolutionWidth, &s.resolutionHeight});
    reader.match("Antialiasing:%i\r\n", {&s.antialiasing});
    reader.match("Fullscreen:%i\r\n", {&s.fullscreen});
    reader.match("Starfield:%i\r\n", {&s.starfield});
    reader.match("AspectRatio:%i\r\n", {&s.aspectRatio});
    reader.match("ResolutionSetting:%i\r\n", {&s.resolutionSetting});
    return s;
}

namespace {

// loadGraphicsSettings without its guard against running out of memory.
GraphicsSettings loadOrCreate()
{
    // The environment is read once per call.
    const auto folder = platform::locateUserFolder();
    const auto path = pathOf(folder.path, settingsFileName);
    std::string text;
    switch (readTextFile(path, settingsFileLimit, text)) {
    case platform::FileRead::Whole:
    case platform::FileRead::Cut:
        return parseGraphicsSettings(text);
    case platform::FileRead::Unreadable:
        // Never overwrite what we could not read: it may hold the player's choices.
        return GraphicsSettings{};
    case platform::FileRead::Missing:
        break;
    }

    // First run: values from the primary monitor's aspect ratio (the
    // desktop's, with one monitor), written at once.
    const platform::DesktopRect monitor = platform::primaryMonitor();
    const GraphicsSettings settings = firstRunSettings(monitor.width, monitor.height);
    platform::createUserFolder(folder);
    if (!path.empty())
        platform::replaceFileContent(path, formatGraphicsSettings(settings));
    return settings;
}

} // namespace

GraphicsSettings loadGraphicsSettings() noexcept
{
    try {
        return loadOrCreate();
    } catch (const std::exception&) {
        // Only building a path or a text can throw (no memory): the built-in
        // defaults, as for any file that cannot be read.
        return GraphicsSettings{};
    }
}

void saveGraphicsSettings(const GraphicsSettings& settings) noexcept
{
    try {
        const auto path = pathOf(platform::locateUserFolder().path, settingsFileName);
        if (!path.empty())
            platform::replaceFileContent(path, formatGraphicsSettings(settings));
    } catch (const std::exception&) {
        // No memory for the path or the text: nothing is written.
    }
}

} // namespace settings
