// The resolutions the settings dialog offers: four program-wide lists, one per
// aspect ratio, read from list files in the per-user folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace settings {

/// One aspect ratio's resolutions, in file order. Each entry is a separate
/// NUL-terminated heap string, "width" "x" "height", owned by the list; the
/// entry pointers form one contiguous array, as a combo box wants them.
class ResolutionList {
public:
    /// Appends the entry rebuilt from the two numbers ("1280x720").
    void add(std::int32_t width, std::int32_t height);

    /// Frees every entry.
    void clear();

    /// The contiguous array of entry pointers; valid until the next add or clear.
    const char* const* items() const { return pointers.data(); }

    /// The number of entries.
    int count() const { return static_cast<int>(pointers.size()); }

private:
    std::vector<std::unique_ptr<char[]>> texts;
    std::vector<const char*> pointers;
};

/// Reads the four list files into the program-wide lists, emptying them first.
/// A list file that does not exist is created with its default content first.
/// Anything else at a list file's path that cannot be read (a folder, a FIFO,
/// a device, a read error) adds nothing and is left as it is; of a larger
/// file only the first listFileLimit bytes (settings_files.h) are read.
/// Never blocks, never throws.
void loadResolutionCatalogue() noexcept;

/// The program-wide list of aspect ratio `index` (an AspectRatioIndex, 0 to 3).
const ResolutionList& resolutionList(int index);

/// Appends to `list` every entry that the list file text `text` holds.
void parseResolutionList(std::string_view text, ResolutionList& list);

} // namespace settings
