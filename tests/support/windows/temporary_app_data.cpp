// TemporaryAppData for Windows: APPDATA is set with _wputenv_s, which
// changes the C runtime's copy of the environment and the process's own
// (what GetEnvironmentVariableW and started programs see) together.
#include "temporary_app_data.h"

#include "windows_text.h"

#include <windows.h>

#include <cstdlib>

namespace testsupport {

TemporaryAppData::TemporaryAppData(GameFolder game, const std::string& prefix) : folder_(prefix)
{
    if (game == GameFolder::created)
        std::filesystem::create_directory(gameFolder());
    if (auto old = environmentVariable(L"APPDATA"))
        saved_ = toUtf8(*old);
    setEnvironmentVariable(L"APPDATA", base().wstring());
}

TemporaryAppData::~TemporaryAppData()
{
    if (saved_)
        setEnvironmentVariable(L"APPDATA", fromUtf8(*saved_));
    else
        unsetEnvironmentVariable(L"APPDATA");
}

} // namespace testsupport
