// Pointing APPDATA at a temporary folder, and back.
#include "temporary_app_data.h"

#include <cstdlib>

namespace testsupport {

// Redirects APPDATA for the object's lifetime, keeping the earlier value for the destructor.
TemporaryAppData::TemporaryAppData(GameFolder game, const std::string& prefix) : folder_(prefix)
{
    if (game == GameFolder::created)
        std::filesystem::create_directory(gameFolder());
    // Read before setenv replaces it; saved_ stays empty when APPDATA was unset, which tells the
    // destructor to remove it.
    if (const char* old = std::getenv("APPDATA"))
        saved_ = old;
    setenv("APPDATA", base().c_str(), 1);
}

TemporaryAppData::~TemporaryAppData()
{
    if (saved_)
        setenv("APPDATA", saved_->c_str(), 1);
    else
        unsetenv("APPDATA");
}

} // namespace testsupport
