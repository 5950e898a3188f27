// The resource pass of markup: "Window" attributes, fonts, classes, default lists and
// text colours, style files, and "global.xml" at start-up.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// A window whose GetSkinFile answers "window.xml", the same name that BuildWindow writes and then
// passes to Create.
class MarkupWindow : public CWindowImpBase {
public:
    CUIString GetSkinFile() override { return L"window.xml"; }
};

// Matches a substring anywhere in any line and answers false for an empty log. The tests pass
// message prefixes that end in a space, so whatever follows on the line may vary.
bool Contains(const Lines& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

class MarkupResourcesTest : public testing::Test {
protected:
    // Each test gets its own temporary folder as the resource path, a fresh window and an empty
    // journal. Anything the fixture itself did therefore never shows in a test's journal checks.
    void SetUp() override
    {
        vonktest::StartHeadless();
        std::string pattern = (fs::temp_directory_path() / "vonk-markup-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place in the writable buffer and answers null on failure,
        // which stops the test before dir is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        CResourceMgr::SetResourePath(CUIString(dir.wstring().c_str()));
        window = std::make_unique<MarkupWindow>();
        headless::ClearJournal();
    }

    void TearDown() override
    {
        // The window goes first, so nothing it holds outlives the folder that is removed next.
        window.reset();
        fs::remove_all(dir);
    }

    void Write(const std::string& name, const std::string& text) const
    {
        // Every file is written with the XML declaration in front, so the tests pass bare markup.
        std::ofstream(dir / name) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" << text;
    }

    // Builds a "Window" file for the test window; answers the log written meanwhile.
    Lines BuildWindow(const std::string& markup)
    {
        Write("window.xml", markup);
        // The capture starts before the builder exists, so every line logged while parsing lands
        // in the answer.
        vonktest::LogCapture log;
        CDialogBuilder builder(window.get());
        // None of these markups holds a control, so Create is expected to answer no root even
        // though the window's resources are set.
        EXPECT_EQ(builder.Create(L"window.xml", window.get(), nullptr), nullptr);
        return log.Messages();
    }

    fs::path dir;
    std::unique_ptr<MarkupWindow> window;
};

TEST_F(MarkupResourcesTest, SizeResizesTheWindowAndInitSizeOnlyStoresIt)
{
    // Each case gives the window's attributes, the init size that GetInitSize then reports, and
    // the ReSize lines expected. In the fourth case, initsize stores 300,200 first, and the later
    // size both resizes and overwrites the stored size with 800,0, the empty middle field reading
    // as 0.
    const struct {
        const char* attributes;
        long storedWidth, storedHeight;
        Lines resized;
    } cases[] = {
        {"size=\"640,480\"", 640, 480, {"Window.ReSize(640,480)"}},
        {"initsize=\"640,480\"", 640, 480, {}},
        {"size=\"800x600\" initsize=\"300, 200\"", 300, 200, {"Window.ReSize(800,600)"}},
        {"initsize=\"300,200\" size=\"800,,600\"", 800, 0, {"Window.ReSize(800,0)"}},
        {"size=\"800\"", 0, 0, {}},  // nothing after the width: refused
        {"size=\"\"", 0, 0, {}},
    };
    for (const auto& one : cases) {
        // A fresh window and journal for each case, so one case's stored size and resize lines
        // cannot leak into the next.
        window = std::make_unique<MarkupWindow>();
        headless::ClearJournal();
        BuildWindow(std::string("<Window ") + one.attributes + "/>");
        CUISize stored;
        window->GetInitSize(stored);
        EXPECT_EQ(stored.cx, one.storedWidth) << one.attributes;
        EXPECT_EQ(stored.cy, one.storedHeight) << one.attributes;
        EXPECT_EQ(headless::JournalOf("Window.ReSize"), one.resized) << one.attributes;
    }
}

TEST_F(MarkupResourcesTest, CaptionAndSizingLimitsReachTheWindow)
{
    BuildWindow("<Window caption=\"0,0,-1,30\" sizebox=\"4,4,4,4\" mininfo=\"300,200\" maxinfo=\"800,600\" "
                "selectedcolor=\"#FF00FF00\" bktrans=\"true\" showdirty=\"x\" alpha=\"y\"/>");
    const CUIRect caption = window->GetCaptionRect();
    EXPECT_EQ(caption.right, -1);
    EXPECT_EQ(caption.bottom, 30);
    window->ReSize(CUISize(100, 1000));
    EXPECT_EQ(headless::JournalOf("Window.ReSize"), (Lines{"Window.ReSize(300,600)"}));

    // An edge too large for any number is held at a million pixels, then scaled.
    BuildWindow("<Window caption=\"99999999999999999999,0,-1,48\"/>");
    // The edge stored as 1000000 is scaled by the width factor: 1000000 times 1.5 is 1500000.
    window->OnScaleChange(1.5, 1.5);
    EXPECT_EQ(window->GetCaptionRect().left, 1500000);
}

TEST_F(MarkupResourcesTest, InvalidWindowValuesAreReportedAndSkipped)
{
    const Lines log = BuildWindow("<Window caption=\"1,2\" mininfo=\"x\" linkfontcolor=\"00FF00\" size=\"9\" "
                                  "maxinfo=\"500,400\"/>");
    // Each faulty value gets its own line, made of the attribute as written followed by a space.
    for (const char* value : {"caption=\"1,2\"", "mininfo=\"x\"", "linkfontcolor=\"00FF00\"", "size=\"9\""})
        EXPECT_TRUE(Contains(log, std::string("invalid window attribute ") + value + " ")) << value;
    // A caption with only two numbers is skipped, so the rectangle stays null.
    EXPECT_TRUE(window->GetCaptionRect().IsNull());
    window->ReSize(CUISize(900, 900));  // what followed the faults still took effect
    // maxinfo, written after the faulty values, still holds the 900 by 900 request to 500 by 400.
    EXPECT_EQ(headless::JournalOf("Window.ReSize"), (Lines{"Window.ReSize(500,400)"}));
}

TEST_F(MarkupResourcesTest, FontsGoToTheWindowOrTheProcessWithTheirDefaults)
{
    GlobalManager::Startup();
    Write("global.xml", "<Global><Font name=\"title\" facename=\"Serif\" size=\"14\" bold=\"true\"/>"
                        "<Font facename=\"Nameless\"/><Fonts name=\"mixed\" facename=\"A,B\" italic=\"true\"/></Global>");
    // Clearing and starting again makes the process-wide manager read the global.xml just written.
    GlobalManager::ClearResource();
    headless::ClearJournal();
    GlobalManager::Startup();
    EXPECT_NE(GlobalManager::GetFont(L"title"), nullptr);
    EXPECT_EQ(GlobalManager::GetFonts(L"mixed").size(), 2u);
    // The Fonts element yields two fonts, each created with the whole facename A,B at the default
    // size 12 with italic set. The nameless Font makes no Font.Create line.
    EXPECT_EQ(headless::JournalOf("Font.Create"),
              (Lines{"Font.Create(Serif,14,1,0,0)", "Font.Create(A,B,12,0,0,1)", "Font.Create(A,B,12,0,0,1)"}));

    headless::ClearJournal();
    // The scale is set before the build, so Sans at size 14 is created at 21, which is 14 times
    // the first factor, 1.5.
    window->OnScaleChange(1.5, 2.0);
    BuildWindow("<Window><Font name=\"body\" facename=\"Sans\" size=\"14\" default=\"true\" underline=\"TRUE\"/>"
                "<Font facename=\"Mono\" size=\"x\"/></Window>");
    CResourceMgr* resources = window->GetPaintManager();
    // default="true" makes "body" the window's default font.
    EXPECT_EQ(resources->GetDefault(), resources->GetFont(L"body"));
    EXPECT_NE(resources->GetFont(L""), nullptr);  // a window keeps a nameless font
    EXPECT_EQ(headless::JournalOf("Font.Create"), (Lines{"Font.Create(Sans,21,0,0,0)", "Font.Create(Mono,2,0,0,0)"}));
}

TEST_F(MarkupResourcesTest, StyleElementsComposeAttributeLists)
{
    BuildWindow("<Window>"
                "<Style name=\"pairs\" width=\"10\" height=\"20\"/>"
                "<Style name=\"raw\" value=\"text=&quot;a&quot;\"/>"
                "<Style name=\"mixed\" value=\"text=&quot;a&quot;\" _value=\"v\" width=\"1\" _value=\"w\"/>"
                "<Style name=\"empty\"/>"
                "<Style width=\"5\"/>"
                "</Window>");
    CResourceMgr* resources = window->GetPaintManager();
    // Each plain attribute is written as name="value" followed by a space.
    EXPECT_EQ(resources->GetClassAttributes(L"pairs"), L"width=\"10\" height=\"20\" ");
    // value is copied raw, with no space added.
    EXPECT_EQ(resources->GetClassAttributes(L"raw"), L"text=\"a\"");
    // The raw value comes first, and each _value becomes a value pair in its place among the
    // others.
    EXPECT_EQ(resources->GetClassAttributes(L"mixed"), L"text=\"a\" value=\"v\" width=\"1\" value=\"w\" ");
    // A nameless Style is not recorded, and looking up the empty name answers an empty list.
    EXPECT_EQ(resources->GetClassAttributes(L"empty"), L"");
    EXPECT_EQ(resources->GetClassAttributes(L""), L"");
}

TEST_F(MarkupResourcesTest, EachRootRecordsOnlyTheElementsThatBelongToIt)
{
    GlobalManager::Startup();
    const Lines log = BuildWindow("<Window>"
                                  "<Default name=\"Control\" value=\"width=&quot;1&quot; \"/>"
                                  "<Default name=\"Control\" value=\"width=&quot;2&quot; \"/>"
                                  "<Default name=\"Control\" name=\"Text\" value=\"a\" value=\"b\"/>"
                                  "<TextColor name=\"ink\" value=\"#FF112233\"/>"
                                  "<Image name=\"skipped.png\"/>"
                                  "</Window>");
    // The first Default for a name wins, and the second Default for Control is ignored.
    EXPECT_STREQ(window->GetDefaultAttributeList(L"Control"), L"width=\"1\" ");
    EXPECT_STREQ(window->GetDefaultAttributeList(L"Text"), L"b");  // a repeated attribute: the later one
    // Image in Window markup is skipped without any log line.
    EXPECT_TRUE(log.empty());

    Write("global.xml", "<Global><Default name=\"Control\" value=\"x\"/><Image name=\"a.png\"/>"
                        "<Style name=\"big\" width=\"99\"/><TextColor value=\"#1\"/></Global>");
    vonktest::LogCapture globalLog;
    // The same global file built for the window reports Image, records the Style with the
    // process-wide manager, and leaves the window's Control default as it was.
    CDialogBuilder().Create(L"global.xml", window.get(), nullptr);
    EXPECT_TRUE(Contains(globalLog.Messages(), "Image is not a resource of Global markup "));
    EXPECT_EQ(GlobalManager::GetClassAttributes(L"big"), L"width=\"99\" ");
    EXPECT_EQ(window->GetDefaultAttributeList(L"Control"), std::wstring(L"width=\"1\" "));
}

TEST_F(MarkupResourcesTest, ParseStyleFillsAManagerOfTheApplications)
{
    Write("style.xml", "<Global><Font name=\"f\" facename=\"Sans\"/><Style name=\"c\" width=\"3\"/>"
                       "<TextColor name=\"ink\" value=\"#FF0000\"/>"
                       "<TextColor name=\"\" name=\"pen\" value=\"#1\" value=\"#00FF00\"/></Global>");
    Write("window_style.xml", "<Window><Font name=\"f\" facename=\"Sans\"/></Window>");
    const std::wstring styleFile = (dir / "style.xml").wstring();

    StyleManager* made = nullptr;
    // ParseStyle makes the manager and hands it over, and the test takes ownership of it.
    EXPECT_TRUE(CDialogBuilder().ParseStyle(styleFile.c_str(), &made));
    ASSERT_NE(made, nullptr);
    std::unique_ptr<StyleManager> owned(made);
    EXPECT_NE(made->GetFont(L"f"), nullptr);
    EXPECT_EQ(made->GetClassAttributes(L"c"), L"width=\"3\" ");
    EXPECT_EQ(made->GetTextColor(L"ink"), 0xFF0000ul);
    // The empty name is replaced by "pen", and the value #1 by #00FF00.
    EXPECT_EQ(made->GetTextColor(L"pen"), 0x00FF00ul);  // a repeated attribute: the later one

    StyleManager* none = nullptr;
    // A Window-rooted file is refused, and the out pointer is left null.
    EXPECT_FALSE(CDialogBuilder().ParseStyle((dir / "window_style.xml").wstring().c_str(), &none));
    EXPECT_EQ(none, nullptr);
    // With made already holding a manager, the same Window-rooted file is accepted.
    EXPECT_TRUE(CDialogBuilder().ParseStyle((dir / "window_style.xml").wstring().c_str(), &made));
    EXPECT_FALSE(CDialogBuilder().ParseStyle(styleFile.c_str(), nullptr));
    EXPECT_FALSE(CDialogBuilder().ParseStyle(L"", &made));

    vonktest::LogCapture log;
    // A missing file fails and logs its name after "load xml file error".
    EXPECT_FALSE(CDialogBuilder().ParseStyle(L"missing.xml", &made));
    EXPECT_TRUE(Contains(log.Messages(), "] load xml file error  missing.xml "));
}

TEST_F(MarkupResourcesTest, StartupBuildsGlobalMarkupUntilItOnceGaveAControl)
{
    const struct {
        const char* trailing;
        bool rebuilt;
    } cases[] = {{"", true}, {"<Control/>", false}};
    for (const auto& one : cases) {
        // Each case starts from a cleared process-wide manager, so the previous case's state is
        // gone.
        GlobalManager::ClearResource();
        Write("global.xml", std::string("<Global><Style name=\"first\" width=\"1\"/>") + one.trailing + "</Global>");
        GlobalManager::Startup();
        EXPECT_EQ(GlobalManager::GetClassAttributes(L"first"), L"width=\"1\" ");
        Write("global.xml", "<Global><Style name=\"second\" width=\"2\"/></Global>");
        GlobalManager::Startup();
        // Once a build of global.xml has produced a control, a later Startup does not read the
        // file again, so "second" never appears.
        EXPECT_EQ(GlobalManager::GetClassAttributes(L"second").empty(), !one.rebuilt) << one.trailing;
    }
}

TEST_F(MarkupResourcesTest, InitResourceFillsTheProcessWideManagerOnceItGaveAControl)
{
    GlobalManager::Startup();
    const struct {
        const char* trailing;
        bool rebuilt;
    } cases[] = {{"", true}, {"<Control/>", false}};
    for (const auto& one : cases) {
        StyleManager manager;
        GlobalManager::ClearResource();
        Write("global.xml", std::string("<Global><Style name=\"first\" width=\"1\"/>") + one.trailing + "</Global>");
        manager.InitResource();
        EXPECT_EQ(GlobalManager::GetClassAttributes(L"first"), L"width=\"1\" ");
        // InitResource fills the process-wide manager, not the instance it is called on.
        EXPECT_EQ(manager.GetClassAttributes(L"first"), L"") << "the resources go to the process-wide manager";

        Write("global.xml", "<Global><Style name=\"second\" width=\"2\"/></Global>");
        manager.InitResource();
        EXPECT_EQ(GlobalManager::GetClassAttributes(L"second").empty(), !one.rebuilt) << one.trailing;
        manager.ClearResource();
        manager.InitResource();
        // The instance's ClearResource lets the next InitResource read global.xml again, even
        // after a control was given.
        EXPECT_EQ(GlobalManager::GetClassAttributes(L"second"), L"width=\"2\" ") << "cleared, it builds again";
    }
}

}  // namespace
