// The resolution catalogue: four list files, their defaults and the
// program-wide lists the settings dialog shows.
#include "settings/resolution_catalogue.h"

#include "platform/file_replace.h"
#include "platform/user_folder.h"
#include "settings/graphics_settings.h"
#include "settings/pattern_reader.h"
#include "settings/settings_files.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace settings {

namespace {

// One list file: its name, the list it feeds and its default content.
struct ListFile {
    const char* fileName;
    AspectRatioIndex list;
    const char* defaultContent;
};

// Handled in this order, which is not the AspectRatioIndex order. Default
// files end their last line without a line end.
constexpr std::array<ListFile, 4> listFiles{{
    {"4x3Resolutions.txt", AspectRatio4x3,
     "640x480\r\n800x600\r\n1024x768\r\n1152x864\r\n1280x960\r\n1400x1050\r\n"
     "1600x1200\r\n2048x1536\r\n3200x2400\r\n4000x3000\r\n6400x4800"},
    {"5x4Resolutions.txt", AspectRatio5x4, "320x256\r\n640x512\r\n1280x1024\r\n2560x2048"},
    {"16x9Resolutions.txt", AspectRatio16x9,
     "852x480\r\n1280x720\r\n1365x768\r\n1600x900\r\n1920x1080\r\n2560x1440\r\n"
     "3840x2160\r\n7860x4320"},
    {"16x10Resolutions.txt", AspectRatio16x10,
     "1440x900\r\n1680x1050\r\n1920x1200\r\n2560x1600\r\n3840x2400\r\n7680x4800"},
}};

// The four program-wide lists, by AspectRatioIndex.
std::array<ResolutionList, 4>& catalogue()
{
    static std::array<ResolutionList, 4> lists;
    return lists;
}

} // namespace

void ResolutionList::add(std::int32_t width, std::int32_t height)
{
    // The entry is rebuilt from the numbers, not copied from the file.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%dx%d", width, height);
    auto entry = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    std::memcpy(entry.get(), text, static_cast<std::size_t>(length) + 1);
    pointers.push_back(entry.get());
    texts.push_back(std::move(entry));
}

void ResolutionList::clear()
{
    pointers.clear();
    texts.clear();
}

void parseResolutionList(std::string_view text, ResolutionList& list)
{
    PatternReader reader(text);
    for (;;) {
        // Blanks and line ends between entries, then stop at the end.
        reader.match(" ", {});
        if (reader.atEnd())
            return;
        // An entry needs both numbers. A line that is not two integers joined
        // by "x" adds nothing and is skipped, so that one bad line does not
        // hide the entries after it; skipping consumes at least the line's
        // first character, so the loop always ends.
        std::int32_t width = 0, height = 0;
        if (reader.match("%ix%i", {&width, &height}) == 2)
            list.add(width, height);
        else
            reader.skipLine();
    }
}

void loadResolutionCatalogue() noexcept
{
    // Empty first: every opening of the dialog reads the files afresh.
    for (ResolutionList& list : catalogue())
        list.clear();

    try {
        // The environment is read once for all four files.
        const auto folder = platform::locateUserFolder().path;
        for (const ListFile& file : listFiles) {
            const auto path = pathOf(folder, file.fileName);
            std::string text;
            auto found = readTextFile(path, listFileLimit, text);
            // Only a file that does not exist is created with its defaults.
            if (found == platform::FileRead::Missing && !path.empty()
                && platform::replaceFileContent(path, file.defaultContent))
                found = readTextFile(path, listFileLimit, text);
            if (found == platform::FileRead::Whole || found == platform::FileRead::Cut)
                parseResolutionList(text, catalogue()[file.list]);
        }
    } catch (const std::exception&) {
        // No memory for a path or an entry: the lists keep what was added.
    }
}

const ResolutionList& resolutionList(int index) { return catalogue().at(static_cast<std::size_t>(index)); }

} // namespace settings
