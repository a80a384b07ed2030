// Stand-in for GameEngine.exe and unins000.exe in the Windows tests, built
// for Windows as a GUI program (no console of its own, like the real ones).
//
// When started, it writes "<its file name>.record" into its working
// directory, in UTF-8, one "key=value" line each:
//   program      its own file name (GetModuleFileNameW)
//   commandline  its command line exactly as the system gives it (GetCommandLineW)
//   cwd          its working directory
//   appdata      its APPDATA, or "(unset)"
//   probe        when QUORVEL_PROBE_HANDLE names a handle value (hexadecimal)
//                and QUORVEL_PROBE_FILE a file: "inherited" when that value
//                is a handle of this process to that very file, "absent"
//                otherwise; "(none)" without the two variables.
// The record is written under a temporary name and renamed, so a reader
// never sees half of it.
#include "windows_text.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

using testsupport::environmentVariable;
using testsupport::toUtf8;

// The file identity (volume and index) behind an open handle.
bool identity(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info)
{
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info);
}

// Whether the handle value the parent names is, in this process, a handle
// to the parent's probe file.
std::string probeHandle()
{
    const auto value = environmentVariable(L"QUORVEL_PROBE_HANDLE");
    const auto file = environmentVariable(L"QUORVEL_PROBE_FILE");
    if (!value || !file)
        return "(none)";
    const HANDLE named =
        reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(std::wcstoull(value->c_str(), nullptr, 16)));

    // The probe file opened afresh gives the identity to compare with.
    const HANDLE own = CreateFileW(file->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (own == INVALID_HANDLE_VALUE)
        return "probe file missing";
    BY_HANDLE_FILE_INFORMATION expected{}, seen{};
    const bool known = identity(own, expected);
    CloseHandle(own);
    if (!known)
        return "probe file unreadable";

    DWORD flags = 0;
    if (!GetHandleInformation(named, &flags) || !identity(named, seen))
        return "absent";
    const bool same = seen.dwVolumeSerialNumber == expected.dwVolumeSerialNumber
                      && seen.nFileIndexHigh == expected.nFileIndexHigh
                      && seen.nFileIndexLow == expected.nFileIndexLow;
    return same ? "inherited" : "absent";
}

// The file name of this program, without its folder.
std::wstring ownFileName()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring whole(path, length);
    const auto slash = whole.find_last_of(L"\\/");
    return slash == std::wstring::npos ? whole : whole.substr(slash + 1);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Everything is gathered before the record's own file is opened.
    const std::wstring name = ownFileName();
    wchar_t cwd[MAX_PATH];
    const DWORD cwdLength = GetCurrentDirectoryW(MAX_PATH, cwd);
    const auto appdata = environmentVariable(L"APPDATA");

    const std::string text = "program=" + toUtf8(name) + "\n" + "commandline=" + toUtf8(GetCommandLineW())
                             + "\n" + "cwd=" + toUtf8(std::wstring(cwd, cwdLength)) + "\n"
                             + "appdata=" + (appdata ? toUtf8(*appdata) : "(unset)") + "\n"
                             + "probe=" + probeHandle() + "\n";

    // Written whole under a temporary name, then renamed into place.
    const std::wstring record = name + L".record";
    const std::wstring temporary = record + L".tmp";
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(temporary.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
