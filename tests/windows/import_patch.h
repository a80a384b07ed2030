// Redirects one function that this test program imports from a system DLL
// (kernel32's FlushFileBuffers, say) to a function of the test's own, for
// the life of an object: the entry of the program's import table that every
// call of the program's own code goes through is rewritten, and put back
// afterwards. The program's code is linked statically, so the calls of the
// code under test are redirected with it; the DLLs' own calls are not.
#pragma once

#include <windows.h>

namespace windowstest {

/// One redirected import, redirected while the object lives.
class ImportPatch {
public:
    /// Redirects the import `function` of `dll` ("kernel32.dll", any case) to
    /// `replacement`. original() is null when the program imports no such
    /// function, and nothing is changed then.
    ImportPatch(const char* dll, const char* function, void* replacement);
    /// Puts the import back.
    ~ImportPatch();

    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    /// The function the import led to before, to pass calls on to; null when
    /// the import was not found.
    void* original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

} // namespace windowstest
