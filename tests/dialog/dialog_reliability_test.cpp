// Fifty openings of the dialog in one run of the real program, through the
// launcher's Settings button, accepting every other time: the program keeps
// running, settings.txt is whole after every opening and holds the last
// accepted values, the resolution lists keep their length, and (in a build
// without AddressSanitizer) the resident memory does not grow once the first
// openings have warmed the heap up.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

using namespace settings;
using namespace dialogtest;
using namespace testsupport;

constexpr int openings = 50;
// The resident memory is compared with that after this opening. The first
// openings warm the heap up: on Debian 13 the GL driver and SFML keep about
// 58 MiB of heap in use, with some 30 MiB free between, and the first twenty
// or so dialog windows first touch about 5 MiB of those free pages (a bare
// SFML program that opens the same windows shows the same); from then on the
// memory hardly grows. On Debian 12 (6 MiB of heap) it is flat from the start.
constexpr int measuredFrom = 25;
constexpr long allowedGrowthKib = 2048; // 2 MiB

// The anonymous resident memory (RssAnon) of a process, in KiB: its heap,
// stacks and private mappings, what a leak grows; 0 when unknown. The pages
// of mapped files (the libraries) are left out: on a busy machine the kernel
// drops them and reads them in again at will, which moved the whole
// resident size (VmRSS) by 11 MiB between two openings in a loaded run.
long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0)
            return std::strtol(line.c_str() + 8, nullptr, 10);
    return 0;
}

// The launcher's environment for this run, so that its resident memory
// measures what the program keeps: glibc moves its threshold for serving
// large blocks from mmap up to the size of the largest block freed. The GL
// driver's buffers of about 1 MiB for each dialog window then come from the
// brk heap, which grows in steps of about 1 MiB now and then without
// shrinking. A fixed threshold keeps such blocks in mmap, where they are
// given back when freed.
std::map<std::string, std::string> launcherEnvironment() { return {{"MALLOC_MMAP_THRESHOLD_", "131072"}}; }

// Whether the resident memory tells how much the program keeps. In a build
// with AddressSanitizer it does not: the sanitizer's allocator and shadow
// memory are in it too. With Debian 13's GL driver that build's resident
// memory grows by some 170 KiB at every opening, with the quarantine off and
// without stack records, while the same program built normally stays flat
// and LeakSanitizer finds nothing that grows with the openings. There the
// figure is printed, and the leak check at the program's end does the job.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentMemoryIsTheProgramsOwn = false;
#else
constexpr bool residentMemoryIsTheProgramsOwn = true;
#endif

TEST(DialogReliability, FiftyOpeningsAcceptingEveryOtherTime)
{
    // A 1280 x 1024 desktop starts on 5:4, whose list of four rows would
    // grow visibly if entries were added at every opening.
    GraphicsSettings saved = firstRun1280x1024;
    LauncherSession session(
        {.screenWidth = 1280, .screenHeight = 1024, .environment = launcherEnvironment()});
    ASSERT_NO_FATAL_FAILURE(session.start());
    const auto settingsFile = settingsFileIn(session.appdataFolder());

    std::optional<Screenshot> firstList;
    long residentAfterFifth = 0;
    for (int opening = 1; opening <= openings; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        DialogDriver dialog(session, saved);
        ASSERT_NO_FATAL_FAILURE(dialog.open());

        // The first and the last opening: the open 5x4 list looks the same.
        if (opening == 1 || opening == openings) {
            const OpenListLayout list = dialog.openList("Resolution");
            ASSERT_TRUE(dialog.listShows(list)) << "the Resolution list did not open";
            const auto shot = dialog.capture(list.rect);
            ASSERT_TRUE(shot);
            if (!firstList)
                firstList = shot;
            else
                EXPECT_TRUE(samePixels(*shot, *firstList))
                    << "the open list differs from the first opening's";
            ASSERT_NO_FATAL_FAILURE(dialog.pick("Resolution", list, saved.resolutionSetting));
        }

        // Every other opening changes VSync and accepts; the others cancel.
        if (opening % 2 == 0) {
            ASSERT_NO_FATAL_FAILURE(dialog.toggle("VSync"));
            saved.antialiasing = saved.antialiasing == 0 ? 1 : 0;
            ASSERT_NO_FATAL_FAILURE(dialog.accept());
        } else {
            ASSERT_NO_FATAL_FAILURE(dialog.cancel());
        }

        ASSERT_TRUE(session.running()) << session.launcherOutput();
        ASSERT_EQ(readBytes(settingsFile), settingsText(saved))
            << "settings.txt is not whole or not the last accepted";
        if (opening == measuredFrom)
            residentAfterFifth = residentKib(session.pid());
    }

    const long residentAfterLast = residentKib(session.pid());
    std::cout << "launcher anonymous resident memory: " << residentAfterFifth << " KiB after opening "
              << measuredFrom << ", " << residentAfterLast << " KiB after opening " << openings << "\n";
    ASSERT_GT(residentAfterFifth, 0);
    if (residentMemoryIsTheProgramsOwn) {
        // Memory given back (the allocator's or the driver's caches) is no
        // leak: only growth counts.
        EXPECT_LE(residentAfterLast - residentAfterFifth, allowedGrowthKib);
    }

    // The list files were read at every opening and never rewritten.
    for (const ListFile& list : defaultListFiles)
        EXPECT_EQ(readBytes(gameFolderIn(session.appdataFolder()) / list.name), list.content) << list.name;

    ASSERT_TRUE(session.x().sendCloseRequest(session.window()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

} // namespace
