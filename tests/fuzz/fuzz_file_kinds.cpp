// File kinds for the fuzz targets: making them and checking their reading.
#include "fuzz_file_kinds.h"

#include "launcher_facts.h"
#include "platform/file_read.h"
#include "settings/settings_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fuzzkinds {

namespace fs = std::filesystem;

namespace {

// Must equal the number of FileKind enumerators: splitInput casts a remainder by it straight to
// the enum, so a kind added without raising it is not picked as a new last value.
constexpr int kindCount = 6;
constexpr std::size_t headerSize = 3;

// Aborts when a check fails.
void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

bool splitInput(const std::uint8_t* data, std::size_t size, FuzzInput& input)
{
    if (size < headerSize)
        return false;
    // The remainder keeps every byte value usable: 8 gives 2, failingRead. Reordering the
    // enumerators changes what a stored input exercises.
    input.kind = static_cast<FileKind>(data[0] % kindCount);
    input.parameter = data[1];
    input.failing = data[2];
    // A view into the caller's buffer, not a copy, so it is valid only as long as `data`. An input
    // of exactly three bytes has empty content.
    input.content = std::string_view(reinterpret_cast<const char*>(data) + headerSize, size - headerSize);
    return true;
}

namespace {

// An APPDATA of this process's own for the whole run, removed at its end.
class FuzzAppData {
public:
    FuzzAppData()
    {
        std::string pattern = (fs::temp_directory_path() / "quorvel-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name only after
        // this call.
        require(mkdtemp(pattern.data()) != nullptr);
        base_ = pattern;
        setenv("APPDATA", pattern.c_str(), 1);
        std::error_code error;
        fs::create_directory(gameFolder(), error);
        require(!error);
    }
    ~FuzzAppData()
    {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    FuzzAppData(const FuzzAppData&) = delete;
    FuzzAppData& operator=(const FuzzAppData&) = delete;

    fs::path gameFolder() const { return testsupport::gameFolderIn(base_); }

private:
    fs::path base_;
};

} // namespace

fs::path emptyPathInGameFolder(const char* name)
{
    // Built on the first call, so a caller must come through here before it runs code that looks
    // up APPDATA.
    static const FuzzAppData appData;
    const fs::path path = appData.gameFolder() / name;
    std::error_code error;
    // Removes a link itself, not its target, and a missing path is no error. Without this, mkfifo
    // would fail on a leftover entry.
    fs::remove_all(path, error);
    require(!error);
    return path;
}

void placeUnreadable(FileKind kind, const fs::path& path)
{
    std::error_code error;
    switch (kind) {
    case FileKind::folder:
        fs::create_directory(path, error);
        break;
    case FileKind::fifo:
        // mkfifo reports through its return value and leaves `error` clear for the check below the
        // switch.
        require(mkfifo(path.c_str(), 0600) == 0);
        break;
    case FileKind::linkToDevZero:
        fs::create_symlink("/dev/zero", path, error);
        break;
    default:
        std::abort();
    }
    require(!error);
}

void checkStillThere(FileKind kind, const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow the link; status would report the type of /dev/zero instead.
    const fs::file_type type = fs::symlink_status(path, error).type();
    switch (kind) {
    case FileKind::folder:
        require(type == fs::file_type::directory && fs::is_empty(path, error));
        break;
    case FileKind::fifo:
        require(type == fs::file_type::fifo);
        break;
    case FileKind::linkToDevZero:
        require(type == fs::file_type::symlink && fs::read_symlink(path, error) == "/dev/zero");
        break;
    default:
        std::abort();
    }
}

void writeRegular(const fs::path& path, std::string_view content)
{
    std::ofstream file(path, std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    require(file.good());
}

std::string readWithLimit(const fs::path& path, std::string_view content, std::size_t limit)
{
    std::string text;
    const platform::FileRead found = settings::readTextFile(path, limit, text);
    require(found == platform::FileRead::Whole || found == platform::FileRead::Cut);
    // Content exactly as long as the limit must come back whole. With limit 10,
    // "800x600\n1024x768" is cut within its second line, so the stray "10" must not appear.
    if (content.size() <= limit)
        require(text == content);
    else
        require(text == settings::wholeLines(content.substr(0, limit)));
    return text;
}

void readWithFailure(std::string_view content, std::size_t chunk, int failing)
{
    // A source that hands out `chunk` bytes per read and fails read `failing`.
    std::size_t position = 0;
    int reads = 0;
    const auto source = [&](char* buffer, std::size_t size) -> long long {
        // Reads count from 0, so `failing` 0 fails the very first one.
        if (reads++ == failing)
            return -1;
        // At the end this gives 0, which signals the end of the data. `chunk` must be at least 1,
        // also for the division below.
        const std::size_t count = std::min({size, chunk, content.size() - position});
        content.copy(buffer, count, position);
        position += count;
        return static_cast<long long>(count);
    };
    std::string text;
    const platform::FileRead outcome = platform::readBounded(source, settings::settingsFileLimit, text);

    // The reads that reach the end: the full chunks, a short last one, and
    // the one that finds nothing more.
    const int readsToTheEnd = static_cast<int>((content.size() + chunk - 1) / chunk) + 1;
    // Ten bytes in chunks of 4 take reads of 4, 4, 2 and 0: failing 0 to 3 must give Unreadable, 4
    // or more Whole. This relies on readBounded asking for at least `chunk` bytes each time and on
    // the content fitting settingsFileLimit.
    if (failing < readsToTheEnd)
        require(outcome == platform::FileRead::Unreadable && text.empty());
    else
        require(outcome == platform::FileRead::Whole && text == content);
}

} // namespace fuzzkinds
