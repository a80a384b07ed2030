// The record a stand-in program writes when the launcher starts it in place
// of the game or the uninstaller: one "key=value" line per fact (how it was
// started, its working directory, its APPDATA, ...).
#pragma once

#include <map>
#include <sstream>
#include <string>

namespace testsupport {

/// The key=value lines of a record; lines without "=" are skipped, and a
/// value runs to the end of its line.
inline std::map<std::string, std::string> parseRecord(const std::string& text)
{
    std::map<std::string, std::string> record;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            record[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return record;
}

} // namespace testsupport
