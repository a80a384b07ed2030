// The JSON export is read by a small reader that knows JSON's grammar and
// keeps only what the report needs: each result's "command" and "times".
#include "hyperfine_export.h"

#include <charconv>
#include <cstddef>
#include <stdexcept>

namespace bench::report {

namespace {

// Reads JSON text from the front; every step throws std::runtime_error when
// the text does not follow the grammar.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Reads an object, calling onMember(key) with the reader at each value,
    // which onMember must read.
    template <typename OnMember>
    void object(OnMember onMember)
    {
        expect('{');
        if (consume('}'))
            return;
        do {
            const std::string key = string();
            expect(':');
            onMember(key);
        } while (consume(','));
        expect('}');
    }

    // Reads an array, calling onElement() with the reader at each element,
    // which onElement must read.
    template <typename OnElement>
    void array(OnElement onElement)
    {
        expect('[');
        if (consume(']'))
            return;
        do {
            onElement();
        } while (consume(','));
        expect(']');
    }

    // Reads a string and returns its characters, escapes decoded (UTF-8).
    std::string string()
    {
        expect('"');
        std::string characters;
        while (true) {
            const char c = next();
            if (c == '"')
                return characters;
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character in a string");
            if (c != '\\')
                characters += c;
            else
                escape(characters);
        }
    }

    // Reads a number.
    double number()
    {
        skipSpace();
        // A JSON number's characters; from_chars checks their order.
        std::size_t end = at_;
        if (end < text_.size() && text_[end] == '-')
            ++end;
        while (end < text_.size()
               && std::string_view("0123456789.eE+-").find(text_[end]) != std::string_view::npos)
            ++end;
        double value = 0;
        const char* first = text_.data() + at_;
        const char* last = text_.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || stop != last)
            fail("a malformed number");
        at_ = end;
        return value;
    }

    // Reads any value and drops it.
    void skipValue()
    {
        skipSpace();
        switch (peek()) {
        case '{':
            object([&](const std::string&) { skipValue(); });
            break;
        case '[':
            array([&] { skipValue(); });
            break;
        case '"':
            string();
            break;
        case 't':
            word("true");
            break;
        case 'f':
            word("false");
            break;
        case 'n':
            word("null");
            break;
        default:
            number();
        }
    }

    // Requires that nothing but white space is left.
    void end()
    {
        skipSpace();
        if (at_ != text_.size())
            fail("text after the value");
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("hyperfine export: " + what + " at byte " + std::to_string(at_));
    }

    void skipSpace()
    {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    char peek() const
    {
        if (at_ >= text_.size())
            fail("an early end");
        return text_[at_];
    }

    char next()
    {
        const char c = peek();
        ++at_;
        return c;
    }

    void expect(char wanted)
    {
        skipSpace();
        if (next() != wanted)
            fail(std::string("no '") + wanted + "'");
    }

    bool consume(char wanted)
    {
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != wanted)
            return false;
        ++at_;
        return true;
    }

    void word(std::string_view literal)
    {
        if (text_.substr(at_, literal.size()) != literal)
            fail("an unknown word");
        at_ += literal.size();
    }

    // Decodes the escape after a backslash onto `characters`.
    void escape(std::string& characters)
    {
        const char c = next();
        switch (c) {
        case '"':
        case '\\':
        case '/':
            characters += c;
            return;
        case 'b':
            characters += '\b';
            return;
        case 'f':
            characters += '\f';
            return;
        case 'n':
            characters += '\n';
            return;
        case 'r':
            characters += '\r';
            return;
        case 't':
            characters += '\t';
            return;
        case 'u':
            appendUtf8(characters, codePoint());
            return;
        default:
            fail("an unknown escape");
        }
    }

    // The code point of a \u escape (after the 'u'), with the second half of
    // a surrogate pair when the first one starts it.
    char32_t codePoint()
    {
        const char32_t unit = hexUnit();
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            fail("a lone low surrogate");
        if (unit < 0xD800 || unit > 0xDBFF)
            return unit;
        if (next() != '\\' || next() != 'u')
            fail("a lone high surrogate");
        const char32_t low = hexUnit();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("a lone high surrogate");
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    // Four hexadecimal digits.
    char32_t hexUnit()
    {
        char32_t unit = 0;
        for (int n = 0; n < 4; ++n) {
            const char c = next();
            const std::size_t digit = std::string_view("0123456789abcdef").find(static_cast<char>(c | 0x20));
            if (digit == std::string_view::npos)
                fail("a malformed \\u escape");
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        return unit;
    }

    static void appendUtf8(std::string& characters, char32_t point)
    {
        const auto byte = [&](char32_t bits) { characters += static_cast<char>(bits); };
        if (point < 0x80) {
            byte(point);
        } else if (point < 0x800) {
            byte(0xC0 | (point >> 6));
            byte(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            byte(0xE0 | (point >> 12));
            byte(0x80 | ((point >> 6) & 0x3F));
            byte(0x80 | (point & 0x3F));
        } else {
            byte(0xF0 | (point >> 18));
            byte(0x80 | ((point >> 12) & 0x3F));
            byte(0x80 | ((point >> 6) & 0x3F));
            byte(0x80 | (point & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Reads one element of "results": its command and its times.
void readResult(JsonReader& reader, RunTimes& times)
{
    std::string command;
    std::vector<double> runs;
    bool hasCommand = false;
    bool hasTimes = false;
    reader.object([&](const std::string& key) {
        if (key == "command") {
            command = reader.string();
            hasCommand = true;
        } else if (key == "times") {
            reader.array([&] { runs.push_back(reader.number()); });
            hasTimes = true;
        } else {
            reader.skipValue();
        }
    });
    if (!hasCommand || !hasTimes)
        throw std::runtime_error("hyperfine export: a result without its command or its times");
    if (!times.emplace(command, std::move(runs)).second)
        throw std::runtime_error("hyperfine export: the command \"" + command + "\" twice");
}

} // namespace

RunTimes readRunTimes(std::string_view json)
{
    JsonReader reader(json);
    RunTimes times;
    bool hasResults = false;
    reader.object([&](const std::string& key) {
        if (key != "results") {
            reader.skipValue();
            return;
        }
        reader.array([&] { readResult(reader, times); });
        hasResults = true;
    });
    reader.end();
    if (!hasResults)
        throw std::runtime_error("hyperfine export: no results");
    return times;
}

} // namespace bench::report
