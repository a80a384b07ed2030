// Small helpers for Windows tests: UTF-8 and UTF-16 text, the process's
// environment (the C runtime's copy and the system's kept in step), and
// whether Wine runs us.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

/// UTF-16 text as UTF-8.
std::string toUtf8(const std::wstring& text);
/// UTF-8 text as UTF-16.
std::wstring fromUtf8(const std::string& text);

/// A variable of the process's environment (GetEnvironmentVariableW);
/// nothing when it is unset. An empty value is returned as such.
std::optional<std::wstring> environmentVariable(const wchar_t* name);
/// Sets a variable in the C runtime's environment and the process's.
void setEnvironmentVariable(const wchar_t* name, const std::wstring& value);
/// Removes a variable from both.
void unsetEnvironmentVariable(const wchar_t* name);

/// True when the program runs under Wine (ntdll exports wine_get_version).
bool runningUnderWine();

} // namespace testsupport
