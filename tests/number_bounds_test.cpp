// Hostile numbers: the extremes of int, and past them, in every size-like attribute of
// every control class, a huge default font and scale factors that no window has. Each
// row builds a window in which every class stands under a list header and in a scrolled
// container, then lays it out, paints it, turns the wheel and clicks all over it. The
// sanitized build halts on any overflow; both builds check that no rectangle turned
// inside out and that markup's numbers beyond their ranges got their lines.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "markup_window.h"
#include "test_support.h"
#include "user_actions.h"

namespace {

using vonktest::Lines;

// The markup of one window in a folder of its own, the resource directory while it lives.
class Skin {
public:
    Skin(const std::string& name, const std::string& markup)
        : m_dir(testing::TempDir() + "vonk-numbers-" + std::to_string(getpid()) + "-" + name + "/")
    {
        std::filesystem::create_directories(m_dir);
        std::filesystem::copy_file(vonktest::DataDir() + "/resources/images/red-3x2.png", m_dir + "red.png");
        std::ofstream(m_dir + "w.xml") << markup;
        CResourceMgr::SetResourePath(CUIString(std::wstring(m_dir.begin(), m_dir.end()).c_str()));
    }
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;
    ~Skin() { std::filesystem::remove_all(m_dir); }

    const std::string& Path() const { return m_dir; }

private:
    std::string m_dir;
};

// What a row writes: an attribute with the value filled into its pattern, on every
// control or on the window; the default font's size.
struct Row {
    std::string attribute;
    std::string pattern;  // "#" stands for the value
    bool onWindow = false;
};

std::string Filled(const std::string& pattern, const std::string& value)
{
    std::string text;
    for (const char letter : pattern)
        text += letter == '#' ? value : std::string(1, letter);
    return text;
}

// Every class of control, each with something inside it to lay out, as markup.
std::string EveryClass(const std::string& attribute)
{
    const std::string a = " " + attribute + " ";
    return "<Control" + a + "/>\n<Container" + a + "><Label text=\"c\"/></Container>\n" +
           "<HorizontalLayout sepwidth=\"4\"" + a + "><Label text=\"h\"/><Control/></HorizontalLayout>\n" +
           "<VerticalLayout sepheight=\"-4\"" + a + "><Label text=\"v\"/><Control/></VerticalLayout>\n" +
           "<TileLayout" + a + "><Label text=\"t\"/><Button text=\"u\"/><Control/></TileLayout>\n" +
           "<TileExLayout" + a + "><Label text=\"t\"/><Button text=\"u\"/></TileExLayout>\n" +
           "<TabLayout" + a + "><Label text=\"p0\"/><Label text=\"p1\"/></TabLayout>\n" +
           "<Button text=\"b\"" + a + "/>\n<Label text=\"l\"" + a + "/>\n<Text text=\"x\"" + a + "/>\n" +
           "<Option text=\"o\" group=\"g\"" + a + "/>\n<CheckBox text=\"k\"" + a + "/>\n" +
           "<Progress text=\"p\"" + a + "/>\n<Slider thumbsize=\"10,10\"" + a + "/>\n" +
           "<ScrollBar" + a + "/>\n<ScrollBar hor=\"true\"" + a + "/>\n" +
           "<List" + a + "><ListHeader" + a + "><ListHeaderItem text=\"n\" width=\"50\"" + a +
           "/><ListHeaderItem text=\"m\"" + a + "/></ListHeader>\n" +
           "<ListTextElement text=\"e\"" + a + "/><ListLabelElement text=\"f\"" + a + "/>" +
           "<ListContainerElement" + a + "><Label text=\"g\"/></ListContainerElement></List>\n";
}

// The window: a list whose header holds every class too, and a scrolled column of them.
std::string Markup(const Row& row, const std::string& value, const std::string& fontSize)
{
    const std::string attribute = row.attribute + "=\"" + Filled(row.pattern, value) + "\"";
    const std::string onControls = row.onWindow ? "" : attribute;
    return "<Window size=\"400,300\" " + (row.onWindow ? attribute : "") + ">\n" + "<Font name=\"big\" size=\"" +
           fontSize + "\" default=\"true\"/>\n<VerticalLayout>\n<List name=\"list\" height=\"120\" " + onControls +
           ">\n<ListHeader name=\"header\">\n<ListHeaderItem name=\"column\" text=\"Name\" width=\"100\"/>\n" +
           "<ListHeaderItem text=\"Size\"/>\n" + EveryClass(onControls) + "</ListHeader>\n" +
           "<ListTextElement text=\"row\"/>\n<ListLabelElement text=\"label\"/>\n</List>\n" +
           "<VerticalLayout name=\"scrolled\" vscrollbar=\"true\" hscrollbar=\"true\" height=\"150\">\n" +
           EveryClass(onControls) + "<Control height=\"1000\" width=\"1000\"/>\n</VerticalLayout>\n" +
           "</VerticalLayout>\n</Window>\n";
}

// Every control that the window's tree holds, a list's header and items included.
std::vector<CUIControl*> Controls(CUIWindow& window)
{
    std::vector<CUIControl*> all;
    std::vector<CUIControl*> pending{window.GetRoot()};
    while (!pending.empty()) {
        CUIControl* control = pending.back();
        pending.pop_back();
        if (control == nullptr)
            continue;
        all.push_back(control);
        for (int i = 0; i < control->GetCount(); ++i)
            pending.push_back(control->GetItemAt(i));
        if (auto* list = static_cast<CListUI*>(control->GetInterface(L"List")))
            pending.push_back(list->GetHeader());
    }
    return all;
}

// No control's rectangle is inside out, as a wrapped sum leaves it.
void ExpectNoRectangleInsideOut(CUIWindow& window)
{
    for (CUIControl* control : Controls(window)) {
        const CUIRect rc = control->GetPos();
        EXPECT_TRUE(rc.right >= rc.left && rc.bottom >= rc.top)
            << vonktest::Narrow(control->GetClass()) << " at " << vonktest::Text(rc);
    }
}

// A layout, a paint, the wheel both ways and a click every 25 pixels over the window,
// then another paint.
void UseAllOver(CUIWindow& window)
{
    CMsgHandler* handler = headless::LastHandler();
    window.GetRoot()->NeedUpdate();
    vonktest::Paint(handler);
    for (int y = 5; y < 300; y += 25) {
        for (int x = 5; x < 400; x += 25) {
            vonktest::Wheel(handler, x, y, 1);
            vonktest::Wheel(handler, x, y, 0);
            vonktest::Click(handler, x, y);
        }
    }
    vonktest::Paint(handler);
    ExpectNoRectangleInsideOut(window);
}

struct Opened {
    Opened(const std::string& name, const std::string& markup) : skin(name, markup)
    {
        vonktest::LogCapture log;
        window = vonktest::OpenMarkup(L"w.xml");
        lines = log.Messages();
    }
    ~Opened() { vonktest::DeleteTree(*window); }

    Skin skin;
    std::unique_ptr<vonktest::MarkupWindow> window;
    Lines lines;
};

// Every size-like attribute that some class reads, and the window's.
const Row kRows[] = {
    {"width", "#"},
    {"height", "#"},
    {"minwidth", "#"},
    {"minheight", "#"},
    {"maxwidth", "#"},
    {"maxheight", "#"},
    {"pos", "#,#,#,#"},
    {"pos", "-2147483648,-2147483648,#,#"},
    {"padding", "#,#,#,#"},
    {"bordersize", "#"},
    {"focusbordersize", "#"},
    {"index", "#"},
    {"bkimage", "file='red.png' dest='#,#,#,#' source='#,#,#,#' corner='#,#,#,#'"},
    {"bkimage", "file='red.png' size='#,#' padding='#,#,#,#'"},
    {"inset", "#,#,#,#"},
    {"childpadding", "#"},
    {"originalwidth", "#"},
    {"originalHeight", "#"},
    {"sepwidth", "#"},
    {"sepheight", "#"},
    {"textpadding", "#,#,#,#"},
    {"ellipsis", "#"},
    {"bindtabindex", "#"},
    {"selectedid", "#"},
    {"itemsize", "#,#"},
    {"itemtextpadding", "#,#,#,#"},
    {"columns", "#"},
    {"rows", "#"},
    {"childvpadding", "#"},
    {"min", "#"},
    {"max", "#"},
    {"value", "#"},
    {"step", "#"},
    {"forepadding", "#"},
    {"thumbsize", "#,#"},
    {"linesize", "#"},
    {"range", "#"},
    {"size", "#,#", true},
    {"initsize", "#,#", true},
    {"mininfo", "#,#", true},
    {"maxinfo", "#,#", true},
    {"caption", "#,#,#,#", true},
    {"sizebox", "#,#,#,#", true},
};

class HostileNumbers : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { vonktest::StartHeadless(); }
};

// Each value through every attribute, with a font of size 12 and with the huge font.
TEST_P(HostileNumbers, EveryAttributeOfEveryClassLaysOutPaintsAndTakesInput)
{
    int number = 0;
    for (const Row& row : kRows) {
        for (const char* font : {"12", "2147483647"}) {
            SCOPED_TRACE(row.attribute + "=\"" + Filled(row.pattern, GetParam()) + "\" font " + font);
            const Opened opened("row" + std::to_string(number++), Markup(row, GetParam(), font));
            ASSERT_NE(opened.window->GetRoot(), nullptr);
            UseAllOver(*opened.window);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Extremes, HostileNumbers,
                         testing::Values("-2147483648", "-1", "0", "2147483647", "99999999999999999999"));

// The lines about numbers outside their ranges.
Lines OutsideLines(const Lines& lines)
{
    Lines outside;
    for (const std::string& line : lines) {
        if (line.find(" outside ") != std::string::npos)
            outside.push_back(line);
    }
    return outside;
}

// A line that names where, a file and line (a column may follow), and ends with message.
void ExpectLine(const std::string& line, const std::string& where, const std::string& message)
{
    EXPECT_NE(line.find("ERROR: " + where), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), message.size())), message);
}

// A number of markup outside its attribute's range gets one line at its element, names
// the attribute and says what was read; a number at the ends of its range gets none.
TEST(MarkupNumbers, ANumberOutsideItsRangeIsHeldWithinItWithALine)
{
    vonktest::StartHeadless();
    const struct {
        const char* element;
        const char* message;  // "" for none
        const char* read;
    } rows[] = {
        {"<Control name=\"it\" width=\"2147483648\"/>",
         "width \"2147483648\" is outside 0..1000000, read as 1000000 ", "1000000x0"},
        {"<Control name=\"it\" width=\"7\" height=\"-1\"/>", "height \"-1\" is outside 0..1000000, ignored ", "7x0"},
        {"<Control name=\"it\" width=\"1000000\" height=\"0\" padding=\"-1000000,0,0,1000000\"/>", "", "1000000x0"},
        {"<Control name=\"it\" maxwidth=\"99999999999999999999\"/>",
         "maxwidth \"99999999999999999999\" is outside 0..1000000, read as 1000000 ", "0x0"},
        {"<Control name=\"it\" pos=\"0,0,5,2147483647\"/>",
         "pos \"0,0,5,2147483647\" has a number outside -1000000..1000000, held within it ", "5x1000000"},
        {"<Container name=\"it\" inset=\"1,2,3,-2147483648\"/>",
         "inset \"1,2,3,-2147483648\" has a number outside -1000000..1000000, held within it ", "0x0"},
        {"<TileLayout name=\"it\" columns=\"-1\"/>", "columns \"-1\" is outside 0..10000, read as 0 ", "0x0"},
        {"<Progress name=\"it\" min=\"-2147483649\"/>",
         "min \"-2147483649\" is outside -2147483648..2147483647, read as -2147483648 ", "0x12"},
        {"<Slider name=\"it\" thumbsize=\"10,1000001\"/>",
         "thumbsize \"10,1000001\" has a number outside 0..1000000, held within it ", "0x12"},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.element);
        const Opened opened("line" + std::to_string(number++),
                            std::string("<Window>\n<VerticalLayout>\n") + row.element + "\n</VerticalLayout>\n</Window>\n");
        CUIControl* it = opened.window->FindControl(L"it");
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(std::to_string(it->GetFixedWidth()) + "x" + std::to_string(it->GetFixedHeight()), row.read);
        const Lines outside = OutsideLines(opened.lines);
        if (*row.message == '\0') {
            EXPECT_EQ(outside, Lines{});
            continue;
        }
        ASSERT_EQ(outside.size(), 1u);
        ExpectLine(outside[0], opened.skin.Path() + "w.xml:3:", row.message);
    }
}

// The window's own numbers and a font's size.
TEST(MarkupNumbers, TheWindowsSizesAndAFontsSizeAreHeldWithinTheirRanges)
{
    vonktest::StartHeadless();
    const Opened opened("window", "<Window size=\"2000000,30\" mininfo=\"-5,0\">\n<Font name=\"f\" size=\"5000\"/>\n"
                                  "<Font name=\"g\" size=\"0\"/>\n<Control/>\n</Window>\n");
    CUISize size;
    opened.window->GetInitSize(size);
    EXPECT_EQ(vonktest::Size(size), "1000000,30");
    EXPECT_EQ(opened.window->GetPaintManager()->GetFont(L"f")->GetOrgSize(), 4096);
    EXPECT_EQ(opened.window->GetPaintManager()->GetFont(L"g")->GetOrgSize(), 1);
    const Lines outside = OutsideLines(opened.lines);
    const struct {
        const char* where;
        const char* message;
    } expected[] = {
        {"w.xml:1:", "size \"2000000,30\" has a number outside 0..1000000, held within it "},
        {"w.xml:1:", "mininfo \"-5,0\" has a number outside 0..1000000, held within it "},
        {"w.xml:2:", "size \"5000\" is outside 1..4096, read as 4096 "},
        {"w.xml:3:", "size \"0\" is outside 1..4096, read as 1 "},
    };
    ASSERT_EQ(outside.size(), std::size(expected));
    for (size_t i = 0; i < outside.size(); ++i)
        ExpectLine(outside[i], opened.skin.Path() + expected[i].where, expected[i].message);
}

// The faults once reported: a huge default font over a list whose header has columns, and
// the wheel over a column. A plain build wrapped the header's height round to negative.
TEST(HostileFont, AListHeaderUnderAHugeFontKeepsItsSizesAndTakesTheWheel)
{
    vonktest::StartHeadless();
    for (const char* font : {"2147483647", "-2147483648", "0"}) {
        SCOPED_TRACE(font);
        const Opened opened(std::string("font") + font, Markup({"name", "x"}, "", font));
        CUIControl* header = opened.window->FindControl(L"header");
        CUIControl* column = opened.window->FindControl(L"column");
        ASSERT_TRUE(header && column);
        EXPECT_GE(column->EstimateSize({400, 300}).cy, 0);
        EXPECT_GE(header->EstimateSize({400, 300}).cy, 0);
        const CUIRect rc = column->GetPos();
        vonktest::Wheel(headless::LastHandler(), static_cast<int>(rc.left + 1), static_cast<int>(rc.top + 1), 1);
        UseAllOver(*opened.window);
    }
}

// Scale factors that no window has: those that the DPI holder refuses are refused with a
// line and the factors stay; finite large ones lay out without overflow.
TEST(HostileScale, ScaleFactorsOutOfReachAreRefusedAndLargeOnesLayOut)
{
    vonktest::StartHeadless();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double factor;
        bool refused;
    } rows[] = {{nan, true}, {inf, true}, {-inf, true}, {0, true},      {0.1, true}, {-1e300, true},
                {1e9, false}, {1e300, false}, {0.11, false}, {2.5, false}};
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.factor);
        const Opened opened("scale" + std::to_string(number++), Markup({"name", "x"}, "", "12"));
        vonktest::LogCapture log;
        opened.window->OnScaleChange(row.factor, row.factor);
        EXPECT_EQ(opened.window->GetWidthScale(), row.refused ? 1.0 : row.factor);
        UseAllOver(*opened.window);
        opened.window->OnScaleChange(1.5, row.factor);
        EXPECT_EQ(opened.window->GetWidthScale(), row.refused ? 1.0 : 1.5);
        EXPECT_EQ(opened.window->GetHeightScale(), row.refused ? 1.0 : row.factor);
        UseAllOver(*opened.window);
        int refusals = 0;
        for (const std::string& line : log.Messages())
            refusals += line.find("scale factors") != std::string::npos && line.find("refused") != std::string::npos;
        EXPECT_EQ(refusals, row.refused ? 2 : 0);
    }
}

}  // namespace
