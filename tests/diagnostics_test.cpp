// The mistakes that used to pass in silence: each one, made in a small markup file, string
// table or plug-in folder, logs its line at the place it was made, and the README's log
// filter keeps that line; a correct window logs nothing that the filter keeps. Each case
// runs in a process of its own, so that one without a backend starts without one.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "markup_window.h"
#include "png_file.h"
#include "test_support.h"
#include "window_tree.h"

namespace fs = std::filesystem;

namespace {

using vonktest::Lines;

// Stops the process, and so fails the case, when it runs longer than that: a hang ends.
void EndsWithin(unsigned seconds) { alarm(seconds); }

// The pattern of the README's "grep -E '...'" for the log.
std::string ReadmeFilter()
{
    std::ifstream in(std::string(VONK_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const std::string start = "grep -E '";
    const size_t at = readme.find(start);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + start.size();
    return readme.substr(from, readme.find('\'', from) - from);
}

// The log's records that the README's filter keeps, run through grep as a user runs it.
Lines Filtered(const Lines& messages, const std::string& dir)
{
    const std::string log = dir + "log.txt";
    {
        std::ofstream out(log);
        for (const std::string& message : messages)
            out << "[debug] Quarnel: " << message << "\n";
    }
    const std::string filter = ReadmeFilter();
    EXPECT_FALSE(filter.empty()) << "the README shows no grep -E '...'";
    std::unique_ptr<FILE, int (*)(FILE*)> grep(popen(("grep -E '" + filter + "' " + log).c_str(), "r"), pclose);
    Lines kept;
    char line[4096];
    while (grep && std::fgets(line, sizeof line, grep.get())) {
        std::string text = line;
        text.erase(0, text.find("Quarnel: ") + 9);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        kept.push_back(text);
    }
    return kept;
}

// A record's message without its "[file,line@pid|tid] " prefix.
std::string WithoutPrefix(const std::string& message) { return message.substr(message.find("] ") + 2); }

// What a case does with its folder, which is the resource directory; each case but the
// one without a backend loads the folder's string table and its plug-ins first.
enum class Scenario {
    Window,    // opens a window on window.xml and paints it
    Strings,   // only loads the string table (and the plug-ins)
    NoLocale,  // as Window (or Strings without a window.xml) where LC_ALL names a locale that no system has
    Plugins,   // only loads the plug-ins of the folder "plugins" (and the string table)
    NoBackend, // creates a window without loading a backend first
};

// A file of the case: text, or a FIFO, or a copy of a file of the tests or the build, or a
// black PNG image of width by height pixels, made when the case runs.
struct File {
    std::string name;
    std::string text;
    enum { Text, Fifo, Copy, Png } kind = Text;
    uint32_t width = 0;
    uint32_t height = 0;
};

File Fifo(const std::string& name) { return File{name, "", File::Fifo}; }
File Copy(const std::string& name, const std::string& from) { return File{name, from, File::Copy}; }
File Png(const std::string& name, uint32_t width, uint32_t height) { return File{name, "", File::Png, width, height}; }

const char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window size=\"300,200\">\n";

// A window file whose body starts on line 4, inside a column.
File Window(const std::string& body)
{
    return File{"window.xml", kHead + std::string("<VerticalLayout>\n") + body + "\n</VerticalLayout></Window>\n"};
}

File Strings(const std::string& items)
{
    return File{"values/strings.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + items + "\n"};
}

// The file as UTF-16 (little-endian, with its byte-order mark), the way an editor on
// another system may save it; text holds ASCII only.
File Utf16(File file)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : file.text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    file.text = bytes;
    return file;
}

// The file as UTF-32 (little-endian, with its byte-order mark); text holds ASCII only.
File Utf32(File file)
{
    std::string bytes("\xFF\xFE\0\0", 4);
    for (const char c : file.text)
        bytes += std::string(1, c) + std::string(3, '\0');
    file.text = bytes;
    return file;
}

// A window of one line after UTF-8's byte-order mark.
const char kMarkedWindow[] =
    "\xEF\xBB\xBF<Window size=\"300,200\"><VerticalLayout><Label text=\"a&nbsp;b\"/></VerticalLayout></Window>";

// A window declared Latin-1 whose comment holds forty letters of two bytes in UTF-8, one
// byte each in Latin-1.
const std::string kLatin1Window = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Window size=\"300,200\">\n<!-- " +
                                  std::string(40, '\xE9') +
                                  " -->\n<VerticalLayout>\n<Label text=\"\xE9t\xE9&nbsp;\"/>\n"
                                  "</VerticalLayout></Window>\n";

// A window that paints count images, none of which is there.
File ManyMissingImages(int count)
{
    std::string tiles = "<TileLayout itemsize=\"4,4\">\n";
    for (int i = 0; i < count; ++i)
        tiles += "<Control height=\"4\" bkimage=\"gone/" + std::to_string(i) + ".png\"/>\n";
    return Window(tiles + "</TileLayout>");
}

struct Mistake {
    const char* name;
    Scenario run;
    std::vector<File> files;
    // The line that the log must hold, after its prefix; "{dir}" stands for the folder.
    // A line that ends in "..." is the start of the line.
    std::string line;
};

void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }

const std::string kTestPlugins = "{lib}/libvonk-test-plugin-nofactory.so";

// A label written over three lines, whose "textid" on the third names no entry.
const char kThreeLineLabel[] = "<Label name=\"a\"\n  width=\"10\"\n  textid=\"gone\"/>";
const std::string kNoEntry = " textid \"gone\" names no entry of the string table, the text stays as it was ";

const Mistake kMistakes[] = {
    {"SixDigitColour", Scenario::Window, {Window("<Control bkcolor=\"#FF0000\"/>")},
     "ERROR: {dir}window.xml:4:10: colour \"#FF0000\" has six digits, read as #00FF0000, which is transparent: "
     "write #FFFF0000 for it opaque "},
    {"LabelSixDigitColour", Scenario::Window, {Window("\n<Label textcolor=\"336699\"/>")},
     "ERROR: {dir}window.xml:5:8: colour \"336699\" has six digits, read as #00336699, which is transparent: "
     "write #FF336699 for it opaque "},
    {"BooleanYes", Scenario::Window, {Window("<Control visible=\"yes\"/>")},
     "ERROR: {dir}window.xml:4:10: boolean \"yes\" is neither \"true\" nor \"false\", read as false "},
    {"BooleanInAClass", Scenario::Window,
     {File{"window.xml", kHead + std::string("<Style name=\"hidden\" visible=\"True\"/>\n<VerticalLayout>\n"
                                             "<Control style=\"hidden\"/>\n</VerticalLayout></Window>\n")}},
     "ERROR: {dir}window.xml:5:10: class \"hidden\" ({dir}window.xml:3:22): boolean \"True\" is neither \"true\" nor "
     "\"false\", read as false "},
    {"HtmlEntity", Scenario::Window, {Window("<Label text=\"a&nbsp;b\"/>")},
     "ERROR: {dir}window.xml:4:15: \"&nbsp;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed "
     "character reference (&#65; &#x41;), kept as written "},
    {"EntityWithoutSemicolon", Scenario::Window, {Window("<Label\n  text=\"Fish &amp chips\"/>")},
     "ERROR: {dir}window.xml:5:14: \"&amp\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed "
     "character reference (&#65; &#x41;), kept as written "},
    {"MalformedCharacterReference", Scenario::Window, {Window("<Label text=\"&#xZZ;\"/>")},
     "ERROR: {dir}window.xml:4:14: \"&#xZZ;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed "
     "character reference (&#65; &#x41;), kept as written "},
    {"ReferenceToAForbiddenCharacter", Scenario::Window, {Window("<Label text=\"bell&#7;\"/>")},
     "ERROR: {dir}window.xml:4:18: \"&#7;\" names a character that XML does not allow, read as code 7 "},
    {"ReferenceBeyond32Bits", Scenario::Window, {Window("<Label text=\"&#4294967361;\"/>")},
     "ERROR: {dir}window.xml:4:14: \"&#4294967361;\" names a character that XML does not allow, read as code 65 "},
    {"Utf16SixDigitColour", Scenario::Window,
     {Utf16(Window("<Label text=\"a\"/>\n\n<Control bkcolor=\"#FF0000\"/>"))},
     "ERROR: {dir}window.xml:6:10: colour \"#FF0000\" has six digits, read as #00FF0000, which is transparent: "
     "write #FFFF0000 for it opaque "},
    {"Utf16Entity", Scenario::Window, {Utf16(Window("\n<Label text=\"a&nbsp;b\"/>"))},
     "ERROR: {dir}window.xml:5:15: \"&nbsp;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed "
     "character reference (&#65; &#x41;), kept as written "},
    {"EntityAfterAByteOrderMark", Scenario::Window, {File{"window.xml", kMarkedWindow}},
     "ERROR: {dir}window.xml:1:54: \"&nbsp;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed "
     "character reference (&#65; &#x41;), kept as written "},
    {"Latin1Entity", Scenario::Window, {File{"window.xml", kLatin1Window}},
     "ERROR: {dir}window.xml:5:17: \"&nbsp;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed "
     "character reference (&#65; &#x41;), kept as written "},
    {"StringTableUnderAnotherRoot", Scenario::Strings,
     {Strings("<Strings>\n  <Item name=\"a\" value=\"b\"/>\n</Strings>")},
     "{dir}values/strings.xml:2: the root is <Strings>, not <String>: the string table has no entries "},
    {"ItemWithoutAName", Scenario::Strings,
     {Strings("<String>\n  <Item name=\"a\" value=\"b\"/>\n  <Item value=\"c\"/>\n</String>")},
     "{dir}values/strings.xml:4: <Item> has no \"name\": its value is the entry of the empty name "},
    {"EntityInTheStringTable", Scenario::Strings,
     {Strings("<String>\n  <Item name=\"a\" value=\"&copy; 2024\"/>\n</String>")},
     "ERROR: {dir}values/strings.xml:3:25: \"&copy;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no "
     "well-formed character reference (&#65; &#x41;), kept as written "},
    {"LocaleThatIsMissing", Scenario::NoLocale, {Strings("<String>\n  <Item name=\"a\" value=\"b\"/>\n</String>")},
     "ERROR: the locale \"xx_NOWHERE.UTF-8\" that LC_ALL names is not available on this system: the locale stays "
     "\"C\", and the string table is {dir}values/strings.xml "},
    {"LocaleThatIsMissingWithoutAStringTable", Scenario::NoLocale, {Window("<Label text=\"a\"/>")},
     "ERROR: the locale \"xx_NOWHERE.UTF-8\" that LC_ALL names is not available on this system: the locale stays "
     "\"C\", and there is no string table: none at {dir}values/strings.xml "},
    // The process keeps the "C" locale, which cannot write a letter beyond ASCII: the line is in UTF-8.
    {"LettersBeyondAsciiWhereTheLocaleIsMissing", Scenario::NoLocale, {Window("<Label textid=\"gon\xC3\xAB\"/>")},
     "ERROR: {dir}window.xml:4:8: textid \"gon\xC3\xAB\" names no entry of the string table, the text stays as it was "},
    {"TextIdWithoutEntry", Scenario::Window,
     {Strings("<String>\n  <Item name=\"title\" value=\"Settings\"/>\n</String>"), Window("<Label textid=\"titel\"/>")},
     "ERROR: {dir}window.xml:4:8: textid \"titel\" names no entry of the string table, the text stays as it was "},
    {"MissingImage", Scenario::Window, {Window("\n\n<Control bkimage=\"file='gone.png' corner='2,2,2,2'\"/>")},
     "ERROR: {dir}window.xml:6:10: image \"gone.png\" cannot be loaded from {dir}gone.png, nothing is drawn for it "},
    {"MissingImageOfAClass", Scenario::Window,
     {File{"window.xml", kHead + std::string("<Style name=\"badge\" bkimage=\"badge.png\"/>\n<VerticalLayout>\n"
                                             "<Control/>\n<Control style=\"badge\"/>\n</VerticalLayout></Window>\n")}},
     "ERROR: {dir}window.xml:6:10: class \"badge\" ({dir}window.xml:3:21): image \"badge.png\" cannot be loaded from "
     "{dir}badge.png, nothing is drawn for it "},
    // A mistake in an attribute is named at the attribute's own line and column, however the
    // file is encoded; a class's, where the class wrote it, after the element that used it.
    {"AttributeOnALaterLine", Scenario::Window, {Window(kThreeLineLabel)}, "ERROR: {dir}window.xml:6:3:" + kNoEntry},
    {"AttributeAfterAByteOrderMark", Scenario::Window,
     {File{"window.xml", "\xEF\xBB\xBF<Window size=\"300,200\"><VerticalLayout><Label textid=\"gone\"/>"
                         "</VerticalLayout></Window>"}},
     "ERROR: {dir}window.xml:1:47:" + kNoEntry},
    {"Utf16AttributeOnALaterLine", Scenario::Window, {Utf16(Window(kThreeLineLabel))},
     "ERROR: {dir}window.xml:6:3:" + kNoEntry},
    {"Utf32AttributeOnALaterLine", Scenario::Window, {Utf32(Window(kThreeLineLabel))},
     "ERROR: {dir}window.xml:6:3:" + kNoEntry},
    {"Latin1AttributeAfterLetters", Scenario::Window,
     {File{"window.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Window size=\"300,200\">\n"
                         "<VerticalLayout>\n<Label text=\"\xE9\xE9\xE9\" textid=\"gone\"/>\n</VerticalLayout></Window>\n"}},
     "ERROR: {dir}window.xml:4:19:" + kNoEntry},
    {"ImageOfAGlobalClass", Scenario::Window,
     {File{"global.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Global>\n<Style name=\"panel\"\n"
                         "  bkimage=\"images/thumbs.png\" height=\"10\"/>\n</Global>\n"},
      Window("<Control/>\n<Control name=\"a\"\n style=\"panel\"/>")},
     "ERROR: {dir}window.xml:6:2: class \"panel\" ({dir}global.xml:4:3): image \"images/thumbs.png\" cannot be loaded "
     "from {dir}images/thumbs.png, nothing is drawn for it "},
    {"MissingWindowFile", Scenario::Window, {}, "ERROR: markup file {dir}window.xml does not exist "},
    {"ForgottenInit", Scenario::NoBackend, {},
     "ERROR: no platform backend is loaded (CUIPlatfrom::Init was not called, or failed): "
     "the window is not created "},
    {"PluginThatIsAFifo", Scenario::Plugins, {Fifo("plugins/x.so")},
     "ERROR: plugin {dir}plugins/x.so is not a regular file, not opened "},
    {"PluginTheLoaderRefuses", Scenario::Plugins, {File{"plugins/broken.so", "not a library"}},
     "ERROR: plugin {dir}plugins/broken.so cannot be loaded, skipped; the loader says: ..."},
    {"PluginWithoutFactory", Scenario::Plugins, {Copy("plugins/bare.so", kTestPlugins)},
     "ERROR: plugin {dir}plugins/bare.so has no CreateControl, closed again "},
    // A few kilobytes of PNG that would take gigabytes decoded: the backend refuses it as
    // an image that cannot be loaded, by the size that its header gives.
    {"ImageWiderThanTheBound", Scenario::Window, {Png("wide.png", 16385, 1), Window("<Control bkimage=\"wide.png\"/>")},
     "ERROR: {dir}window.xml:4:10: image \"wide.png\" cannot be loaded from {dir}wide.png, nothing is drawn for it "},
    {"ImageLargerThanTheBound", Scenario::Window,
     {Png("large.png", 8193, 8193), Window("<Control\n bkimage=\"large.png\"/>")},
     "ERROR: {dir}window.xml:5:2: image \"large.png\" cannot be loaded from {dir}large.png, nothing is drawn for it "},
    // Image names may come from data: past a bound their failures are not remembered, and
    // a line says that their lines are rationed.
    {"ImagesPastTheBound", Scenario::Window, {ManyMissingImages(1100)},
     "ERROR: more than 1024 images of this window cannot be loaded: of the failures of further ones only the 1st, "
     "2nd, 4th, 8th and so on get their lines "},
    // The hostile window: a 1-pixel image tiled over 8000 by 8000 pixels.
    {"TilesWithoutEnd", Scenario::Window,
     {Copy("px.png", "{data}/resources/images/px-1x1.png"),
      File{"window.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window size=\"8000,8000\">\n"
                         "<VerticalLayout bkimage=\"file='px.png' xtiled='true' ytiled='true'\"/>\n</Window>\n"}},
     "ERROR: {dir}window.xml:3:17: image \"px.png\" in tiles of 1x1 takes 8000 by 8000 tiles here, more than 65536: "
     "its centre is drawn stretched instead "},
};

std::string Replaced(std::string text, const std::string& dir)
{
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{dir}", dir},
                                     {"{lib}", vonktest::LibDir()},
                                     {"{data}", vonktest::DataDir()}}) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

class DiagnosticsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The stand-in backend's pixels of a huge window are no part of what is shown here.
        headless::EnableRendering(false);
        std::string pattern = (fs::temp_directory_path() / "vonk-diagnostics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
    }

    void TearDown() override
    {
        if (window)
            vonktest::DeleteTree(*window);
        window.reset();
        fs::remove_all(dir);
    }

    void Put(const File& file) const
    {
        const fs::path path = dir + file.name;
        fs::create_directories(path.parent_path());
        if (file.kind == File::Fifo)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (file.kind == File::Copy)
            fs::copy_file(Replaced(file.text, dir), path);
        else if (file.kind == File::Png)
            std::ofstream(path, std::ios::binary) << vonktest::BlackPng(file.width, file.height);
        else
            std::ofstream(path) << file.text;
    }

    // Runs the case on its files; answers the log.
    Lines Make(Scenario run, const std::vector<File>& files)
    {
        for (const File& file : files)
            Put(file);
        fs::create_directories(dir + "plugins");
        vonktest::LogCapture log;
        if (run == Scenario::NoBackend) {
            EXPECT_FALSE(vonktest::MarkupWindow(L"window.xml").Create(0, 0, 300, 200));
            return log.Messages();
        }
        vonktest::StartHeadless();
        if (run == Scenario::NoLocale)
            setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
        CResourceMgr::SetResourePath(CUIString(std::wstring(dir.begin(), dir.end()).c_str()));
        GlobalManager::SetPluginsDir((dir + "plugins").c_str());
        if (fs::exists(dir + "global.xml"))
            GlobalManager::Startup();
        if (run == Scenario::Window || (run == Scenario::NoLocale && fs::exists(dir + "window.xml")))
            window = vonktest::OpenMarkup(L"window.xml");
        return log.Messages();
    }

    std::string dir;
    std::unique_ptr<vonktest::MarkupWindow> window;
};

class MistakeTest : public DiagnosticsTest, public testing::WithParamInterface<Mistake> {};

bool Holds(const Lines& lines, const std::string& expected)
{
    const bool start = expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0;
    const std::string text = start ? expected.substr(0, expected.size() - 3) : expected;
    for (const std::string& line : lines) {
        if (start ? line.compare(0, text.size(), text) == 0 : line == text)
            return true;
    }
    return false;
}

TEST_P(MistakeTest, LogsItsLineWhereItWasMadeAndTheReadmeFilterKeepsIt)
{
    const Mistake& mistake = GetParam();
    if (mistake.run == Scenario::NoBackend && CUIPlatfrom::m_handle)
        GTEST_SKIP() << "needs a process in which no backend was loaded";
    EndsWithin(20);
    const Lines messages = Make(mistake.run, mistake.files);
    const std::string line = Replaced(mistake.line, dir);
    Lines texts;
    for (const std::string& message : messages)
        texts.push_back(WithoutPrefix(message));
    std::string seen;
    for (const std::string& text : texts)
        seen += "\n  " + text;
    EXPECT_TRUE(Holds(texts, line)) << "no line " << line << " among" << seen;

    Lines kept;
    for (const std::string& message : Filtered(messages, dir))
        kept.push_back(WithoutPrefix(message));
    EXPECT_TRUE(Holds(kept, line)) << "the README's filter drops " << line;
}

INSTANTIATE_TEST_SUITE_P(EachMistake, MistakeTest, testing::ValuesIn(kMistakes),
                         [](const testing::TestParamInfo<Mistake>& info) { return std::string(info.param.name); });

// What the lines report is what happens without them.
TEST_F(DiagnosticsTest, MistakesBuildAsTheyWouldWithoutTheLines)
{
    Make(Scenario::Window,
         {Strings("<String>\n  <Item name=\"title\" value=\"Settings\"/>\n  <Item value=\"nameless\"/>\n</String>"),
          Window("<Control bkcolor=\"#FF0000\" visible=\"yes\"/>\n<Label text=\"a&nbsp;b&amp c\"/>\n"
                 "<Label textid=\"titel\"/>\n<Label textid=\"title\"/>\n<Label text=\"a&#0;b\"/>")});
    CUIControl* column = window->GetRoot();
    ASSERT_EQ(column->GetCount(), 5);
    EXPECT_EQ(column->GetItemAt(0)->GetBkColor(), 0x00FF0000u);
    EXPECT_FALSE(column->GetItemAt(0)->IsVisible());
    EXPECT_STREQ(column->GetItemAt(1)->GetText().GetData(), L"a&nbsp;b&amp c");
    EXPECT_STREQ(column->GetItemAt(2)->GetText().GetData(), L"");
    EXPECT_STREQ(column->GetItemAt(3)->GetText().GetData(), L"Settings");
    EXPECT_STREQ(column->GetItemAt(4)->GetText().GetData(), L"a") << "a reference to code 0 ends the text";
    EXPECT_STREQ(CResourceMgr::GetText(L"").GetData(), L"nameless");
}

// A file full of stray "&" says so a hundred times, and then that more follow.
TEST_F(DiagnosticsTest, AFileReportsAtMostAHundredStrayAmpersands)
{
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "&x" + std::to_string(i) + "; ";
    const Lines messages = Make(Scenario::Window, {Window("<Label text=\"" + text + "\"/>")});
    Lines reported;
    for (const std::string& message : messages) {
        if (message.find("ERROR: " + dir + "window.xml") != std::string::npos)
            reported.push_back(WithoutPrefix(message));
    }
    ASSERT_EQ(reported.size(), 101u);
    const std::string column = std::to_string(14 + text.find("&x99;"));
    EXPECT_EQ(reported[99].rfind("ERROR: " + dir + "window.xml:4:" + column + ": \"&x99;\" is no entity", 0), 0u)
        << reported[99];
    EXPECT_EQ(reported[100], "ERROR: " + dir + "window.xml: more \"&\" that begin no entity follow, not reported ");
}

// The lines of a log that start with text.
Lines Starting(const Lines& messages, const std::string& text)
{
    Lines found;
    for (const std::string& message : messages) {
        if (WithoutPrefix(message).rfind(text, 0) == 0)
            found.push_back(WithoutPrefix(message));
    }
    return found;
}

// A file that a window includes three times has its stray "&" reported once.
TEST_F(DiagnosticsTest, AnIncludedFileReportsItsAmpersandsOnceForTheWindow)
{
    const Lines messages = Make(Scenario::Window, {File{"part.xml", "<Part>\n<Label text=\"a&nbsp;b\"/>\n</Part>\n"},
                                                   Window("<Include source=\"part.xml\" count=\"3\"/>")});
    ASSERT_EQ(window->GetRoot()->GetCount(), 3);
    EXPECT_EQ(Starting(messages, "ERROR: " + dir + "part.xml:2:"),
              Lines{"ERROR: " + dir + "part.xml:2:15: \"&nbsp;\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no "
                    "well-formed character reference (&#65; &#x41;), kept as written "});
}

// An image that two windows' files name, and that cannot be loaded, is reported for the
// second window at the second file, and for the first window built again at the first
// place of the first file.
TEST_F(DiagnosticsTest, AMissingImageIsReportedAtTheFileOfTheWindowThatPaintsIt)
{
    const Lines first = Make(Scenario::Window, {Window("<Control bkimage=\"gone.png\"/>")});
    ASSERT_EQ(Starting(first, "ERROR: " + dir + "window.xml:4:10: image \"gone.png\"").size(), 1u);
    vonktest::DeleteTree(*window);
    window.reset();
    File other = Window("\n\n\n<Control bkimage=\"gone.png\"/>");
    other.name = "other.xml";
    Put(other);
    vonktest::LogCapture log;
    window = vonktest::OpenMarkup(L"other.xml");
    EXPECT_EQ(Starting(log.Messages(), "ERROR: " + dir),
              Lines{"ERROR: " + dir + "other.xml:7:10: image \"gone.png\" cannot be loaded from " + dir +
                    "gone.png, nothing is drawn for it "});
    vonktest::DeleteTree(*window);
    window.reset();
    Put(Window("<Control bkimage=\"gone.png\"/>\n<Control bkimage=\"gone.png\"/>"));
    vonktest::LogCapture again;
    window = vonktest::OpenMarkup(L"window.xml");
    EXPECT_EQ(Starting(again.Messages(), "ERROR: " + dir),
              Lines{"ERROR: " + dir + "window.xml:4:10: image \"gone.png\" cannot be loaded from " + dir +
                    "gone.png, nothing is drawn for it "});
}

// A class that many controls use reports its mistake once for each kind of control that
// uses it, at the first of them, not once for each control.
TEST_F(DiagnosticsTest, AClassReportsItsMistakeOnceForEachKindOfControl)
{
    const Lines messages =
        Make(Scenario::Window,
             {File{"window.xml", kHead + std::string("<Style name=\"red\" bkcolor=\"#GG0000\"/>\n<VerticalLayout>\n"
                                                     "<Control style=\"red\"/>\n<Control style=\"red\"/>\n"
                                                     "<Button style=\"red\"/>\n<Control style=\"red\"/>\n"
                                                     "<Button style=\"red\"/>\n</VerticalLayout></Window>\n")}});
    const std::string line = " class \"red\" (" + dir + "window.xml:3:19): colour \"#GG0000\" is not all hexadecimal "
                             "digits, read as #00000000 ";
    EXPECT_EQ(Starting(messages, "ERROR: " + dir + "window.xml:"),
              (Lines{"ERROR: " + dir + "window.xml:5:10:" + line, "ERROR: " + dir + "window.xml:7:9:" + line}));
    EXPECT_EQ(window->GetRoot()->GetItemAt(3)->GetBkColor(), 0u);
}

// A class's list that breaks after a good pair names the attribute that applied the class,
// as a list that breaks at its first pair does, not the pair before the break.
TEST_F(DiagnosticsTest, AClassListThatBreaksIsNamedAtTheStyleThatAppliedIt)
{
    const Lines messages = Make(
        Scenario::Window, {File{"window.xml", kHead + std::string("<Style name=\"broken\" width=\"5\" value=\"height=6\"/>\n"
                                                                  "<VerticalLayout>\n<Control style=\"broken\"/>\n"
                                                                  "</VerticalLayout></Window>\n")}});
    EXPECT_EQ(Starting(messages, "ERROR: " + dir),
              Lines{"ERROR: " + dir + "window.xml:5:10: attribute list \"width=\"5\" height=6\": no opening "
                    "quotation mark "});
    EXPECT_EQ(window->GetRoot()->GetItemAt(0)->GetFixedWidth(), 5);
}

// A class written again, word for word, in another file is named where that file wrote it
// once that file is built: the place of a class is not kept from the window built before.
TEST_F(DiagnosticsTest, AClassWrittenAgainIsNamedWhereItWasWrittenLast)
{
    const auto file = [](const std::string& name, const std::string& lead) {
        return File{name, kHead + lead + "<Style name=\"red\" bkcolor=\"#GG0000\"/>\n<VerticalLayout>\n"
                                      "<Control style=\"red\"/>\n</VerticalLayout></Window>\n"};
    };
    const std::string line = "colour \"#GG0000\" is not all hexadecimal digits, read as #00000000 ";
    const Lines first = Make(Scenario::Window, {file("window.xml", "")});
    EXPECT_EQ(Starting(first, "ERROR: " + dir),
              Lines{"ERROR: " + dir + "window.xml:5:10: class \"red\" (" + dir + "window.xml:3:19): " + line});
    vonktest::DeleteTree(*window);
    window.reset();
    Put(file("other.xml", "\n\n"));
    vonktest::LogCapture log;
    window = vonktest::OpenMarkup(L"other.xml");
    EXPECT_EQ(Starting(log.Messages(), "ERROR: " + dir),
              Lines{"ERROR: " + dir + "other.xml:7:10: class \"red\" (" + dir + "other.xml:5:19): " + line});
}

// Past the bound a failed image still gets its line, but ever more rarely, however slowly
// the window paints: of the failures past the bound only the 1st, 2nd, 4th, 8th ... are
// logged. Here five images fail past it at each paint of a window that paints once a
// second, as a clock does: failures 1 to 5 at the first paint, 6 to 10 and 11 to 15 later.
TEST_F(DiagnosticsTest, ImagesPastTheBoundAreLoggedEverMoreRarely)
{
    const auto failures = [](const Lines& messages) {
        return std::count_if(messages.begin(), messages.end(), [](const std::string& message) {
            return message.find("cannot be loaded from") != std::string::npos;
        });
    };
    const long first = failures(Make(Scenario::Window, {ManyMissingImages(1029)}));
    std::vector<long> later;
    for (int paint = 0; paint < 2; ++paint) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        vonktest::LogCapture log;
        headless::Paint();
        later.push_back(failures(log.Messages()));
    }
    EXPECT_EQ(first, 1024 + 3) << "failures 1, 2 and 4 past the bound";
    EXPECT_EQ(later, (std::vector<long>{1, 0})) << "failure 8, and none of 11 to 15";
}

// A correct window logs nothing that the README's filter keeps: colours of eight digits,
// booleans, entities and character references, a string table and its texts, images,
// tiles within the bound and a plug-in that loads.
TEST_F(DiagnosticsTest, ACorrectWindowLogsNoDiagnostic)
{
    EndsWithin(20);
    const Lines messages = Make(
        Scenario::Window,
        {Strings("<String>\n  <Item name=\"title\" value=\"Caf&#233; &amp; more\"/>\n</String>"),
         Copy("images/red.png", "{data}/resources/images/red-3x2.png"),
         Copy("images/px.png", "{data}/resources/images/px-1x1.png"),
         Copy("plugins/controls.so", "{lib}/libvonk-test-plugin.so"),
         File{"window.xml", kHead + std::string("<Font name=\"body\" size=\"14\" default=\"true\"/>\n"
                                                "<Style name=\"framed\" bkimage=\"file='images/red.png' "
                                                "corner='1,1,1,1'\" bordersize=\"1\"/>\n<VerticalLayout "
                                                "bkcolor=\"#FF203040\" mouse=\"false\">\n"
                                                "<Label textid=\"title\" textcolor=\"#FFFFFFFF\" visible=\"true\"/>\n"
                                                "<Label text=\"&lt;b&gt; &quot;x&quot; &apos;y&apos; &#x41;\"/>\n"
                                                "<Control style=\"framed\" height=\"20\"/>\n"
                                                "<Control bkimage=\"file='images/px.png' xtiled='true' "
                                                "ytiled='true'\" height=\"40\"/>\n"
                                                "</VerticalLayout></Window>\n")}});
    EXPECT_EQ(GlobalManager::GetPlugins().size(), 1u);
    EXPECT_EQ(Filtered(messages, dir), Lines{});
    EXPECT_STREQ(window->GetRoot()->GetItemAt(0)->GetText().GetData(), L"Caf\u00e9 & more");
    // Which table was loaded is a routine line.
    const std::string loaded = "string table " + dir + "values/strings.xml loaded for the locale ";
    bool named = false;
    for (const std::string& message : messages)
        named = named || WithoutPrefix(message).rfind(loaded, 0) == 0;
    EXPECT_TRUE(named);
}

// However small its tiles and large its control, one image-attribute string makes a
// bounded number of draw calls: here 64 million tiles become one stretched centre.
TEST_F(DiagnosticsTest, TilesPastTheBoundDrawAsOneStretchedCentre)
{
    EndsWithin(20);
    for (const Mistake& mistake : kMistakes) {
        if (std::string(mistake.name) == "TilesWithoutEnd")
            Make(Scenario::Window, mistake.files);
    }
    headless::ClearJournal();
    headless::Paint();
    EXPECT_EQ(headless::JournalOf("Render.AlphaBlend"), Lines{"Render.AlphaBlend(0,0,8000,8000,0,0,1,1,255)"});
}

}  // namespace
