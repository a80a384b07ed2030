// Starting a program on Windows (platform::startProgram), run under Wine.
//
// A stand-in program records how it was started. It is taken from the
// working directory only; it runs in the launcher's working directory with
// the launcher's environment, gets no handle of the launcher and an empty
// command line; a program that is not there starts nothing and gives false.
//
// Wine hands a program started with an empty command line the quoted
// application name instead ("\".\\GameEngine.exe\""), where Windows hands it
// the empty text; the expectation follows the system the test runs on.
#include "platform/program_start.h"

#include "files.h"
#include "polling.h"
#include "standin_record.h"
#include "temporary_app_data.h"
#include "temporary_folder.h"
#include "windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::toUtf8;

constexpr auto recordTimeout = 20s;

// The stand-in program, built next to this test program.
fs::path standInProgram()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, length)).parent_path() / L"quorvel_windows_standin.exe";
}

// The command line a program started with an empty one sees here.
std::string emptyCommandLineSeenBy(const std::string& applicationName)
{
    return testsupport::runningUnderWine() ? "\"" + applicationName + "\"" : "";
}

// True when a process with this executable name runs now.
bool processRuns(const std::wstring& exeName)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szExeFile, exeName.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}

// A working directory of the test's own holding copies of the stand-in.
class StartProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(work.path());
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::current_path(previous, ignored);
        testsupport::unsetEnvironmentVariable(L"QUORVEL_PROBE_HANDLE");
        testsupport::unsetEnvironmentVariable(L"QUORVEL_PROBE_FILE");
    }

    /// Copies the stand-in into `folder` under `name`.
    static void placeStandIn(const fs::path& folder, const std::wstring& name)
    {
        fs::copy_file(standInProgram(), folder / name, fs::copy_options::overwrite_existing);
    }

    /// The record a stand-in called `name` wrote into the working directory,
    /// once it is there; empty when none came in time. The stand-in's own
    /// rename holds the file for a moment without sharing it, so the record
    /// counts as there once it opens and holds its last line.
    std::map<std::string, std::string> waitForRecord(const std::wstring& name)
    {
        const fs::path file = work.path() / (name + L".record");
        std::optional<std::string> text;
        const bool complete = testsupport::waitUntil(
            [&] {
                text = testsupport::readBytes(file);
                return text && text->find("\nprobe=") != std::string::npos;
            },
            recordTimeout);
        if (!complete)
            return {};
        return testsupport::parseRecord(*text);
    }

    bool hasRecord(const std::wstring& name) const { return fs::exists(work.path() / (name + L".record")); }

    testsupport::TemporaryFolder work{"quorvel-start-"};
    fs::path previous;
};

TEST_F(StartProgram, StartsTheProgramOfTheWorkingDirectoryInItWithTheLaunchersEnvironment)
{
    testsupport::TemporaryAppData appData;
    placeStandIn(work.path(), L"GameEngine.exe");

    ASSERT_TRUE(platform::startProgram("GameEngine.exe"));

    auto record = waitForRecord(L"GameEngine.exe");
    ASSERT_FALSE(record.empty()) << "the stand-in left no record";
    EXPECT_EQ(record["program"], "GameEngine.exe");
    EXPECT_EQ(record["commandline"], emptyCommandLineSeenBy(".\\GameEngine.exe"));
    EXPECT_TRUE(fs::equivalent(testsupport::fromUtf8(record["cwd"]), work.path())) << record["cwd"];
    EXPECT_TRUE(fs::equivalent(testsupport::fromUtf8(record["appdata"]), appData.base()))
        << record["appdata"];
}

TEST_F(StartProgram, NoHandleOfTheLauncherReachesTheProgram)
{
    // An inheritable handle to a probe file; the stand-ins learn its value
    // and the file from the environment.
    const fs::path probe = work.path() / L"probe.txt";
    testsupport::writeBytes(probe, "probe");
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_READ, FILE_SHARE_READ, &inheritable,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    wchar_t value[32];
    std::swprintf(value, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(handle)));
    testsupport::setEnvironmentVariable(L"QUORVEL_PROBE_HANDLE", value);
    testsupport::setEnvironmentVariable(L"QUORVEL_PROBE_FILE", probe.wstring());

    // The probe sees the handle when a program is started with inheritance.
    placeStandIn(work.path(), L"Inheriting.exe");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    wchar_t commandLine[] = L"Inheriting.exe";
    ASSERT_TRUE(CreateProcessW(L".\\Inheriting.exe", commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(waitForRecord(L"Inheriting.exe")["probe"], "inherited") << "the probe cannot see handles";

    // The launcher's start passes none.
    placeStandIn(work.path(), L"GameEngine.exe");
    ASSERT_TRUE(platform::startProgram("GameEngine.exe"));
    EXPECT_EQ(waitForRecord(L"GameEngine.exe")["probe"], "absent");
    CloseHandle(handle);
}

TEST_F(StartProgram, ProgramMissingFromTheWorkingDirectoryStartsNothing)
{
    // A program of that name on the PATH must not be found instead.
    testsupport::TemporaryFolder pathFolder{"quorvel-path-"};
    placeStandIn(pathFolder.path(), L"unins000.exe");
    const std::wstring oldPath = testsupport::environmentVariable(L"PATH").value_or(L"");
    testsupport::setEnvironmentVariable(L"PATH", pathFolder.path().wstring() + L";" + oldPath);

    // Missing altogether, and a folder where the program would be.
    const bool missingStarted = platform::startProgram("unins000.exe");
    const bool decoyRunsAfterMissing = processRuns(L"unins000.exe");
    fs::create_directory(work.path() / L"GameEngine.exe");
    const bool folderStarted = platform::startProgram("GameEngine.exe");
    testsupport::setEnvironmentVariable(L"PATH", oldPath);

    EXPECT_FALSE(missingStarted);
    EXPECT_FALSE(decoyRunsAfterMissing) << "the program on the PATH was started";
    EXPECT_FALSE(folderStarted);

    // A program started afterwards records; the decoy never did.
    placeStandIn(work.path(), L"Later.exe");
    ASSERT_TRUE(platform::startProgram("Later.exe"));
    ASSERT_FALSE(waitForRecord(L"Later.exe").empty());
    EXPECT_FALSE(hasRecord(L"unins000.exe"));
}

} // namespace
