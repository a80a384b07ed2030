// Per-user files for the window tests.
#include "user_files.h"

#include <fstream>
#include <iterator>

namespace dialogtest {

// The settings store a position in these lists counted from 0, so the order of lines matters:
// 1280x720 is position 1 of the 16x9 list.
const std::array<ListFile, 4> defaultListFiles{{
    {"4x3Resolutions.txt",
     "640x480\r\n800x600\r\n1024x768\r\n1152x864\r\n1280x960\r\n1400x1050\r\n1600x1200\r\n"
     "2048x1536\r\n3200x2400\r\n4000x3000\r\n6400x4800"},
    {"5x4Resolutions.txt", "320x256\r\n640x512\r\n1280x1024\r\n2560x2048"},
    {"16x9Resolutions.txt",
     "852x480\r\n1280x720\r\n1365x768\r\n1600x900\r\n1920x1080\r\n2560x1440\r\n3840x2160\r\n7860x4320"},
    {"16x10Resolutions.txt", "1440x900\r\n1680x1050\r\n1920x1200\r\n2560x1600\r\n3840x2400\r\n7680x4800"},
}};

std::optional<std::string> readBytes(const std::filesystem::path& file)
{
    // Binary mode keeps CR LF as it is on every platform, so comparisons see the real line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Stream buffer iterators copy whitespace and line ends too, which formatted reading would
    // skip. An empty file gives an empty string, unlike one that cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // Opening replaces the old content, and the temporary stream closes at the end of the
    // statement, so the bytes are handed over before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

namespace {

std::string settingsLines(const GraphicsSettings& s, const char* lineEnd)
{
    // The line end follows the last line as well, unlike in the list files.
    const auto line = [lineEnd](const std::string& text) { return text + lineEnd; };
    return line("[GRAPHICS]")
           + line("Resolution:" + std::to_string(s.resolutionWidth) + "x"
                  + std::to_string(s.resolutionHeight))
           + line("Antialiasing:" + std::to_string(s.antialiasing))
           + line("Fullscreen:" + std::to_string(s.fullscreen))
           + line("Starfield:" + std::to_string(s.starfield))
           + line("AspectRatio:" + std::to_string(s.aspectRatio))
           + line("ResolutionSetting:" + std::to_string(s.resolutionSetting));
}

} // namespace

std::string settingsText(const GraphicsSettings& settings) { return settingsLines(settings, "\r\n"); }

std::string settingsTextWithLf(const GraphicsSettings& settings) { return settingsLines(settings, "\n"); }

} // namespace dialogtest
