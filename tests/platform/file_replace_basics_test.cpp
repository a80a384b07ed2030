// Replacing a file, on every system: the new content in place and no
// temporary behind, and the leftover temporaries of earlier saves of the
// same file removed, nothing else. (POSIX's cases with real writer
// processes, links and file modes are in file_replace_test.cpp.)
#include "platform/file_replace.h"

#include "replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using file_replace_tests::Replacement;

TEST_F(Replacement, PutsTheNewContentInPlaceAndLeavesNoTemporary)
{
    write("settings.txt", "old");
    EXPECT_TRUE(platform::replaceFileContent(target, "new content"));
    EXPECT_EQ(read("settings.txt"), "new content");
    EXPECT_TRUE(platform::replaceFileContent(path("16x9Resolutions.txt"), "1280x720"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"16x9Resolutions.txt", "settings.txt"}));
}

TEST_F(Replacement, RemovesLeftoverTemporariesOfTheSameFileAndNothingElse)
{
    // No process runs with id 4294967292 (the largest multiple of 4 in 32
    // bits), and no writer holds these files open or locked.
    write("settings.txt", "old");
    write("settings.txt.tmp4294967292", "[GRAPHICS]\r\nResol");
    write("settings.txt.tmp4294967288", "");
    const std::vector<std::string> kept{
        "16x9Resolutions.txt.tmp4294967292", // another file's
        "settings.txt.tmp",                  // no process id
        "settings.txt.tmp12.bak",            // more after the id
        "settings.txt.tmp42949672920",       // longer than any process id
        "settings.txt.tmpabc",
        "settings.txt.tmx4294967292",
    };
    for (const std::string& name : kept)
        write(name, "not a temporary of settings.txt");
    fs::create_directory(path("settings.txt.tmp4294967284")); // a folder is no temporary

    EXPECT_TRUE(platform::replaceFileContent(target, "new"));

    std::vector<std::string> expected = kept;
    expected.push_back("settings.txt");
    expected.push_back("settings.txt.tmp4294967284");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(read("settings.txt"), "new");
}

} // namespace
