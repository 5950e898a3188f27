// Markup attributes of the base control: values good and refused, attribute lists,
// and classes found through the window's resources, its own styles and the process.

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "test_support.h"
#include "user_actions.h"

namespace {

using vonktest::Lines;
using vonktest::Narrow;
using vonktest::Text;

// A copy of text in a buffer of exactly its size, so that reading past its end is caught.
std::unique_ptr<wchar_t[]> Exact(const wchar_t* text)
{
    // The length counts the terminating null, and wmemcpy copies it too, so the copy ends exactly
    // at the last element of the array: "ab" makes a buffer of 3 wide characters.
    const size_t length = wcslen(text) + 1;
    std::unique_ptr<wchar_t[]> copy(new wchar_t[length]);
    wmemcpy(copy.get(), text, length);
    return copy;
}

// Matches a part anywhere in any captured line, so callers name only a distinctive piece of a log
// message; an empty list of lines gives false.
bool AnyContains(const Lines& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Everything the base attributes can change that a getter shows.
std::string State(CUIControl& c)
{
    // Joining every getter into one string lets a test compare a whole control before and after a
    // call with a single EXPECT_EQ, and shows on failure which field moved.
    const tagSIZE xy = c.GetFixedXY();
    return "name=" + Narrow(c.GetName()) + " xy=" + std::to_string(xy.cx) + "," + std::to_string(xy.cy) +
           " size=" + std::to_string(c.GetFixedWidth()) + "x" + std::to_string(c.GetFixedHeight()) +
           " min=" + std::to_string(c.GetMinWidth()) + "x" + std::to_string(c.GetMinHeight()) +
           " max=" + std::to_string(c.GetMaxWidth()) + "x" + std::to_string(c.GetMaxHeight()) +
           " padding=" + Text(c.GetPadding()) + " bk=" + std::to_string(c.GetBkColor()) +
           " border=" + std::to_string(c.GetBorderSize()) + "/" + std::to_string(c.GetBorderColor()) +
           " bkimage=" + Narrow(c.GetBkImage()) + " text=" + Narrow(c.GetText()) +
           " tooltip=" + Narrow(c.GetToolTip()) + " userdata=" + Narrow(c.GetUserData()) +
           " enabled=" + std::to_string(c.IsEnabled()) + " mouse=" + std::to_string(c.IsMouseEnabled()) +
           " visible=" + std::to_string(c.IsVisible()) + " float=" + std::to_string(c.IsFloat()) +
           " mousechild=" + std::to_string(c.IsMouseChildEnabled()) + " anchor=" + std::to_string(c.GetAnchorAlign()) +
           " parentstate=" + std::to_string(c.IsUseParentState()) + " small=" + std::to_string(c.IsUseSmallScale());
}

// One attribute written to a fresh control: the name and value given to SetAttribute, a reader
// that turns the resulting state into text, and the text it must produce.
struct ValueCase {
    const wchar_t* name;
    const wchar_t* value;
    std::function<std::string(CUIControl&)> read;
    std::string expected;
};

// Formats the fixed position and size as "x,y WxH", so one string checks both what pos sets and
// what it derives: pos "10,20,110,60" gives "10,20 100x40", the width being 110 - 10 and the
// height 60 - 20.
std::string FixedXYAndSize(CUIControl& c)
{
    const tagSIZE xy = c.GetFixedXY();
    return std::to_string(xy.cx) + "," + std::to_string(xy.cy) + " " + std::to_string(c.GetFixedWidth()) + "x" +
           std::to_string(c.GetFixedHeight());
}

// The table also pins the edge cases: an inverted rectangle yields a 0x0 size, a width that does
// not start with a number reads as 0, and only the lower-case "true" enables a control, "True"
// leaving it disabled.
TEST(Attributes, EachValueTakesEffectAsItsTableSays)
{
    const auto padding = [](CUIControl& c) { return Text(c.GetPadding()); };
    const auto bk = [](CUIControl& c) { return std::to_string(c.GetBkColor()); };
    const auto border = [](CUIControl& c) { return std::to_string(c.GetBorderColor()); };
    const auto width = [](CUIControl& c) { return std::to_string(c.GetFixedWidth()); };
    const auto anchor = [](CUIControl& c) { return std::to_string(c.GetAnchorAlign()); };
    const auto enabled = [](CUIControl& c) { return std::to_string(c.IsEnabled()); };
    const std::vector<ValueCase> cases = {
        {L"pos", L"10,20,110,60", FixedXYAndSize, "10,20 100x40"},
        {L"pos", L"-1,5,30,25", FixedXYAndSize, "30,5 31x20"},
        {L"pos", L"40,30,10,10", FixedXYAndSize, "40,30 0x0"},
        // Edges beyond int stop at its ends.
        {L"pos", L"-99999999999999999999,0,99999999999999999999,10", FixedXYAndSize, "1000000,0 1000000x10"},
        {L"padding", L"1,2,3,4", padding, "1,2,3,4"},
        {L"padding", L"-99999999999999999999,0,0,99999999999999999999", padding, "-1000000,0,0,1000000"},
        {L"bkcolor", L"#FF112233", bk, std::to_string(0xFF112233ul)},
        {L"bkcolor1", L"#80ABCDEF", bk, std::to_string(0x80ABCDEFul)},
        {L"bordercolor", L"#FF00FF00", border, std::to_string(0xFF00FF00ul)},
        {L"bordersize", L"3", [](CUIControl& c) { return std::to_string(c.GetBorderSize()); }, "3"},
        {L"bkimage", L"file='a.png' fade='100'", [](CUIControl& c) { return Narrow(c.GetBkImage()); },
         "file='a.png' fade='100'"},
        {L"width", L" 42px", width, "42"},
        {L"width", L"wide", width, "0"},
        {L"height", L"17", [](CUIControl& c) { return std::to_string(c.GetFixedHeight()); }, "17"},
        {L"minwidth", L"5", [](CUIControl& c) { return std::to_string(c.GetMinWidth()); }, "5"},
        {L"minheight", L"6", [](CUIControl& c) { return std::to_string(c.GetMinHeight()); }, "6"},
        {L"maxwidth", L"300", [](CUIControl& c) { return std::to_string(c.GetMaxWidth()); }, "300"},
        {L"maxheight", L"400", [](CUIControl& c) { return std::to_string(c.GetMaxHeight()); }, "400"},
        {L"name", L"okbtn", [](CUIControl& c) { return Narrow(c.GetName()); }, "okbtn"},
        {L"controlname", L"other", [](CUIControl& c) { return Narrow(c.GetName()); }, "other"},
        {L"text", L"a \"b\" c", [](CUIControl& c) { return Narrow(c.GetText()); }, "a \"b\" c"},
        {L"tooltip", L"tip", [](CUIControl& c) { return Narrow(c.GetToolTip()); }, "tip"},
        {L"userdata", L"42", [](CUIControl& c) { return Narrow(c.GetUserData()); }, "42"},
        {L"enabled", L"True", enabled, "0"},
        {L"enabled", L"true", enabled, "1"},
        {L"mouse", L"false", [](CUIControl& c) { return std::to_string(c.IsMouseEnabled()); }, "0"},
        {L"visible", L"no", [](CUIControl& c) { return std::to_string(c.IsVisible()); }, "0"},
        {L"float", L"true", [](CUIControl& c) { return std::to_string(c.IsFloat()); }, "1"},
        {L"mousechild", L"false", [](CUIControl& c) { return std::to_string(c.IsMouseChildEnabled()); }, "0"},
        {L"useparentstate", L"true", [](CUIControl& c) { return std::to_string(c.IsUseParentState()); }, "1"},
        {L"usesmallescale", L"true", [](CUIControl& c) { return std::to_string(c.IsUseSmallScale()); }, "1"},
        {L"anchoralign", L"right", anchor, std::to_string(ANCHOR_TOP | ANCHOR_RIGHT)},
        {L"anchoralign", L"bottom", anchor, std::to_string(ANCHOR_LEFT | ANCHOR_BOTTOM)},
        {L"anchoralign", L"vcenter", anchor, std::to_string(ANCHOR_CENTER | ANCHOR_VCENTER)},
        {L"anchoralign", L"right,vcenter", anchor, std::to_string(ANCHOR_RIGHT | ANCHOR_VCENTER)},
        {L"anchoralign", L"left vcenter", anchor, std::to_string(ANCHOR_CENTER | ANCHOR_VCENTER)},
    };
    // Each case gets a new control, so no earlier value can make a later one pass, and a failure
    // names the attribute and value.
    for (const ValueCase& c : cases) {
        CUIControl control;
        control.SetAttribute(c.name, c.value);
        EXPECT_EQ(c.read(control), c.expected) << Narrow(c.name) << "=" << Narrow(c.value);
    }
}

TEST(Attributes, RefusedValuesChangeNothingAndAreLogged)
{
    // A value that the control must refuse, with a piece of the log line the refusal must write.
    struct Refused {
        const wchar_t* name;
        const wchar_t* value;
        const char* logged;
    };
    // Rectangles with too few numbers and colours without a leading "#", the empty one included.
    const Refused cases[] = {
        {L"pos", L"10,20", "pos \"10,20\" is no rectangle"},
        {L"padding", L"1,2,3", "padding \"1,2,3\" is no rectangle"},
        {L"bkcolor", L"FF112233", "colour \"FF112233\" lacks"},
        {L"bkcolor1", L"", "colour \"\" lacks"},
        {L"bordercolor", L"red", "colour \"red\" lacks"},
        {L"focusbordercolor", L"00ff00", "colour \"00ff00\" lacks"},
    };
    for (const Refused& c : cases) {
        CUIControl control;
        // The state before the call, to show the refused value left every field as it was.
        const std::string before = State(control);
        // The capture is made before SetAttribute, so the refusal's log line falls inside it.
        vonktest::LogCapture log;
        const auto value = Exact(c.value);
        control.SetAttribute(c.name, value.get());
        EXPECT_EQ(State(control), before) << Narrow(c.name) << "=" << Narrow(c.value);
        EXPECT_TRUE(AnyContains(log.Messages(), c.logged)) << Narrow(c.name) << "=" << Narrow(c.value);
    }
}

// However a colour is written, the control takes what the parser reads from it, and only a
// colour of six digits or with a letter that is no hexadecimal digit gets a line.
TEST(Attributes, ColourOfAnyDigitsIsWhatTheParserReads)
{
    struct Written {
        const wchar_t* value;
        bool logged;
    };
    const Written cases[] = {
        {L"#F", false},          {L"#fFf", false},        {L"#12345", false},  {L"#1234567", false},
        {L"#FF112233", false},   {L"#0123456789ABCDEF", false},
        // Seventeen digits are past 64 bits, and read as all ones.
        {L"#10123456789ABCDEF", false},
        {L"#abcdef", true},      {L"#", true},            {L"#12G4", true},    {L"# 12", true},
        {L"#-1", true},          {L"#0x12", true},        {L"#FF11223Z", true},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(Narrow(c.value));
        unsigned long parsed = 0;
        // The parser must accept every one of these, even those that get a log line, so the
        // control is held to the value the parser reads rather than to a number worked out here.
        ASSERT_TRUE(ParseColorString(c.value, parsed));
        CUIControl control;
        vonktest::LogCapture log;
        const auto value = Exact(c.value);
        control.SetAttribute(L"bkcolor", value.get());
        EXPECT_EQ(control.GetBkColor(), parsed);
        // The log is searched by the quoted value, so a line must exist exactly for the cases
        // marked logged and for no other.
        EXPECT_EQ(AnyContains(log.Messages(), "colour \"" + Narrow(c.value) + "\""), c.logged);
    }
}

TEST(Attributes, NamesWithoutEffectChangeNothingAndReportNothing)
{
    // None of these names has an effect; "Width" and "name " show that names are matched exactly,
    // case and trailing blank included.
    const wchar_t* const names[] = {L"borderround", L"borderstyle", L"keyboard", L"colorhsl", L"menu",
                                    L"shortcut",    L"virtualwnd",  L"nosuch",   L"Width",    L"name "};
    for (const wchar_t* name : names) {
        CUIControl control;
        const std::string before = State(control);
        vonktest::LogCapture log;
        // A colour and then a boolean, so a name that took either kind of value would change the
        // state.
        control.SetAttribute(name, L"#ff0000ff");
        control.SetAttribute(name, L"true");
        EXPECT_EQ(State(control), before) << Narrow(name);
        EXPECT_TRUE(log.Messages().empty()) << Narrow(name);
    }
}

// On a fresh control "bottom" alone gives ANCHOR_LEFT | ANCHOR_BOTTOM, yet here the earlier
// "right" stays, so the second word keeps the horizontal edge of the first.
TEST(Attributes, AnchorWordsAddUpOverEarlierValues)
{
    CUIControl control;
    control.SetAttribute(L"anchoralign", L"right");
    control.SetAttribute(L"anchoralign", L"bottom");
    EXPECT_EQ(control.GetAnchorAlign(), ANCHOR_RIGHT | ANCHOR_BOTTOM);
}

TEST(Attributes, TextIdTakesTheLocalisedText)
{
    const std::string dir = vonktest::DataDir() + "/resources/";
    // The resource path is set before the lookup, so GetText reads the localised texts of the test
    // data.
    CResourceMgr::SetResourePath(std::wstring(dir.begin(), dir.end()).c_str());
    const CUIString localised = CResourceMgr::GetText(L"greeting");
    // A non-empty text is required first, or an empty lookup would equal the unset text and the
    // comparisons below would prove nothing.
    ASSERT_FALSE(localised.IsEmpty());
    CUIControl control;
    control.SetAttribute(L"textid", L"greeting");
    control.SetAttribute(L"tooltipid", L"greeting");
    EXPECT_EQ(Narrow(control.GetText()), Narrow(localised));
    EXPECT_EQ(Narrow(control.GetToolTip()), Narrow(localised));
}

// ---- attribute lists ----

struct ListCase {
    const wchar_t* list;
    std::string expected;  // name, width and height after the list
    const char* logged;    // a part of the log line, or null for none
};

// Name, a blank, then "WxH"; an unnamed control therefore reads " 0x0", with the leading blank the
// expected strings keep.
std::string NameAndSize(CUIControl& c)
{
    return Narrow(c.GetName()) + " " + std::to_string(c.GetFixedWidth()) + "x" + std::to_string(c.GetFixedHeight());
}

TEST(AttributeLists, PairsApplyInOrderUntilTheListEndsOrBreaks)
{
    // Each expected string is the name and size after the whole list; "width" given twice shows
    // that pairs apply in order, the later one winning.
    const ListCase cases[] = {
        {L"", " 0x0", nullptr},
        {L"name=\"a\" width=\"5\" height=\"6\"", "a 5x6", nullptr},
        {L"name=\"a\" width=\"5\" height=\"6\" ", "a 5x6", nullptr},
        {L"width=\"5\" width=\"9\"", " 9x0", nullptr},
        {L"name=   \"a\"", "a 0x0", nullptr},
        {L"name=\"a b\"", "a b 0x0", nullptr},
        {L"name=\"a=b\"", "a=b 0x0", nullptr},
        // A pair glued to the previous one ends the list.
        {L"name=\"a\"width=\"5\"", "a 0x0", nullptr},
        // A blank before "=", a leading blank or a second blank is part of the next name.
        {L"name =\"a\" width=\"5\"", " 5x0", nullptr},
        {L" name=\"a\" width=\"5\"", " 5x0", nullptr},
        {L"width=\"5\"  name=\"a\" height=\"6\"", " 5x6", nullptr},
        // Malformed lists keep what came before the fault.
        {L"width=\"5\" height", " 5x0", "no \"=\" after a name"},
        {L"width=\"5\" height=6", " 5x0", "no opening quotation mark"},
        {L"width=\"5\" height=", " 5x0", "no opening quotation mark"},
        {L"width=\"5\" height=\"6", " 5x0", "no closing quotation mark"},
        {L"width=\"5\" name=\"", " 5x0", "no closing quotation mark"},
    };
    // Each list comes from an exact buffer so a parser running past its end is caught, and with no
    // expected piece the log must stay empty.
    for (const ListCase& c : cases) {
        CUIControl control;
        vonktest::LogCapture log;
        const auto list = Exact(c.list);
        control.ApplyAttributeList(list.get());
        EXPECT_EQ(NameAndSize(control), c.expected) << Narrow(c.list);
        const Lines messages = log.Messages();
        if (c.logged)
            EXPECT_TRUE(AnyContains(messages, c.logged)) << Narrow(c.list);
        else
            EXPECT_TRUE(messages.empty()) << Narrow(c.list);
    }
}

// A subclass's own names work in lists too.
class Tagged : public CUIControl {
public:
    // "tag" is read as a base-10 number; every other name falls through to the base control, so
    // the two kinds of name can share one list.
    void SetAttribute(const wchar_t* name, const wchar_t* value) override
    {
        if (wcscmp(name, L"tag") == 0)
            SetTag(static_cast<int>(wcstol(value, nullptr, 10)));
        else
            CUIControl::SetAttribute(name, value);
    }
};

// Passes only if ApplyAttributeList calls the virtual SetAttribute for each pair, letting "tag"
// reach the override while "width" reaches the base.
TEST(AttributeLists, GoThroughTheVirtualSetAttribute)
{
    Tagged control;
    control.ApplyAttributeList(L"tag=\"7\" width=\"3\"");
    EXPECT_EQ(control.GetTag(), 7);
    EXPECT_EQ(control.GetFixedWidth(), 3);
}

// ---- classes ----

class ClassTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The headless platform starts before the global manager and the window, and the window
        // gets its own style set before the control is attached to it.
        vonktest::StartHeadless();
        GlobalManager::Startup();
        window = std::make_unique<vonktest::PlainWindow>();
        window->Create(0, 0, 200, 100);
        window->SetStyleCustom(&own);
        control.SetOwnWindow(window.get(), nullptr, false);
    }
    // Undoes the attachment made in SetUp.
    void TearDown() override { control.SetOwnWindow(nullptr, nullptr, false); }

    // The window's paint manager serves as its resource manager, the first source of classes.
    CResourceMgr* Resources() { return window->GetPaintManager(); }

    std::unique_ptr<vonktest::PlainWindow> window;
    // The window's own styles, the second source of classes; the process-wide ones of
    // GlobalManager come last.
    StyleManager own;
    CUIControl control;
};

TEST_F(ClassTest, TheFirstSourceThatKnowsTheClassWins)
{
    Resources()->AddClass(L"both", L"width=\"10\" ");
    own.AddClass(L"both", L"height=\"20\" ");
    GlobalManager::AddClass(L"both", L"minwidth=\"30\" ");
    own.AddClass(L"mine", L"height=\"21\" ");
    GlobalManager::AddClass(L"mine", L"minwidth=\"31\" ");
    GlobalManager::AddClass(L"shared", L"minheight=\"32\" ");

    // "both" is known to all three sources, yet only the resources' width applies: the own height
    // and the global minimum width stay 0.
    control.SetAttribute(L"style", L"both");
    EXPECT_EQ(control.GetFixedWidth(), 10);
    EXPECT_EQ(control.GetFixedHeight(), 0);
    EXPECT_EQ(control.GetMinWidth(), 0);
    // "mine" is in the own styles and the global ones; the own height applies and the global
    // minimum width does not.
    control.SetAttribute(L"style", L"mine");
    EXPECT_EQ(control.GetFixedHeight(), 21);
    EXPECT_EQ(control.GetMinWidth(), 0);
    control.SetAttribute(L"style", L"shared");
    EXPECT_EQ(control.GetMinHeight(), 32);
}

TEST_F(ClassTest, AControlWithoutAWindowFindsOnlyProcessWideClasses)
{
    Resources()->AddClass(L"local", L"width=\"10\" ");
    GlobalManager::AddClass(L"shared", L"height=\"20\" ");
    CUIControl detached;
    vonktest::LogCapture log;
    // Without a window only GlobalManager is searched, so "local" is logged as unknown while
    // "shared" sets the height to 20.
    detached.SetStyle(L"local");
    detached.SetStyle(L"shared");
    EXPECT_EQ(NameAndSize(detached), " 0x20");
    EXPECT_TRUE(AnyContains(log.Messages(), "class \"local\" is not known"));
}

TEST_F(ClassTest, TheLaterOfAClassAndAnAttributeWins)
{
    Resources()->AddClass(L"wide", L"width=\"50\" ");
    // A class applies where it stands in the list: after width="5" it sets 50, and before it the
    // later width="5" wins.
    control.ApplyAttributeList(L"width=\"5\" style=\"wide\"");
    EXPECT_EQ(control.GetFixedWidth(), 50);
    control.ApplyAttributeList(L"style=\"wide\" width=\"5\"");
    EXPECT_EQ(control.GetFixedWidth(), 5);
}

TEST_F(ClassTest, AClassThatNamesItselfIsRefusedAndTheRestApplies)
{
    Resources()->AddClass(L"self", L"style=\"self\" width=\"7\" ");
    Resources()->AddClass(L"ping", L"style=\"pong\" height=\"8\" ");
    own.AddClass(L"pong", L"width=\"9\" style=\"ping\" name=\"p\" ");
    {
        vonktest::LogCapture log;
        // The nested style="self" is refused and the rest of the class still applies, so the width
        // becomes 7.
        control.SetAttribute(L"style", L"self");
        EXPECT_EQ(control.GetFixedWidth(), 7);
        EXPECT_TRUE(AnyContains(log.Messages(), "class \"self\" names itself through style, refused"));
    }
    vonktest::LogCapture log;
    // ping applies pong, whose own style="ping" is refused; pong sets width 9 and name p, then
    // ping sets height 8, giving "p 9x8".
    control.SetAttribute(L"style", L"ping");
    EXPECT_EQ(NameAndSize(control), "p 9x8");
    EXPECT_TRUE(AnyContains(log.Messages(), "class \"ping\" names itself through style, refused"));
    // Once done, the same class applies again.
    control.SetFixedWidth(1);
    control.SetStyle(L"self");
    EXPECT_EQ(control.GetFixedWidth(), 7);
}

TEST_F(ClassTest, AnUnknownClassChangesNothing)
{
    const std::string before = State(control);
    vonktest::LogCapture log;
    // An unknown class must leave every field as it was and only log its name.
    control.SetAttribute(L"style", L"nowhere");
    EXPECT_EQ(State(control), before);
    EXPECT_TRUE(AnyContains(log.Messages(), "class \"nowhere\" is not known"));
}

// ---- the focus border, which only markup sets ----

TEST_F(ClassTest, FocusBorderAttributesShowInPainting)
{
    // The control's rectangle is 0,0,50,40, which both expected DrawRect calls reuse.
    control.SetPos(CUIRect(0, 0, 50, 40), false);
    control.ApplyAttributeList(L"bordersize=\"2\" focusbordersize=\"1\" focusbordercolor=\"#ff00ff00\"");
    control.SetFocused(true);
    // Clearing the journal leaves only the calls of this one paint to compare.
    headless::ClearJournal();
    window->GetPaintContext()->SetRenderPlatform(headless::LastRender());
    control.DoPaint(window->GetPaintContext(), CUIRect(0, 0, 200, 100));
    // The normal border of size 2 is drawn first in ff000000, then the focus border of size 1 in
    // the focus colour, because the control has focus.
    EXPECT_EQ(headless::JournalOf("Render.DrawRect("),
              (Lines{"Render.DrawRect(0,0,50,40,2,ff000000)", "Render.DrawRect(0,0,50,40,1,ff00ff00)"}));
    // The paint context is given no render platform again after the paint.
    window->GetPaintContext()->SetRenderPlatform(nullptr);
}

}  // namespace
