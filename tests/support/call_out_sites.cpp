#include "call_out_sites.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace vonktest {
namespace {

namespace fs = std::filesystem;

constexpr size_t kNone = std::string::npos;

// The helpers of CallOut.h and ContentArea.h whose calls are sites, and what kind each is.
const std::set<std::string> kSiteHelpers = {"Survives",     "ChildSurvives",    "Fire",
                                            "FireLast",     "Notify",           "CallOn",
                                            "WalkChildren", "WalkChildrenFrom", "PlaceChildren",
                                            "PlaceChildrenWithin", "EstimateChildren"};
const std::set<std::string> kWalks = {"WalkChildren", "WalkChildrenFrom", "PlaceChildren", "PlaceChildrenWithin",
                                      "EstimateChildren"};

// The operations that a call out reaches: those an application class may override, and those
// that run the application's objects (the window's notifiers and timers, the builder callback,
// a list's text callback), called on another object than the caller.
const std::set<std::string> kOperations = {
    "SetPos",        "EstimateSize",   "DoPaint",      "PaintBkColor",  "PaintBkImage",   "PaintStatusImage",
    "PaintText",     "PaintBorder",    "Event",        "DoEvent",       "SetOwnWindow",   "Init",
    "SetVisible",    "SetInternVisible", "VisibleChanged", "Activate",  "SetAttribute",   "Select",
    "Expand",        "Selected",       "SetScrollPos", "LineUp",        "LineDown",       "PageUp",
    "PageDown",      "HomeUp",         "EndDown",      "LineLeft",      "LineRight",      "PageLeft",
    "PageRight",     "HomeLeft",       "EndRight",     "Add",           "AddAt",          "InitControls",
    "SendNotify",    "CreateControl",  "QueryItemText", "Notify",       "OnTimer",        "InitWindow"};

// A control's event sources, which run the application's handlers when called.
const std::set<std::string> kEventSources = {"InitEvent",  "DestroyEvent",      "SizeEvent",
                                             "InputEvent", "NotifyEvent",       "MessageFilterEvent",
                                             "VisibleChangedEvent", "ScrollEvent"};

// Receivers whose operations are no call-out themselves: a container's own scroll bars and a
// list's body, which are the library's classes that no application can replace (what their
// operations run of the application's goes through sites of their own), the window's drawing
// wrapper and backend, and the pointer arrays that Add takes pointers into.
const std::set<std::string> kPlainReceivers = {"m_pVerticalScrollBar", "m_pHorizontalScrollBar",
                                               "vertical",             "horizontal",
                                               "bar",                  "m_items",
                                               "items",                "members",
                                               "m_aDelegates",         "m_aNotifiers",
                                               "m_aMessageFilters",    "this",
                                               "body",                 "m_pRender",
                                               "GetApp"};

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A source file with its comments and literals blanked; lines stay where they were.
class Source {
public:
    explicit Source(const std::string& path) : m_name(NameOf(path))
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        m_text = text.str();
        m_code = Blanked(m_text);
        for (size_t i = 0; i < m_code.size(); ++i) {
            if (m_code[i] == '\n')
                m_lineStarts.push_back(i + 1);
        }
    }

    const std::string& Code() const { return m_code; }

    // The text of line, without the blanks around it.
    std::string TextOfLine(int line) const
    {
        const size_t begin = line <= 1 ? 0 : m_lineStarts[line - 2];
        const size_t end = m_text.find('\n', begin);
        std::string text = m_text.substr(begin, end == kNone ? kNone : end - begin);
        text.erase(0, text.find_first_not_of(" \t"));
        text.erase(text.find_last_not_of(" \t\r") + 1);
        return text;
    }
    const std::string& Name() const { return m_name; }

    int LineOf(size_t at) const
    {
        return static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), at) - m_lineStarts.begin()) +
               1;
    }

    size_t NextSignificant(size_t at) const
    {
        while (at < m_code.size() && IsBlank(m_code[at]))
            ++at;
        return at < m_code.size() ? at : kNone;
    }

    size_t PreviousSignificant(size_t at) const
    {
        while (at != kNone && at < m_code.size() && IsBlank(m_code[at]))
            at = at == 0 ? kNone : at - 1;
        return at < m_code.size() ? at : kNone;
    }

    // The bracket that closes the one at open, kNone when none does.
    size_t Closing(size_t open) const
    {
        int depth = 0;
        for (size_t i = open; i < m_code.size(); ++i) {
            const char c = m_code[i];
            if (c == '(' || c == '{' || c == '[')
                ++depth;
            else if ((c == ')' || c == '}' || c == ']') && --depth == 0)
                return i;
        }
        return kNone;
    }

    // The bracket that opens the one that closes at close, kNone when none does.
    size_t Opening(size_t close) const
    {
        int depth = 0;
        for (size_t i = close + 1; i-- > 0;) {
            const char c = m_code[i];
            if (c == ')' || c == '}' || c == ']')
                ++depth;
            else if ((c == '(' || c == '{' || c == '[') && --depth == 0)
                return i;
        }
        return kNone;
    }

    // The identifier that ends at end (inclusive), empty when there is none.
    std::string IdentifierEndingAt(size_t end) const
    {
        if (end == kNone || !IsIdentifierChar(m_code[end]))
            return "";
        size_t begin = end;
        while (begin > 0 && IsIdentifierChar(m_code[begin - 1]))
            --begin;
        return m_code.substr(begin, end - begin + 1);
    }

    // Calls visit(name, begin, open) for each identifier of names followed by "(" (open).
    template <typename Visit>
    void ForEachCall(const std::set<std::string>& names, Visit&& visit) const
    {
        for (size_t i = 0; i < m_code.size();) {
            if (!IsIdentifierChar(m_code[i]) || (i > 0 && IsIdentifierChar(m_code[i - 1]))) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < m_code.size() && IsIdentifierChar(m_code[end]))
                ++end;
            const std::string word = m_code.substr(i, end - i);
            const size_t open = NextSignificant(end);
            if (names.count(word) && open != kNone && m_code[open] == '(')
                visit(word, i, open);
            i = end;
        }
    }

private:
    static std::string NameOf(const std::string& path)
    {
        const std::string root = fs::weakly_canonical(VONK_SOURCE_DIR).string() + "/";
        const std::string full = fs::weakly_canonical(path).string();
        return full.compare(0, root.size(), root) == 0 ? full.substr(root.size()) : full;
    }

    // The text with comments, string and character literals turned into blanks.
    static std::string Blanked(std::string text)
    {
        enum { Code, LineComment, BlockComment, String, Character } state = Code;
        for (size_t i = 0; i < text.size(); ++i) {
            char& c = text[i];
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            switch (state) {
            case Code:
                if (c == '/' && next == '/')
                    state = LineComment;
                else if (c == '/' && next == '*')
                    state = BlockComment;
                else if (c == '"')
                    state = String;
                else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))
                    state = Character;
                else
                    continue;
                if (state == LineComment || state == BlockComment)
                    c = ' ';
                continue;
            case LineComment:
                if (c == '\n')
                    state = Code;
                else
                    c = ' ';
                continue;
            case BlockComment:
                if (c == '*' && next == '/') {
                    c = ' ';
                    text[++i] = ' ';
                    state = Code;
                } else if (c != '\n') {
                    c = ' ';
                }
                continue;
            case String:
            case Character:
                if (c == '\\') {
                    c = ' ';
                    if (i + 1 < text.size() && text[i + 1] != '\n')
                        text[++i] = ' ';
                } else if ((state == String && c == '"') || (state == Character && c == '\'')) {
                    state = Code;
                } else if (c != '\n') {
                    c = ' ';
                }
                continue;
            }
        }
        return text;
    }

    std::string m_name;
    std::string m_text;
    std::string m_code;
    std::vector<size_t> m_lineStarts;
};

// The arguments of the call whose parentheses are open and close, split where the commas
// stand outside brackets, each without blanks around it.
std::vector<std::string> ArgumentsOf(const std::string& code, size_t open, size_t close)
{
    std::vector<std::string> arguments;
    int depth = 0;
    size_t start = open + 1;
    const auto take = [&](size_t end) {
        std::string argument = code.substr(start, end - start);
        argument.erase(0, argument.find_first_not_of(" \t\r\n"));
        argument.erase(argument.find_last_not_of(" \t\r\n") + 1);
        arguments.push_back(argument);
    };
    for (size_t i = open + 1; i < close; ++i) {
        const char c = code[i];
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']')
            --depth;
        else if (c == ',' && depth == 0) {
            take(i);
            start = i + 1;
        }
    }
    take(close);
    return arguments;
}

// A call of a site helper: where it stands, the span of its arguments, and whether it is a
// site (a helper that passes its caller's file and line on is none).
struct HelperCall {
    std::string name;
    size_t at;
    size_t open;
    size_t close;
    bool site;
};

std::vector<HelperCall> HelperCallsIn(const Source& source)
{
    std::vector<HelperCall> calls;
    const std::string& code = source.Code();
    source.ForEachCall(kSiteHelpers, [&](const std::string& name, size_t at, size_t open) {
        const size_t before = at == 0 ? kNone : source.PreviousSignificant(at - 1);
        if (before != kNone) {
            const char c = code[before];
            const bool member = c == '.' || (c == '>' && before > 0 && code[before - 1] == '-');
            if (member != (name == "ChildSurvives"))
                return;
            if (c == ':')
                return;
            // A declaration or definition: a type stands before the name.
            const std::string word = source.IdentifierEndingAt(before);
            if (!word.empty() && word != "return" && word != "else" && word != "do")
                return;
        }
        const size_t close = source.Closing(open);
        if (close == kNone)
            return;
        const std::vector<std::string> arguments = ArgumentsOf(code, open, close);
        const bool forwards = arguments.size() >= 2 && arguments[arguments.size() - 2] == "file" &&
                              arguments.back() == "line";
        calls.push_back({name, at, open, close, !forwards});
    });
    return calls;
}

// What kind of site a helper call is: "Survives", "walk PlaceChildren", "CallOn ->Event".
std::string KindOf(const Source& source, const HelperCall& call)
{
    if (kWalks.count(call.name))
        return "walk " + call.name;
    if (call.name != "CallOn")
        return call.name;
    const std::string& code = source.Code();
    const size_t arrow = source.NextSignificant(call.close + 1);
    if (arrow == kNone || code.compare(arrow, 2, "->") != 0)
        return call.name;
    const size_t op = source.NextSignificant(arrow + 2);
    size_t end = op;
    while (end < code.size() && IsIdentifierChar(code[end]))
        ++end;
    return call.name + " ->" + code.substr(op, end - op);
}

bool Within(const std::vector<HelperCall>& calls, size_t at)
{
    return std::any_of(calls.begin(), calls.end(),
                       [at](const HelperCall& call) { return call.open < at && at < call.close; });
}

// The name that ends a receiver's expression whose last character is at last: a variable's, or
// the function's that a call ending there calls.
std::string ReceiverName(const Source& source, size_t last)
{
    if (last != kNone && source.Code()[last] == ')') {
        const size_t open = source.Opening(last);
        return open == kNone || open == 0 ? "" : source.IdentifierEndingAt(source.PreviousSignificant(open - 1));
    }
    return source.IdentifierEndingAt(last);
}

// The calls out from begin to end that go through no site: an operation called on another
// object through "->" or ".", an event source fired; covered is the span of the helpers.
std::vector<SourcePlace> CallOutsBetween(const Source& source, size_t begin, size_t end,
                                         const std::vector<HelperCall>& covering)
{
    std::vector<SourcePlace> found;
    const std::string& code = source.Code();
    const auto outside = [&](size_t at) { return at >= begin && at < end && !Within(covering, at); };
    // The receiver's expression ends right before the "." or "->" at dot: a CallOn makes it a site.
    const auto throughCallOn = [&](size_t last) {
        if (last == kNone || code[last] != ')')
            return false;
        const size_t open = source.Opening(last);
        return open != kNone && open > 0 && source.IdentifierEndingAt(source.PreviousSignificant(open - 1)) == "CallOn";
    };
    source.ForEachCall(kOperations, [&](const std::string& name, size_t at, size_t) {
        const size_t before = at == 0 ? kNone : source.PreviousSignificant(at - 1);
        if (before == kNone || !outside(at))
            return;
        size_t last = kNone;
        if (code[before] == '.')
            last = before == 0 ? kNone : source.PreviousSignificant(before - 1);
        else if (code[before] == '>' && before > 0 && code[before - 1] == '-')
            last = before < 2 ? kNone : source.PreviousSignificant(before - 2);
        else
            return;
        if (throughCallOn(last) || kPlainReceivers.count(ReceiverName(source, last)))
            return;
        found.push_back({source.Name(), source.LineOf(at), "->" + name, source.TextOfLine(source.LineOf(at))});
    });
    source.ForEachCall(kEventSources, [&](const std::string& name, size_t at, size_t) {
        if (!outside(at))
            return;
        const size_t before = at == 0 ? kNone : source.PreviousSignificant(at - 1);
        if (before != kNone && code[before] == '>' && before > 0 && code[before - 1] == '-' &&
            throughCallOn(source.PreviousSignificant(before - 2)))
            return;
        found.push_back({source.Name(), source.LineOf(at), name, source.TextOfLine(source.LineOf(at))});
    });
    std::sort(found.begin(), found.end(), [](const SourcePlace& a, const SourcePlace& b) { return a.line < b.line; });
    return found;
}

// The statement that follows the loop header closing at close: a block, or up to its ";".
size_t EndOfBody(const Source& source, size_t close)
{
    const std::string& code = source.Code();
    const size_t first = source.NextSignificant(close + 1);
    if (first == kNone)
        return kNone;
    if (code[first] == '{')
        return source.Closing(first);
    int depth = 0;
    for (size_t i = first; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']')
            --depth;
        else if (c == ';' && depth == 0)
            return i;
    }
    return kNone;
}

bool MentionsChildren(const std::string& text)
{
    for (const char* word : {"m_items", "items", "GetItemAt", "GetCount"}) {
        for (size_t at = text.find(word); at != kNone; at = text.find(word, at + 1)) {
            const size_t end = at + std::char_traits<char>::length(word);
            if ((at == 0 || !IsIdentifierChar(text[at - 1])) && (end >= text.size() || !IsIdentifierChar(text[end])))
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> LibrarySources()
{
    std::vector<std::string> roots;
    const char* listed = std::getenv("VONK_SCAN_SOURCES");
    if (listed && *listed) {
        std::stringstream paths(listed);
        for (std::string path; std::getline(paths, path, ':');)
            roots.push_back(path);
    } else {
        roots.push_back(std::string(VONK_SOURCE_DIR) + "/src/ui/src");
    }
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        if (!fs::is_directory(root)) {
            files.push_back(root);
            continue;
        }
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || extension == ".h")
                files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<SourcePlace> CallOutSitesIn(const std::string& path)
{
    const Source source(path);
    std::vector<SourcePlace> sites;
    for (const HelperCall& call : HelperCallsIn(source)) {
        if (call.site) {
            const int line = source.LineOf(call.at);
            sites.push_back({source.Name(), line, KindOf(source, call), source.TextOfLine(line)});
        }
    }
    return sites;
}

std::vector<SourcePlace> CallOutsOutsideSitesIn(const std::string& path)
{
    // The helpers' own calls are their sites.
    if (fs::path(path).filename() == "CallOut.h")
        return {};
    const Source source(path);
    return CallOutsBetween(source, 0, source.Code().size(), HelperCallsIn(source));
}

std::vector<SourcePlace> RawLoopsOverChildrenIn(const std::string& path)
{
    const Source source(path);
    const std::string& code = source.Code();
    std::vector<SourcePlace> loops;
    source.ForEachCall({"for", "while"}, [&](const std::string&, size_t at, size_t open) {
        const size_t close = source.Closing(open);
        const size_t end = close == kNone ? kNone : EndOfBody(source, close);
        if (end == kNone || !MentionsChildren(code.substr(open, end - open)))
            return;
        // Inside the loop every call out counts, through a helper or not.
        std::vector<HelperCall> inside;
        for (const HelperCall& call : HelperCallsIn(source)) {
            if (call.at > close && call.at < end && !kWalks.count(call.name)) {
                loops.push_back({source.Name(), source.LineOf(at), "a loop over children calls out through " + call.name,
                               source.TextOfLine(source.LineOf(at))});
                return;
            }
        }
        const std::vector<SourcePlace> raw = CallOutsBetween(source, close, end, inside);
        if (!raw.empty())
            loops.push_back({source.Name(), source.LineOf(at), "a loop over children calls out: " + raw.front().what,
                             source.TextOfLine(source.LineOf(at))});
    });
    return loops;
}

std::vector<SourcePlace> LibraryCallOutSites()
{
    std::vector<SourcePlace> sites;
    for (const std::string& file : LibrarySources()) {
        const std::vector<SourcePlace> in = CallOutSitesIn(file);
        sites.insert(sites.end(), in.begin(), in.end());
    }
    return sites;
}

}  // namespace vonktest
