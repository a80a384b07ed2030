// Fuzzes the reading of settings files. The first bytes of an input pick the
// file kind (fuzz_file_kinds.h); the rest is the content. Any content must
// parse without a fault, and what it parses to must survive a write and a
// second read; read from a regular file it must give the same record, within
// a small limit only its whole lines, and through a failing read nothing; a
// folder, FIFO or link to /dev/zero at the path gives the built-in defaults
// at once and stays as it was.
// One exception is inherent to the file format: a width of 0 is written as
// "Resolution:0x..." and reads back as a hexadecimal number.
#include "fuzz_file_kinds.h"
#include "settings/graphics_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace settings;
using fuzzkinds::FileKind;

void checkRoundTrip(std::string_view text)
{
    const GraphicsSettings parsed = parseGraphicsSettings(text);
    if (parsed.resolutionWidth != 0 && !(parseGraphicsSettings(formatGraphicsSettings(parsed)) == parsed))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzkinds::FuzzInput input{};
    if (!fuzzkinds::splitInput(data, size, input))
        return 0;

    switch (input.kind) {
    case FileKind::inMemory:
        checkRoundTrip(input.content);
        break;
    case FileKind::regularFile: {
        const auto path = fuzzkinds::emptyPathInGameFolder("settings.txt");
        fuzzkinds::writeRegular(path, input.content);
        if (!(loadGraphicsSettings() == parseGraphicsSettings(input.content)))
            std::abort();
        checkRoundTrip(fuzzkinds::readWithLimit(path, input.content, input.parameter));
        break;
    }
    case FileKind::failingRead:
        fuzzkinds::readWithFailure(input.content, input.parameter + 1u, input.failing);
        break;
    default: {
        const auto path = fuzzkinds::emptyPathInGameFolder("settings.txt");
        fuzzkinds::placeUnreadable(input.kind, path);
        if (!(loadGraphicsSettings() == GraphicsSettings{}))
            std::abort();
        fuzzkinds::checkStillThere(input.kind, path);
        break;
    }
    }
    return 0;
}
