// Fuzzes the reading of resolution list files: any bytes must parse without a
// fault, and every entry must be a decimal width, "x" and a decimal height.
#include "resolution_catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ResolutionList list;
    parseResolutionList(text, list);
    for (int i = 0; i < list.count(); ++i)
        if (!isDecimalPair(list.items()[i]))
            std::abort();
    return 0;
}
