// Rewriting an entry of the program's import address table: the import
// descriptors of the program's PE image name each DLL, and for each of them
// the names of the functions (the lookup table) run parallel to the slots
// the loader filled in (the address table).
#include "import_patch.h"

#include <cstring>

namespace windowstest {

namespace {

// The place `offset` bytes into the image that starts at `base`.
template <typename T>
T* at(HMODULE base, DWORD offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(base) + offset);
}

// The address-table slot of `function` imported from `dll`; null when none.
void** importSlot(const char* dll, const char* function)
{
    const HMODULE base = GetModuleHandleW(nullptr);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = at<const IMAGE_NT_HEADERS>(base, static_cast<DWORD>(dos->e_lfanew));
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* descriptor = at<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); descriptor->Name != 0;
         ++descriptor) {
        if (_stricmp(at<const char>(base, descriptor->Name), dll) != 0 || descriptor->OriginalFirstThunk == 0)
            continue;
        auto* name = at<IMAGE_THUNK_DATA>(base, descriptor->OriginalFirstThunk);
        auto* slot = at<IMAGE_THUNK_DATA>(base, descriptor->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName =
                at<const IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(name->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slot->u1.Function);
        }
    }
    return nullptr;
}

// Writes `value` into the slot, which the loader may have made read-only.
void writeSlot(void** slot, void* value)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace

ImportPatch::ImportPatch(const char* dll, const char* function, void* replacement)
    : slot_(importSlot(dll, function))
{
    if (slot_ == nullptr)
        return;
    original_ = *slot_;
    writeSlot(slot_, replacement);
}

ImportPatch::~ImportPatch()
{
    if (slot_ != nullptr)
        writeSlot(slot_, original_);
}

} // namespace windowstest
