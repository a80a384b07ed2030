// Stand-in for the game program and the uninstaller in launcher tests.
//
// Copied into a test's working directory as GameEngine.exe or unins000.exe.
// When started, it writes "<its file name>.record" into its working
// directory: its argument count, its first argument, its working directory,
// its open descriptors and its APPDATA, one "key=value" line each. The record
// is written under a temporary name and renamed, so a reader never sees half.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <dirent.h>

namespace {

// The numbers of this process's open descriptors, ascending, space-separated.
std::string openDescriptors()
{
    std::string list;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return "unknown";
    const int own = dirfd(folder);
    int numbers[1024];
    int count = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != own && count < 1024)
            numbers[count++] = fd;
    }
    closedir(folder);
    // Insertion sort: the list is short.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && numbers[j - 1] > numbers[j]; --j)
            std::swap(numbers[j - 1], numbers[j]);
    for (int i = 0; i < count; ++i)
        list += (i == 0 ? "" : " ") + std::to_string(numbers[i]);
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Listed first, before the record's own file is open.
    const std::string descriptors = openDescriptors();

    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const char* appdata = std::getenv("APPDATA");

    const std::string record = self.filename().string() + ".record";
    {
        std::ofstream out(record + ".tmp");
        out << "argc=" << argc << "\n"
            << "argv0=" << (argc > 0 && argv[0] != nullptr ? argv[0] : "(null)") << "\n"
            << "cwd=" << cwd.string() << "\n"
            << "fds=" << descriptors << "\n"
            << "appdata=" << (appdata != nullptr ? appdata : "(unset)") << "\n";
    }
    std::filesystem::rename(record + ".tmp", record, error);
    return 0;
}
