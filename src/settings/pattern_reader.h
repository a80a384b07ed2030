// Positional reading of text with scanf-like patterns, for settings.txt, the
// resolution list files and resolution entries ("%ix%i").
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace settings {

/// Reads a text from its start, one pattern match after another; each match
/// starts where the previous one stopped.
///
/// Pattern rules:
/// - an ordinary character must equal the next input character; at the first
///   difference the match ends and that character stays unread;
/// - a blank (space, tab, CR, LF, VT, FF) skips any run of blanks, even none;
/// - "%i" skips blanks, then reads an integer with an optional sign:
///   hexadecimal after "0x"/"0X", octal after a leading "0", decimal otherwise.
///   The value goes into the next target as soon as it is read. When no digit
///   can be read, the match ends. A number outside the 32-bit signed range is
///   consumed but stored nowhere, and the match goes on.
class PatternReader {
public:
    /// Starts reading `text`, which must outlive the reader.
    explicit PatternReader(std::string_view text) : text(text) {}

    /// Matches `pattern` from the current position; returns how many values
    /// were stored into `targets` (in order).
    int match(std::string_view pattern, std::initializer_list<std::int32_t*> targets);

    /// Skips past the next line feed, or to the end when there is none.
    void skipLine();

    /// True when every character has been read.
    bool atEnd() const { return position >= text.size(); }

    /// How many characters have been read.
    std::size_t consumed() const { return position; }

private:
    enum class Number { Stored, OutOfRange, Missing };

    void skipBlanks();
    Number readInteger(std::int32_t& value);

    std::string_view text;
    std::size_t position = 0;
};

/// Matches `pattern` against the whole of `text` from its start.
int scanPattern(std::string_view text, std::string_view pattern,
                std::initializer_list<std::int32_t*> targets);

} // namespace settings
