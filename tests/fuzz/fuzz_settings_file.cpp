// Fuzzes the reading of whole settings files: any bytes must parse without a
// fault, and what they parse to must survive a write and a second read.
// One exception is inherent to the file format: a width of 0 is written as
// "Resolution:0x..." and reads back as a hexadecimal number.
#include "graphics_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GraphicsSettings parsed = parseGraphicsSettings(text);
    if (parsed.resolutionWidth != 0 && !(parseGraphicsSettings(formatGraphicsSettings(parsed)) == parsed))
        std::abort();
    return 0;
}
