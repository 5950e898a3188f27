#pragma once
// What the library's sources say about its call-outs, read without running them: the call-out
// sites (each call of a helper of src/ui/src/CallOut.h), the calls out that go through none,
// and the loops over children that call out without the child walker. A reading of the text
// that knows C++ only as far as these need: comments and literals are blanked, parentheses and
// braces matched.

#include <string>
#include <vector>

namespace vonktest {

// A place in a source file, as the library's helpers name it: "src/ui/src/UIList.cpp", 120.
struct SourcePlace {
    std::string file;
    int line = 0;
    // What is there: the helper of a site ("Survives", "walk WalkChildren", "CallOn ->Event"),
    // or what a finding found ("->SetPos").
    std::string what;
    // The line as the source has it, without the blanks around it.
    std::string source;

    std::string Name() const { return file + ":" + std::to_string(line); }
};

// The library's sources: every .cpp and .h of src/ui/src, or the files and folders that the
// environment's VONK_SCAN_SOURCES lists (separated by ':'), named relative to the project
// where they lie in it.
std::vector<std::string> LibrarySources();

// The call-out sites of a source file, in order.
std::vector<SourcePlace> CallOutSitesIn(const std::string& path);

// Calls of an operation that an application class may override on another control, and
// firings of an event source, that no site covers.
std::vector<SourcePlace> CallOutsOutsideSitesIn(const std::string& path);

// Loops over children whose body calls out: each such walk goes through the child walker.
std::vector<SourcePlace> RawLoopsOverChildrenIn(const std::string& path);

// All call-out sites of the library's sources.
std::vector<SourcePlace> LibraryCallOutSites();

}  // namespace vonktest
