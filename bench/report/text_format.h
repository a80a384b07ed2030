// printf into a std::string, for the reporter's tables.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace bench::report {

/// The text std::printf would print for `pattern` and its arguments.
__attribute__((format(printf, 1, 2))) inline std::string format(const char* pattern, ...)
{
    // Measured with one copy of the arguments, written with the other.
    std::va_list arguments;
    va_start(arguments, pattern);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

} // namespace bench::report
