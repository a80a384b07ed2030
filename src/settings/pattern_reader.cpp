// Positional pattern matching, the one reader of every settings text.
#include "settings/pattern_reader.h"

#include <limits>

namespace settings {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The value of digit `c` in `base`, or -1 when it is not one.
int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

int PatternReader::match(std::string_view pattern, std::initializer_list<std::int32_t*> targets)
{
    auto target = targets.begin();
    int stored = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        const char expected = pattern[p];
        // A blank in the pattern skips any run of blanks in the input.
        if (isBlank(expected)) {
            skipBlanks();
            continue;
        }
        // "%i": an integer stored into the next target.
        if (expected == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'i') {
            ++p;
            std::int32_t value = 0;
            const Number number = readInteger(value);
            if (number == Number::Missing)
                return stored;
            if (target != targets.end()) {
                if (number == Number::Stored) {
                    **target = value;
                    ++stored;
                }
                ++target;
            }
            continue;
        }
        // An ordinary character must match; a difference stays unread.
        if (atEnd() || text[position] != expected)
            return stored;
        ++position;
    }
    return stored;
}

void PatternReader::skipLine()
{
    while (!atEnd() && text[position] != '\n')
        ++position;
    if (!atEnd())
        ++position;
}

void PatternReader::skipBlanks()
{
    while (!atEnd() && isBlank(text[position]))
        ++position;
}

PatternReader::Number PatternReader::readInteger(std::int32_t& value)
{
    skipBlanks();
    std::size_t cursor = position;

    // Optional sign.
    bool negative = false;
    if (cursor < text.size() && (text[cursor] == '+' || text[cursor] == '-')) {
        negative = text[cursor] == '-';
        ++cursor;
    }

    // Base from the prefix: "0x"/"0X" hexadecimal, a leading "0" octal.
    int base = 10;
    if (cursor < text.size() && text[cursor] == '0') {
        base = 8;
        const bool hexPrefix =
            cursor + 1 < text.size() && (text[cursor + 1] == 'x' || text[cursor + 1] == 'X');
        // "0x" counts as a prefix only when a hexadecimal digit follows;
        // otherwise the number is the lone 0 and the "x" stays unread.
        if (hexPrefix && cursor + 2 < text.size() && digitValue(text[cursor + 2], 16) >= 0) {
            base = 16;
            cursor += 2;
        }
    }

    // Digits, accumulated with a bound so that no value can overflow.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    bool outOfRange = false;
    const std::size_t firstDigit = cursor;
    for (int digit; cursor < text.size() && (digit = digitValue(text[cursor], base)) >= 0; ++cursor) {
        if (!outOfRange)
            magnitude = magnitude * base + digit;
        outOfRange = outOfRange || magnitude > limit;
    }
    if (cursor == firstDigit)
        return Number::Missing;

    position = cursor;
    if (outOfRange || (!negative && magnitude == limit))
        return Number::OutOfRange;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return Number::Stored;
}

int scanPattern(std::string_view text, std::string_view pattern, std::initializer_list<std::int32_t*> targets)
{
    PatternReader reader(text);
    return reader.match(pattern, targets);
}

} // namespace settings
