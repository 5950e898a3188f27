// The library's sources keep its call-outs in shape: every call out goes through a site (a
// helper of src/ui/src/CallOut.h), and every walk over children that calls out is the child
// walker's. VONK_SCAN_SOURCES=<files or folders, ':' between> reads other sources instead.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "call_out_sites.h"

namespace {

using vonktest::SourcePlace;

// What scan finds in every source of the library, one line each.
std::string FoundInSources(std::vector<SourcePlace> (*scan)(const std::string&))
{
    std::string text;
    for (const std::string& file : vonktest::LibrarySources()) {
        for (const SourcePlace& place : scan(file))
            text += "  " + place.Name() + ": " + place.what + "\n";
    }
    return text;
}

TEST(CallOutShape, NoLoopOverChildrenCallsOutButTheChildWalker)
{
    EXPECT_EQ(FoundInSources(vonktest::RawLoopsOverChildrenIn), "")
        << "walk these children with WalkChildren (src/ui/src/CallOut.h)";
}

TEST(CallOutShape, EveryCallOutGoesThroughASite)
{
    EXPECT_EQ(FoundInSources(vonktest::CallOutsOutsideSitesIn), "")
        << "call these out through a helper of src/ui/src/CallOut.h";
}

// The sweep tells sites apart by their file and line.
TEST(CallOutShape, EachSiteHasALineOfItsOwn)
{
    std::map<std::string, int> sites;
    for (const SourcePlace& site : vonktest::LibraryCallOutSites())
        EXPECT_EQ(++sites[site.Name()], 1) << site.Name() << ": a second site on the line: " << site.source;
}

}  // namespace
