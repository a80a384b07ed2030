// Holds files open for writing as another program on a player's machine
// does (an editor that keeps the document it opened, a sync tool, a script
// that writes to a file), for the Wine window tests:
//
//   quorvel_file_holder.exe RELEASE SHARING FILE [SHARING FILE]...
//
// opens each FILE, which must exist, for reading and writing, letting
// others do what its SHARING says ("r": read; "rw": read and write; "rwd":
// read, write, and delete or rename over it); prints "holding" on standard
// output once it holds them all, and holds them until a file RELEASE exists;
// then closes them, prints "released" and exits with 0. Exits with 1 when a
// file cannot be opened, with 2 on a wrong command line, and with 3 when no
// RELEASE comes within five minutes.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <vector>

namespace {

// How long the holder waits for RELEASE, and how often it looks.
constexpr DWORD longestHold = 5 * 60 * 1000;
constexpr DWORD lookInterval = 10;

// The share mode a SHARING argument names; nothing for any other text.
std::optional<DWORD> shareMode(const wchar_t* sharing)
{
    if (std::wcscmp(sharing, L"r") == 0)
        return FILE_SHARE_READ;
    if (std::wcscmp(sharing, L"rw") == 0)
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (std::wcscmp(sharing, L"rwd") == 0)
        return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return std::nullopt;
}

// Closes every handle held.
void closeAll(const std::vector<HANDLE>& handles)
{
    for (const HANDLE handle : handles)
        CloseHandle(handle);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4 || argc % 2 != 0) {
        std::fputs("usage: quorvel_file_holder.exe RELEASE SHARING FILE [SHARING FILE]...\n", stderr);
        return 2;
    }

    // Every file opened for reading and writing with its sharing.
    std::vector<HANDLE> held;
    for (int i = 2; i < argc; i += 2) {
        const std::optional<DWORD> share = shareMode(argv[i]);
        if (!share) {
            std::fprintf(stderr, "unknown sharing \"%ls\" (r, rw or rwd)\n", argv[i]);
            closeAll(held);
            return 2;
        }
        const HANDLE handle = CreateFileW(argv[i + 1], GENERIC_READ | GENERIC_WRITE, *share, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "cannot open %ls (error %lu)\n", argv[i + 1], GetLastError());
            closeAll(held);
            return 1;
        }
        held.push_back(handle);
    }
    std::puts("holding");
    std::fflush(stdout);

    // Held until RELEASE appears.
    const ULONGLONG start = GetTickCount64();
    while (GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount64() - start > longestHold) {
            std::fputs("no release came\n", stderr);
            closeAll(held);
            return 3;
        }
        Sleep(lookInterval);
    }
    closeAll(held);
    std::puts("released");
    std::fflush(stdout);
    return 0;
}
