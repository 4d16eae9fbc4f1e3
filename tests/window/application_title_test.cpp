/*
 * Checks how a title is made from a program's path: the part after the last slash is cut at its
 * first dot, its first character is kept and the rest put in lower case. A part that is empty or
 * starts with a dot gives an empty title.
 */
#include "application_title.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace kalkulator {
namespace {

TEST(ApplicationTitle, FromTheExecutableFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"RORARARE.EXE", "Rorarare"},
        {"rorarare.stary.exe", "rorarare"},
        {"Moje Rorarare.exe", "Moje rorarare"},
        {".rorarare", ""},
        {".", ""},
        {"/usr/bin/kalkulator", "kalkulator"},
        {"/opt/My.Tools/KALK", "Kalk"},  // only the last path part counts
        {"/home/u/ŻÓŁW.bin", "Żółw"},
        {"K", "K"},
        {"kALKULATOR", "kalkulator"},  // the first character keeps its case
        {"/usr/bin/", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(applicationTitle(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}

}  // namespace
}  // namespace kalkulator
