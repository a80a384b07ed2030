// A self-removing temporary folder, made with mkdtemp.
#include "temporary_folder.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace testsupport {

TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    // mkdtemp fills in the six X's and creates the folder atomically.
    const std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = name.data();
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testsupport
