// Starts a Windows program with a chosen APPDATA and hands back its exit code.
//
//   quorvel_wine_runner.exe APPDATA PROGRAM
//
// Under Wine the APPDATA of the Linux environment never reaches a Windows
// program (Wine sets its own), so the Wine window tests start the launcher
// through this runner: it sets APPDATA in its own environment, starts
// PROGRAM (a path, relative to the working directory or absolute) with that
// environment and working directory, waits for it to end and exits with its
// exit code. Failures to start exit with 255 and a message on standard error.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fputs("usage: quorvel_wine_runner.exe APPDATA PROGRAM\n", stderr);
        return 255;
    }

    // The environment the program inherits.
    if (!SetEnvironmentVariableW(L"APPDATA", argv[1])) {
        std::fprintf(stderr, "cannot set APPDATA (error %lu)\n", GetLastError());
        return 255;
    }

    // The program's own name, quoted, as its command line; nothing inherited.
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
        return 255;
    }
    CloseHandle(process.hThread);

    // Its exit code is ours.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 255;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
