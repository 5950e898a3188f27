// docs/api.md against the public headers, both ways: every notification code, every
// message-map macro, every call of the headless driver and every public setter of the value
// widgets is named in the reference, each in a row of its class's table, and every such name,
// every function that such a row names, every Class::member (a member of that class or of its
// bases), every constant and every member function called in its code that the reference
// names is declared by the headers. Then the reference's example, which
// the build compiles from the page, runs and prints what the page says.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using Names = std::set<std::string>;

const std::filesystem::path kSource(VONK_SOURCE_DIR);

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool StartsAt(const std::string& text, size_t at, const std::string& part) { return text.compare(at, part.size(), part) == 0; }

// One identifier of a text and where it stands.
struct Token {
    std::string name;
    size_t begin;
    size_t end;
};

std::vector<Token> Tokens(const std::string& text)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size();) {
        if (!IsNameCharacter(text[i])) {
            ++i;
            continue;
        }
        const size_t begin = i;
        while (i < text.size() && IsNameCharacter(text[i]))
            ++i;
        if (!std::isdigit(static_cast<unsigned char>(text[begin])))
            tokens.push_back({text.substr(begin, i - begin), begin, i});
    }
    return tokens;
}

Names NamesOf(const std::vector<Token>& tokens)
{
    Names names;
    for (const Token& token : tokens)
        names.insert(token.name);
    return names;
}

// The text between each opening and the next closing after it.
std::vector<std::string> Between(const std::string& text, const std::string& opening, const std::string& closing)
{
    std::vector<std::string> parts;
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        const size_t from = at + opening.size();
        const size_t to = text.find(closing, from);
        if (to == std::string::npos)
            break;
        parts.push_back(text.substr(from, to - from));
        at = to + closing.size();
    }
    return parts;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A header without its comments.
std::string Code(const std::string& header)
{
    std::string code;
    for (const std::string& line : LinesOf(header))
        code += line.substr(0, line.find("//")) + "\n";
    return code;
}

// A class of the headers: its bases, the members it declares itself (functions and fields),
// and its public setters ("Set..." functions that override nothing).
struct ClassInfo {
    Names bases;
    Names members;
    Names publicSetters;
};

struct Headers {
    // Every identifier of the public headers' code, the driver's and the version's included.
    Names declared;
    Names notifyCodes;
    Names mapMacros;
    // The functions of namespace headless, and every name that headless.h declares.
    Names driverCalls;
    Names driverNames;
    std::map<std::string, ClassInfo> classes;
};

// The name of a function that a line of code declares at its start ("Type Name(...);").
std::string DeclaredFunction(const std::string& line)
{
    if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0])) || line.find(");") == std::string::npos)
        return "";
    const size_t open = line.find('(');
    size_t begin = open;
    while (begin > 0 && IsNameCharacter(line[begin - 1]))
        --begin;
    return begin == 0 ? "" : line.substr(begin, open - begin);
}

// The members declared at the top level of a class body, which starts at the "{" at open.
ClassInfo ReadClassBody(const std::string& code, size_t open, bool publicFirst)
{
    ClassInfo info;
    bool isPublic = publicFirst;
    int braces = 0;
    int parentheses = 0;
    size_t statement = open + 1;
    for (size_t at = open; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '{' && ++braces == 1)
            statement = at + 1;
        else if (c == '}' && --braces == 0)
            break;
        else if (braces == 1 && c == '(' && parentheses++ == 0) {
            size_t begin = at;
            while (begin > 0 && code[begin - 1] == ' ')
                --begin;
            const size_t end = begin;
            while (begin > 0 && IsNameCharacter(code[begin - 1]))
                --begin;
            const std::string name = code.substr(begin, end - begin);
            if (name.empty())
                continue;
            info.members.insert(name);
            const size_t close = code.find_first_of(";{", at);
            const bool overrides = code.substr(at, close - at).find("override") != std::string::npos;
            const bool setter = name.size() > 3 && name.rfind("Set", 0) == 0 && std::isupper(static_cast<unsigned char>(name[3]));
            if (isPublic && setter && !overrides)
                info.publicSetters.insert(name);
        } else if (braces == 1 && c == ')')
            --parentheses;
        else if (braces == 1 && parentheses == 0 && c == ':') {
            // An access label stands alone between two statements.
            const std::vector<Token> label = Tokens(code.substr(statement, at - statement));
            const bool access = label.size() == 1 && (label[0].name == "public" || label[0].name == "protected" ||
                                                      label[0].name == "private");
            if (access) {
                isPublic = label[0].name == "public";
                statement = at + 1;
            }
        } else if (braces == 1 && parentheses == 0 && c == ';') {
            const std::string part = code.substr(statement, at - statement);
            // A field: the last name before any initialiser or array bound.
            const std::vector<Token> names = Tokens(part.substr(0, part.find_first_of("=[")));
            if (part.find('(') == std::string::npos && !names.empty())
                info.members.insert(names.back().name);
            statement = at + 1;
        } else if (braces == 1 && c == '}')
            statement = at + 1;
    }
    return info;
}

// Every class and struct that the code defines, with its bases and members.
void ReadClasses(const std::string& code, std::map<std::string, ClassInfo>& classes)
{
    const std::vector<Token> tokens = Tokens(code);
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].name != "class" && tokens[i].name != "struct")
            continue;
        size_t name = i + 1;
        if (tokens[name].name == "UILIB_API" && name + 1 < tokens.size())
            ++name;
        const size_t open = code.find_first_of("{;(", tokens[name].end);
        if (open == std::string::npos || code[open] != '{')
            continue;
        ClassInfo info = ReadClassBody(code, open, tokens[i].name == "struct");
        for (size_t base = name + 1; base < tokens.size() && tokens[base].begin < open; ++base) {
            const std::string& word = tokens[base].name;
            if (word != "public" && word != "protected" && word != "private" && word != "virtual" && word != "final")
                info.bases.insert(word);
        }
        classes[tokens[name].name] = info;
    }
}

Headers ReadHeaders()
{
    Headers headers;
    std::vector<std::filesystem::path> files = {kSource / "headless" / "include" / "headless.h",
                                                kSource / "cmake" / "UIVersion.h.in"};
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "include" / "vonk-ui"))
        files.push_back(entry.path());
    for (const auto& file : files) {
        const std::string code = Code(Read(file));
        const std::vector<Token> tokens = Tokens(code);
        ReadClasses(code, headers.classes);
        for (const Token& token : tokens) {
            headers.declared.insert(token.name);
            const size_t next = code.find_first_not_of(' ', token.end);
            if (token.name.rfind("NOTIFY_", 0) == 0 && next != std::string::npos && code[next] == '=')
                headers.notifyCodes.insert(token.name);
        }
        for (const std::string& line : LinesOf(code)) {
            if (file.filename() == "NotifyPump.h" && line.rfind("#define ", 0) == 0)
                headers.mapMacros.insert(Tokens(line)[1].name);
            if (file.filename() == "headless.h" && !DeclaredFunction(line).empty())
                headers.driverCalls.insert(DeclaredFunction(line));
        }
        if (file.filename() == "headless.h")
            headers.driverNames = NamesOf(tokens);
    }
    return headers;
}

// The reference's code: its blocks and its inline spans.
std::string CodeOf(const std::string& reference)
{
    std::string code;
    for (const std::string& block : Between(reference, "```", "```"))
        code += block + "\n";
    for (const std::string& line : LinesOf(reference)) {
        for (const std::string& span : Between(line, "`", "`"))
            code += span + "\n";
    }
    return code;
}

std::string Listed(const Names& names)
{
    std::string text;
    for (const std::string& name : names)
        text += " " + name;
    return text;
}

Names Missing(const Names& wanted, const Names& present)
{
    Names missing;
    for (const std::string& name : wanted) {
        if (present.count(name) == 0)
            missing.insert(name);
    }
    return missing;
}

// The names of the text's tokens that stand right after prefix ("headless::").
Names NamedAfter(const std::string& text, const std::string& prefix)
{
    Names found;
    for (const Token& token : Tokens(text)) {
        if (token.begin >= prefix.size() && StartsAt(text, token.begin - prefix.size(), prefix))
            found.insert(token.name);
    }
    return found;
}

const std::string kReference = (kSource / "docs" / "api.md").string();

TEST(ApiReference, NamesEveryNotificationMapMacroAndDriverCall)
{
    const Headers headers = ReadHeaders();
    // The reading of the headers must find them, or the comparison proves nothing.
    ASSERT_GE(headers.notifyCodes.size(), 15u);
    ASSERT_TRUE(headers.notifyCodes.count("NOTIFY_CLICK") && headers.notifyCodes.count("NOTIFY_MAP_END"));
    ASSERT_GE(headers.mapMacros.size(), 10u);
    ASSERT_TRUE(headers.mapMacros.count("UI_ON_PARAMS_CTRNAME"));
    ASSERT_GE(headers.driverCalls.size(), 20u);
    ASSERT_TRUE(headers.driverCalls.count("AdvanceClock") && headers.driverCalls.count("JournalOf") &&
                headers.driverCalls.count("Pointer"));

    const std::string reference = Read(kReference);
    const Names named = NamesOf(Tokens(reference));
    EXPECT_EQ(Missing(headers.notifyCodes, named), Names())
        << "codes missing from the reference:" << Listed(Missing(headers.notifyCodes, named));
    EXPECT_EQ(Missing(headers.mapMacros, named), Names())
        << "macros missing from the reference:" << Listed(Missing(headers.mapMacros, named));
    const Names calls = NamedAfter(reference, "headless::");
    EXPECT_EQ(Missing(headers.driverCalls, calls), Names())
        << "driver calls missing from the reference:" << Listed(Missing(headers.driverCalls, calls));
}

// Whether the class, or one of its bases, declares the member (its constructor included).
bool HasMember(const std::map<std::string, ClassInfo>& classes, const std::string& name, const std::string& member,
               int depth = 0)
{
    const auto found = classes.find(name);
    if (found == classes.end() || depth > 32)
        return false;
    if (member == name || found->second.members.count(member))
        return true;
    for (const std::string& base : found->second.bases) {
        if (HasMember(classes, base, member, depth + 1))
            return true;
    }
    return false;
}

// A constant or macro of the headers by its name: one of their prefixes and more.
bool IsConstantName(const std::string& name)
{
    for (const std::string prefix : {"NOTIFY_", "EVENT_", "MSGMAP_", "UI_", "FINDFLAG_", "TEXTSTYLE_", "BUTTONSTATE_",
                                     "ANCHOR_", "UILIST_", "VONK_UI_"}) {
        if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

TEST(ApiReference, NamesNothingTheHeadersLack)
{
    const Headers headers = ReadHeaders();
    const std::string reference = Read(kReference);
    const std::vector<Token> tokens = Tokens(reference);
    // The classes that the reference's own code defines.
    const Names ownClasses = NamedAfter(CodeOf(reference), "class ");
    ASSERT_TRUE(ownClasses.count("CExampleWindow"));

    Names constants;
    Names qualified;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (IsConstantName(token.name))
            constants.insert(token.name);
        // Class::member, with the member's "~" of a destructor.
        const bool qualifiedHere = i + 1 < tokens.size() && std::isupper(static_cast<unsigned char>(token.name[0])) &&
                                   StartsAt(reference, token.end, "::") &&
                                   (tokens[i + 1].begin == token.end + 2 ||
                                    (tokens[i + 1].begin == token.end + 3 && reference[token.end + 2] == '~'));
        if (qualifiedHere && ownClasses.count(token.name) == 0)
            qualified.insert(token.name + "::" + tokens[i + 1].name);
    }
    ASSERT_TRUE(constants.count("NOTIFY_TIMER") && constants.count("UI_END_MESSAGE_MAP"));
    EXPECT_EQ(Missing(constants, headers.declared), Names())
        << "constants and macros that the headers lack:" << Listed(Missing(constants, headers.declared));

    const Names driver = NamedAfter(reference, "headless::");
    EXPECT_EQ(Missing(driver, headers.driverNames), Names())
        << "driver names that headless.h lacks:" << Listed(Missing(driver, headers.driverNames));

    ASSERT_TRUE(qualified.count("CWindowImpBase::OnClick"));
    // The reading of the classes must find members through the bases, or this proves nothing.
    ASSERT_TRUE(HasMember(headers.classes, "CUISlider", "SetMinValue") && HasMember(headers.classes, "CUISlider", "m_nValue"));
    ASSERT_FALSE(HasMember(headers.classes, "CUIProgress", "SetThumbSize"));
    Names unknown;
    for (const std::string& name : qualified) {
        const size_t colons = name.find("::");
        if (!HasMember(headers.classes, name.substr(0, colons), name.substr(colons + 2)))
            unknown.insert(name);
    }
    EXPECT_EQ(unknown, Names()) << "members that their classes lack:" << Listed(unknown);

    // What the code calls on an object: "->Name(" and ".Name(".
    const std::string code = CodeOf(reference);
    Names called;
    for (const Token& token : Tokens(code)) {
        const bool onObject = (token.begin >= 1 && code[token.begin - 1] == '.') ||
                              (token.begin >= 2 && StartsAt(code, token.begin - 2, "->"));
        if (onObject && StartsAt(code, token.end, "("))
            called.insert(token.name);
    }
    ASSERT_TRUE(called.count("SortItems"));
    EXPECT_EQ(Missing(called, headers.declared), Names())
        << "member functions that the headers lack:" << Listed(Missing(called, headers.declared));
}

// The functions that the rows of the reference's tables name, by the class of the row: a row
// whose first cell is a class of the headers ("| `CUISlider` | `SetValue(int)` | ..."), and the
// names that stand before a "(" in its second cell.
std::map<std::string, Names> FunctionsOfClassRows(const std::string& reference, const Headers& headers)
{
    std::map<std::string, Names> rows;
    for (const std::string& line : LinesOf(reference)) {
        if (!StartsAt(line, 0, "| `"))
            continue;
        const size_t close = line.find("` |", 3);
        const size_t cellEnd = close == std::string::npos ? close : line.find(" |", close + 3);
        const std::string name = close == std::string::npos ? "" : line.substr(3, close - 3);
        if (cellEnd == std::string::npos || headers.classes.count(name) == 0)
            continue;
        const std::string cell = line.substr(close + 3, cellEnd - close - 3);
        for (const Token& token : Tokens(cell)) {
            if (StartsAt(cell, token.end, "("))
                rows[name].insert(token.name);
        }
    }
    return rows;
}

TEST(ApiReference, NamesEverySetterOfTheValueWidgetsInTheRowsOfItsClass)
{
    const Headers headers = ReadHeaders();
    const std::map<std::string, Names> rows = FunctionsOfClassRows(Read(kReference), headers);
    Names missing;
    for (const std::string widget : {"CUIProgress", "CUISlider", "CUIOption", "CUICheckBox"}) {
        const auto found = headers.classes.find(widget);
        ASSERT_NE(found, headers.classes.end()) << widget;
        const auto row = rows.find(widget);
        for (const std::string& setter : found->second.publicSetters) {
            if (row == rows.end() || row->second.count(setter) == 0)
                missing.insert(widget + "::" + setter);
        }
    }
    // The reading of the headers must find the setters, and only public ones of their own.
    const Names& progress = headers.classes.at("CUIProgress").publicSetters;
    ASSERT_TRUE(progress.count("SetValue") && progress.count("SetMaxValue"));
    ASSERT_FALSE(progress.count("SetAttribute") || headers.classes.at("CUISlider").publicSetters.count("SetVisible"));
    EXPECT_EQ(missing, Names()) << "setters of the value widgets missing from the rows of their class:" << Listed(missing);

    // And the other way: what a class's row names, the class (or a base of it) declares.
    ASSERT_TRUE(rows.count("CUIScrollBar") && rows.at("CUIOption").count("Selected"));
    Names unknown;
    for (const auto& [name, functions] : rows) {
        for (const std::string& function : functions) {
            if (!HasMember(headers.classes, name, function))
                unknown.insert(name + "::" + function);
        }
    }
    EXPECT_EQ(unknown, Names()) << "functions that the rows name and their classes lack:" << Listed(unknown);
}

// The example's section: its resource files (each names itself "<!-- resources/NAME: "), and
// the text that the page says it prints.
struct Example {
    std::vector<std::pair<std::string, std::string>> resources;
    std::string printed;
};

Example ReadExample()
{
    const std::string reference = Read(kReference);
    const size_t start = reference.find("### A runnable example");
    EXPECT_NE(start, std::string::npos);
    const std::string section = reference.substr(start, reference.find("\n## ", start) - start);
    Example example;
    for (const std::string& markup : Between(section, "```xml\n", "```")) {
        const std::vector<std::string> names = Between(markup, "<!-- resources/", " ");
        if (!names.empty() && !names[0].empty() && names[0].back() == ':')
            example.resources.emplace_back(names[0].substr(0, names[0].size() - 1), markup);
    }
    const std::vector<std::string> printed = Between(section, "it prints:\n\n```text\n", "```");
    EXPECT_EQ(printed.size(), 1u);
    example.printed = printed.empty() ? "" : printed[0];
    return example;
}

TEST(ApiReference, TheExampleRunsAndPrintsWhatTheReferenceSays)
{
    const Example example = ReadExample();
    ASSERT_EQ(example.resources.size(), 2u);
    ASSERT_NE(example.printed.find("OnClose"), std::string::npos);

    std::string folder = (std::filesystem::temp_directory_path() / "vonk-api-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::filesystem::create_directory(folder + "/resources");
    for (const auto& [name, text] : example.resources)
        std::ofstream(folder + "/resources/" + name) << text;

    // The library's log off, as the page runs it. What the sanitizers write goes to standard
    // error, which stays the test's; a report of theirs fails the run.
    const std::string command = "cd '" + folder + "' && SPDLOG_LEVEL=off '" + VONK_API_EXAMPLE + "'";
    const vonktest::CommandRun run = vonktest::RunCommand(command);
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.printed;
    EXPECT_EQ(run.printed, example.printed);
}

}  // namespace
