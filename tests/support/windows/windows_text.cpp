// UTF-8/UTF-16 conversion, environment and Wine helpers for Windows tests.
#include "windows_text.h"

#include <windows.h>

#include <cstdlib>

namespace testsupport {

std::string toUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

std::wstring fromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
    return result;
}

std::optional<std::wstring> environmentVariable(const wchar_t* name)
{
    // The first call gives the size, counting the terminating zero.
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::wstring>(L"");
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length);
    return value;
}

void setEnvironmentVariable(const wchar_t* name, const std::wstring& value)
{
    // _wputenv_s removes the variable for an empty value; the system's copy
    // is then set empty by hand.
    _wputenv_s(name, value.c_str());
    SetEnvironmentVariableW(name, value.c_str());
}

void unsetEnvironmentVariable(const wchar_t* name)
{
    _wputenv_s(name, L"");
    SetEnvironmentVariableW(name, nullptr);
}

bool runningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace testsupport
