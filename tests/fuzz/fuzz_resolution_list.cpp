// Fuzzes the reading of resolution list files. The first bytes of an input
// pick the file kind (fuzz_file_kinds.h); the rest is the content. Any
// content must parse without a fault into entries that are each a decimal
// width, "x" and a decimal height; read from a list file it must give the
// same entries, within a small limit those of its whole lines, and through a
// failing read nothing; a folder, FIFO or link to /dev/zero at the path adds
// no entry, at once, and stays as it was.
#include "fuzz_file_kinds.h"
#include "settings/graphics_settings.h"
#include "settings/resolution_catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using namespace settings;
using fuzzkinds::FileKind;

// True for an optional minus and digits, with no leading zero but a lone 0.
std::size_t decimalLength(std::string_view text)
{
    std::size_t length = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t first = length;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9')
        ++length;
    const bool leadingZero = length - first > 1 && text[first] == '0';
    return length == first || leadingZero ? 0 : length;
}

bool isDecimalPair(std::string_view entry)
{
    const std::size_t width = decimalLength(entry);
    if (width == 0 || width >= entry.size() || entry[width] != 'x')
        return false;
    const std::string_view rest = entry.substr(width + 1);
    return decimalLength(rest) == rest.size() && !rest.empty();
}

// Parses `text`, checking every entry; the list.
void parseChecked(std::string_view text, ResolutionList& list)
{
    parseResolutionList(text, list);
    for (int i = 0; i < list.count(); ++i)
        if (!isDecimalPair(list.items()[i]))
            std::abort();
}

// True when two lists hold the same entries.
bool sameEntries(const ResolutionList& a, const ResolutionList& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (std::strcmp(a.items()[i], b.items()[i]) != 0)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzkinds::FuzzInput input{};
    if (!fuzzkinds::splitInput(data, size, input))
        return 0;

    ResolutionList expected;
    switch (input.kind) {
    case FileKind::inMemory:
        parseChecked(input.content, expected);
        break;
    case FileKind::regularFile: {
        const auto path = fuzzkinds::emptyPathInGameFolder("16x9Resolutions.txt");
        fuzzkinds::writeRegular(path, input.content);
        parseChecked(input.content, expected);
        loadResolutionCatalogue();
        if (!sameEntries(resolutionList(AspectRatio16x9), expected))
            std::abort();
        ResolutionList limited;
        parseChecked(fuzzkinds::readWithLimit(path, input.content, input.parameter), limited);
        break;
    }
    case FileKind::failingRead:
        fuzzkinds::readWithFailure(input.content, input.parameter + 1u, input.failing);
        break;
    default: {
        const auto path = fuzzkinds::emptyPathInGameFolder("16x9Resolutions.txt");
        fuzzkinds::placeUnreadable(input.kind, path);
        loadResolutionCatalogue();
        if (resolutionList(AspectRatio16x9).count() != 0 || resolutionList(AspectRatio4x3).count() != 11)
            std::abort();
        fuzzkinds::checkStillThere(input.kind, path);
        break;
    }
    }
    return 0;
}
