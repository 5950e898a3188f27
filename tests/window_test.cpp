// A window on the headless backend: what reaches the backend, scaling, the
// registries, timers ticked by hand, and controls deleted while registered.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "test_support.h"

namespace {

using vonktest::Lines;
using vonktest::Text;

// Windows in these tests are built from this type, whose skin folder is the empty string.
class TestWindow : public CUIWindow {
public:
    CUIString GetSkinFolder() override { return L""; }
};

// Formats an address through an ostream, so the expected SetParent journal lines can be built from
// the same text a stream gives for that address, nullptr included.
std::string Pointer(const void* pointer)
{
    std::ostringstream out;
    out << pointer;
    return out.str();
}

// Every input event that reached a control, as "type:wParam".
std::vector<std::string>& Inputs()
{
    // A function-local static, so it outlives any one test; the timer test that records into it
    // clears it before starting its timers.
    static std::vector<std::string> inputs;
    return inputs;
}

// Handler for InputEvent; the timer test reads ticks back as "25:<timer id>", so wParam carries
// the id of the timer that fired.
bool RecordInput(void* param)
{
    // The event pointer arrives untyped through the handler's void* parameter.
    const auto* event = static_cast<const TEventUI*>(param);
    Inputs().push_back(std::to_string(event->Type) + ":" + std::to_string(event->wParam));
    return true;
}

class WindowTest : public testing::Test {
protected:
    // The headless backend is started before the window is built, and the window is created at 200
    // by 100 before the journal is cleared, so each test's journal holds only the calls the test
    // itself makes.
    void SetUp() override
    {
        vonktest::StartHeadless();
        window = std::make_unique<TestWindow>();
        window->Create(0, 0, 200, 100);
        headless::ClearJournal();
    }

    // Attaches root > (a, b) and lays it out over the whole window.
    void AttachTree()
    {
        // Names are set before the tree is attached, so the window can find a and b by name once
        // AttachDlg has run.
        a.SetName(L"a");
        b.SetName(L"b");
        root.Add(&a);
        root.Add(&b);
        // Attached before any SetPos, so the positions below are given to controls that already
        // belong to the window.
        window->AttachDlg(&root);
        root.SetPos(CUIRect(0, 0, 200, 100), false);
        a.SetPos(CUIRect(0, 0, 100, 50), false);
        b.SetPos(CUIRect(100, 0, 300, 50), false);  // reaches past the root's right edge
        // Cleared last so that neither AttachDlg nor the three SetPos calls appear in any test's
        // journal.
        headless::ClearJournal();
    }

    // The controls are declared before the window, so the window is destroyed first and never
    // outlives the tree it was given; the deleted-window test relies on this order.
    CUIControl root, a, b;
    std::unique_ptr<TestWindow> window;
};

// Building the window took one backend window and one timer, and the window registered itself as
// the backend's message handler; destroying it gives both back, the timer first, and logs one
// release message.
TEST_F(WindowTest, TakesABackendWindowAndTimerAndReturnsThemInOrder)
{
    EXPECT_EQ(headless::LastHandler(), static_cast<CMsgHandler*>(window.get()));
    EXPECT_EQ(headless::Outstanding("Window"), 1u);
    EXPECT_EQ(headless::Outstanding("Timer"), 1u);
    // Installed before the reset, so it catches what the window logs while it is destroyed.
    vonktest::LogCapture log;
    window.reset();
    const auto messages = log.Messages();
    EXPECT_EQ(headless::Journal(), (Lines{"ReleaseTimer()", "ReleaseWindow()"}));
    EXPECT_EQ(headless::Outstanding("Window"), 0u);
    EXPECT_EQ(headless::Outstanding("Timer"), 0u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("src/ui/src/UIWindow.cpp"), std::string::npos);
    EXPECT_NE(messages[0].find("] window release "), std::string::npos);
}

// With both backend requests faulted to null, the window still runs: each call below either does
// nothing or returns the empty answer (false, nullptr, timer id 0).
TEST(WindowWithoutBackendTest, ForwardsNothingWithoutABackendWindow)
{
    vonktest::StartHeadless();
    // Set before the window is built, because the window's constructor already logs the platform
    // window it received, here "(nil)".
    headless::SetFaults(headless::kNullWindow | headless::kNullTimer);
    vonktest::LogCapture log;
    TestWindow window;
    EXPECT_NE(log.Messages().at(0).find("platform window = (nil) "), std::string::npos);
    CUIControl control;
    EXPECT_FALSE(window.Create(0, 0, 10, 10));
    window.Show(true);
    window.NeedUpdate();
    window.MoveWindow(5, 5);
    EXPECT_FALSE(window.IsMaximize());
    EXPECT_EQ(window.GetRenderSharedMapName("map"), nullptr);
    EXPECT_EQ(window.SetTimer(&control, 10), 0);
    // The shown flag is kept on the window itself, so it reads true even though no backend window
    // heard Show.
    EXPECT_TRUE(window.IsShow());
    // The two requests that came back empty are all the backend heard.
    EXPECT_EQ(headless::Journal(), (Lines{"GetPlatformWindow()", "GetTimer()"}));
}

// Show and ShowPop share one shown flag and forward only a change of it: Show(1) goes out, the
// second Show(true) does not, ShowPop(false) hides, Show(false) is then no change, ShowPop(true)
// shows, and the last Show(false) hides again.
TEST_F(WindowTest, ShowReachesTheBackendOnlyOnAChange)
{
    window->Show(true);
    window->Show(true);
    window->ShowPop(false);
    window->Show(false);
    window->ShowPop(true);
    window->Show(false);
    EXPECT_EQ(headless::Journal(), (Lines{"Window.Show(1)", "Window.ShowPop(0)", "Window.ShowPop(1)", "Window.Show(0)"}));
}

// The first Invalidate is dropped because the window is not yet shown; NeedUpdate is forwarded
// whether shown or not.
TEST_F(WindowTest, InvalidateReachesTheBackendOnlyWhileShownButNeedUpdateAlways)
{
    window->Invalidate(CUIRect(1, 2, 3, 4));
    window->NeedUpdate();
    window->Show(true);
    window->Invalidate(CUIRect(1, 2, 3, 4));
    EXPECT_EQ(headless::Journal(), (Lines{"Window.NeedUpdate()", "Window.Show(1)", "Window.Invalidate(1,2,3,4)"}));
}

TEST_F(WindowTest, SizeAndPositionAreTheOnesTheBackendReported)
{
    // These simulate the backend telling the window its size and position; the getters below
    // return what was reported, not what was asked for.
    headless::ReportSize(321, 123);
    headless::ReportMove(30, 40);
    tagSIZE size{};
    tagPOINT pos{};
    window->GetSize(size);
    window->GetWindowPos(pos);
    EXPECT_EQ(size.cx, 321);
    EXPECT_EQ(size.cy, 123);
    EXPECT_EQ(pos.x, 30);
    EXPECT_EQ(pos.y, 40);

    // Moving and resizing to exactly the reported values sends nothing; only the move to a new
    // place reaches the backend.
    headless::ClearJournal();
    window->MoveWindow(30, 40);
    window->ReSize({321, 123});
    EXPECT_TRUE(headless::Journal().empty());
    window->MoveWindow(50, 60);
    EXPECT_EQ(headless::Journal(), (Lines{"Window.MoveWindow(50,60)"}));
}

// As a window system does, the backend tells the window the size that a ReSize gave once
// the call has returned, before the next thing it delivers: here the frame, which then lays
// the root out at that size.
TEST_F(WindowTest, TheBackendReportsTheSizeThatReSizeGaveBeforeItsNextDelivery)
{
    AttachTree();
    // The new size is not seen at once: GetSize still reads 200,100 until the backend reports it
    // with the next frame.
    window->ReSize(CUISize(300, 150));
    tagSIZE size{};
    window->GetSize(size);
    EXPECT_EQ(vonktest::Size(size), "200,100");
    headless::PaintFrame();
    window->GetSize(size);
    EXPECT_EQ(vonktest::Size(size), "300,150");
    EXPECT_EQ(Text(root.GetPos()), "0,0,300,150");

    // Pointer input comes after it too, and a size that the user gave replaces one not yet told.
    window->ReSize(CUISize(320, 160));
    // Pointer input is the next delivery here, so the pending 320,160 is reported before it.
    headless::MoveTo(1, 1);
    window->GetSize(size);
    EXPECT_EQ(vonktest::Size(size), "320,160");
    window->ReSize(CUISize(400, 200));
    // The user's size replaces the pending 400,200, so the frame lays out at 250,120 rather than
    // the size this window asked for.
    headless::ReportSize(250, 120);
    headless::PaintFrame();
    window->GetSize(size);
    EXPECT_EQ(vonktest::Size(size), "250,120");
}

// ReSize clamps the asked size into the minimum and maximum before sending it; for the third case
// the width 500 falls to the maximum 400 and the height 100 rises to the minimum 200, giving
// 400,200.
TEST_F(WindowTest, ReSizeKeepsWithinTheSizeLimits)
{
    const struct {
        CUISize minimum, maximum, asked;
        const char* sent;
    } cases[] = {
        {CUISize(300, 200), CUISize(), CUISize(100, 500), "Window.ReSize(300,500)"},
        {CUISize(), CUISize(400, 400), CUISize(500, 100), "Window.ReSize(400,100)"},
        {CUISize(300, 200), CUISize(400, 400), CUISize(500, 100), "Window.ReSize(400,200)"},
        {CUISize(), CUISize(-1, 500), CUISize(800, 600), "Window.ReSize(800,500)"},  // -1 limits nothing
    };
    for (const auto& c : cases) {
        // A fresh window per case, so limits set in one case never carry into the next.
        TestWindow sized;
        sized.SetMinSize(c.minimum);
        sized.SetMaxSize(c.maximum);
        // Cleared after the limits are set, so the journal holds only what ReSize sent.
        headless::ClearJournal();
        sized.ReSize(c.asked);
        EXPECT_EQ(headless::JournalOf("Window.ReSize"), Lines{c.sent});
    }
}

// The limits stored here clamp later ReSize calls, as 50 rises to 100, but without a size box
// nothing reaches the backend.
TEST_F(WindowTest, SetMinMaxSizeInfoStoresLimitsAndReachesTheBackendOnlyWithASizeBox)
{
    window->SetMinMaxSizeInfo(CUISize(100, 100), CUISize());
    window->ReSize(CUISize(800, 600));
    window->ReSize(CUISize(50, 600));
    EXPECT_EQ(headless::Journal(), (Lines{"Window.ReSize(800,600)", "Window.ReSize(100,600)"}));

    headless::ClearJournal();
    // With an empty minimum the init size 640,480 is sent in its place and an empty maximum goes
    // out as -1,-1; SetInitSize(false) itself sends no ReSize.
    window->SetInitSize(CUISize(640, 480), false);
    window->SetSizeBox(CUIRect(4, 4, 4, 4));
    window->SetMinMaxSizeInfo(CUISize(), CUISize());
    EXPECT_EQ(headless::Journal(), (Lines{"Window.SetMinMaxSizeInfo(640,480,-1,-1)"}));
    CUISize initial;
    window->GetInitSize(initial);
    EXPECT_EQ(initial.cx, 640);
}

TEST_F(WindowTest, SetInitSizeResizesOnlyWhenAsked)
{
    // Only the call passing true resizes, so the journal holds just the second size.
    window->SetInitSize(CUISize(300, 300), false);
    window->SetInitSize(CUISize(320, 240), true);
    EXPECT_EQ(headless::Journal(), (Lines{"Window.ReSize(320,240)"}));
}

// Each window operation is forwarded once, in call order; IsMaximize and IsFullScreen then read
// true.
TEST_F(WindowTest, ForwardsTheWindowOperations)
{
    TestWindow parent;
    window->SetType(2);
    window->Quite();
    window->CenterWindow();
    window->Maximize();
    EXPECT_TRUE(window->IsMaximize());
    window->Minimize();
    window->Restore();
    window->FullScreen();
    EXPECT_TRUE(window->IsFullScreen());
    // The parent is passed on as its backend window, so clearing it sends a null pointer.
    window->SetParent(&parent);
    window->SetParent(nullptr);
    EXPECT_EQ(headless::JournalOf("Window."),
              (Lines{"Window.SetType(2)", "Window.Quite()", "Window.CenterWindow()", "Window.Maximize()",
                     "Window.Minimize()", "Window.Restore()", "Window.FullScreen()",
                     "Window.SetParent(" + Pointer(parent.GetPlatform()) + ")",
                     "Window.SetParent(" + Pointer(nullptr) + ")"}));
    // The clip rectangle covers the whole 200 by 100 window.
    tagRECT clip{};
    window->GetClipRect(clip);
    EXPECT_EQ(Text(clip), "0,0,200,100");
}

// The caption is kept unscaled and each OnScaleChange sets absolute factors, so every case scales
// from its own input: 3,3,5,5 at 1.25 gives 3.75 and 6.25, truncated to 3,3,6,6, and the -1,-1
// edges are kept as they are.
TEST_F(WindowTest, CaptionRectangleIsScaledAndTruncated)
{
    const struct {
        CUIRect caption;
        double width, height;
        const char* scaled;
    } cases[] = {
        {CUIRect(0, 0, 100, 30), 1.5, 2.0, "0,0,150,60"},
        {CUIRect(0, 0, -1, -1), 1.5, 1.5, "0,0,-1,-1"},
        {CUIRect(3, 3, 5, 5), 1.25, 1.25, "3,3,6,6"},
        // Edges beyond a million pixels are held there, then scaled.
        {CUIRect(INT64_MAX, INT64_MIN, 0, 48), 1.0, 1.0, "1000000,-1000000,0,48"},
        {CUIRect(0, 0, INT64_MAX / 2, 48), 4.0, 1.0, "0,0,4000000,48"},
    };
    for (const auto& c : cases) {
        window->SetCaptionRect(c.caption);
        window->OnScaleChange(c.width, c.height);
        EXPECT_EQ(Text(window->GetCaptionRect()), c.scaled);
    }
}

// Fonts follow the smaller of the two factors, here 1.25, while width and height keep their own;
// the scale change itself asks for no relayout or repaint, and the paint manager and DPI object
// are the same object on every call.
TEST_F(WindowTest, ScaleChangeScalesFontsByTheSmallerFactorOnly)
{
    window->OnScaleChange(1.25, 1.5);
    EXPECT_DOUBLE_EQ(window->GetPaintManager()->GetScale(), 1.25);
    EXPECT_DOUBLE_EQ(window->GetWidthScale(), 1.25);
    EXPECT_DOUBLE_EQ(window->GetHeightScale(), 1.5);
    EXPECT_TRUE(headless::JournalOf("Window.").empty());  // no relayout, no repaint
    EXPECT_EQ(window->GetPaintManager(), window->GetPaintManager());
    EXPECT_EQ(window->GetDPIObj(), window->GetDPIObj());
}

// Scaled getters multiply by the factor and round up: 101 at 1.5 is 151.5, read as 152, and a
// minimum width of 10 at 1.25 is 12.5, read as 13; EstimateSize returns the scaled fixed size.
TEST_F(WindowTest, ScaledGettersRoundTheProductUp)
{
    const struct {
        double width, height;
        bool small;
        int fixedWidth, fixedHeight;
        int readWidth, readHeight, readMaxWidth, readMinWidth;
        int64_t estimateCx, estimateCy;
    } cases[] = {
        {1.25, 1.0, false, 100, 10, 125, 10, 12499, 13, 125, 10},
        {1.5, 1.5, false, 101, 10, 152, 15, 14999, 15, 152, 15},
        {2.0, 1.5, true, 100, 40, 150, 60, 19998, 20, 150, 60},  // small scale: 1.5 for the fixed size only
    };
    for (const auto& c : cases) {
        CUIControl control;
        // Initialised before scaling, so the control reads this window's factors.
        window->InitControls(&control);
        window->OnScaleChange(c.width, c.height);
        control.SetUseSmallScale(c.small);
        control.SetFixedWidth(c.fixedWidth);
        control.SetFixedHeight(c.fixedHeight);
        control.SetMinWidth(10);
        EXPECT_EQ(control.GetFixedWidth(), c.readWidth);
        EXPECT_EQ(control.GetFixedHeight(), c.readHeight);
        EXPECT_EQ(control.GetMaxWidth(), c.readMaxWidth);
        EXPECT_EQ(control.GetMinWidth(), c.readMinWidth);
        const tagSIZE estimate = control.EstimateSize({0, 0});
        EXPECT_EQ(estimate.cx, c.estimateCx);
        EXPECT_EQ(estimate.cy, c.estimateCy);
    }
}

// SetFixedXYCurrent takes a scaled value and stores it logical, 100 / 1.5 = 66.7 kept as 67, which
// reads back as 67 * 1.5 = 100.5, rounded up to 101; SetFixedXY takes logical values, so 10,20
// reads as 15,30.
TEST_F(WindowTest, FixedPositionAndPaddingAreStoredLogicalAndReadScaled)
{
    CUIControl control;
    window->InitControls(&control);
    window->OnScaleChange(1.5, 1.5);
    control.SetFixedXYCurrent({100, 100});
    tagSIZE xy = control.GetFixedXY();
    EXPECT_EQ(xy.cx, 101);  // stored as 67
    EXPECT_EQ(xy.cy, 101);
    control.SetFixedXY({10, 20});
    xy = control.GetFixedXY();
    EXPECT_EQ(xy.cx, 15);
    EXPECT_EQ(xy.cy, 30);
    window->OnScaleChange(2.0, 3.0);
    // Padding is scaled per axis: left and right by 2.0, top and bottom by 3.0.
    control.SetPadding(CUIRect(1, 1, 2, 2));
    EXPECT_EQ(Text(control.GetPadding()), "2,3,4,6");
}

TEST_F(WindowTest, SizeChangesAskTheBackendForARelayout)
{
    AttachTree();
    // Counts how many relayout requests reached the backend so far.
    const auto relayouts = [] { return headless::JournalOf("Window.NeedUpdate").size(); };
    // The negative minimum leaves the value at zero, so neither call counts as a change and no
    // relayout is asked for.
    a.SetMinWidth(-5);
    a.SetMinWidth(0);  // the current value
    EXPECT_EQ(relayouts(), 0u);
    // A fixed width asks for a relayout even when the value does not change, and marks the root as
    // needing one.
    a.SetFixedWidth(0);  // the current value, asked again
    EXPECT_GE(relayouts(), 1u);
    EXPECT_TRUE(root.IsUpdateNeeded());
}

TEST_F(WindowTest, AFloatControlAsksForItsOwnRelayoutAndAnotherForItsParents)
{
    AttachTree();
    a.SetFloat(true);
    // Laying both out again clears their update flags, so the flags checked below come only from
    // the width changes.
    root.SetPos(root.GetPos(), false);
    a.SetPos(a.GetPos(), false);
    ASSERT_FALSE(root.IsUpdateNeeded());
    // A float control's size change marks only the control itself, while the non-float b marks its
    // parent.
    a.SetFixedWidth(30);
    EXPECT_TRUE(a.IsUpdateNeeded());
    EXPECT_FALSE(root.IsUpdateNeeded());
    b.SetFixedWidth(30);
    EXPECT_TRUE(root.IsUpdateNeeded());
}

TEST_F(WindowTest, InvalidateIsClippedByEveryAncestorAndOnlyWhileShown)
{
    AttachTree();
    // Dropped: the window is not shown yet.
    a.Invalidate();
    EXPECT_TRUE(headless::Journal().empty());
    window->Show(true);
    headless::ClearJournal();
    a.Invalidate();
    b.Invalidate();
    // b's 100..300 is clipped to the root's right edge at 200.
    EXPECT_EQ(headless::Journal(), (Lines{"Window.Invalidate(0,0,100,50)", "Window.Invalidate(100,0,200,50)"}));

    b.SetPos(CUIRect(250, 0, 300, 50), false);
    headless::ClearJournal();
    b.Invalidate();  // wholly outside the root
    // Hiding may itself repaint, so the journal is cleared again before the hidden control is
    // invalidated.
    a.SetVisible(false);
    headless::ClearJournal();
    a.Invalidate();  // hidden
    EXPECT_TRUE(headless::JournalOf("Window.Invalidate").empty());
}

TEST_F(WindowTest, UpdatePosRepaintsTheOldAndNewPlaceAndFiresSizeEventOnce)
{
    AttachTree();
    window->Show(true);
    // Static so the captureless handler can reach it; reset each run because the static outlives
    // the test.
    static int sizeEvents;
    sizeEvents = 0;
    a.SizeEvent += [](void* control) {
        // Moving the control again from here fires no second event.
        if (++sizeEvents == 1)
            static_cast<CUIControl*>(control)->SetPos(CUIRect(20, 10, 160, 80), false);
        return true;
    };
    headless::ClearJournal();
    // One repaint covers the old place 0,0,100,50 and the new 20,10,160,80 together: 0,0,160,80;
    // the handler's SetPos to the same rectangle fires no second event.
    a.SetPos(CUIRect(20, 10, 160, 80), true);
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_FALSE(a.IsUpdateNeeded());
    EXPECT_EQ(headless::JournalOf("Window.Invalidate"), Lines{"Window.Invalidate(0,0,160,80)"});

    headless::ClearJournal();
    // Setting the same rectangle again fires SizeEvent once more but repaints nothing.
    a.SetPos(CUIRect(20, 10, 160, 80), false);
    EXPECT_EQ(sizeEvents, 2);
    EXPECT_TRUE(headless::Journal().empty());
}

TEST_F(WindowTest, TextChangesRepaintOnlyWhenTheTextDiffers)
{
    AttachTree();
    window->Show(true);
    headless::ClearJournal();
    // Only the first SetText changes the text and only SetEnabled(false) changes the state, so two
    // repaints in all.
    a.SetText(L"one");
    a.SetText(L"one");
    a.SetEnabled(true);
    a.SetEnabled(false);
    EXPECT_EQ(headless::JournalOf("Window.Invalidate").size(), 2u);
}

// Registering a tree puts children before their parent, so root takes "same" from child and, among
// siblings, second takes "twin" from first; lookups are case-sensitive and a null name finds
// nothing.
TEST_F(WindowTest, NamesFindTheControlReachedLast)
{
    CUIControl child, first, second;
    root.SetName(L"same");
    child.SetName(L"same");
    first.SetName(L"twin");
    second.SetName(L"twin");
    root.Add(&child);
    root.Add(&first);
    root.Add(&second);
    window->AttachDlg(&root);
    EXPECT_EQ(window->FindControl(L"same"), &root);
    EXPECT_EQ(window->FindControl(L"twin"), &second);
    EXPECT_EQ(window->FindControl(L"Twin"), nullptr);
    EXPECT_EQ(window->FindControl(static_cast<const wchar_t*>(nullptr)), nullptr);
    // The search by name walks the tree from the root and stops at the first match, so it finds
    // first where the registry holds second.
    EXPECT_EQ(window->FindSubControlByName(nullptr, L"twin"), &first);  // the search's own order
    EXPECT_EQ(window->FindSubControlByName(&child, L"twin"), nullptr);

    CUIControl added;
    added.SetName(L"twin");
    // Adding under an attached parent registers the new subtree, sets its window and parent, and
    // its name overrides the earlier entry.
    first.Add(&added);  // a subtree added later wins
    EXPECT_EQ(window->FindControl(L"twin"), &added);
    EXPECT_EQ(added.GetOwnWindow(), window.get());
    EXPECT_EQ(added.GetParent(), &first);

    // A rename after registration is not registered, so the new name finds nothing.
    second.SetName(L"renamed");  // not registered again
    EXPECT_EQ(window->FindControl(L"renamed"), nullptr);
}

TEST_F(WindowTest, EveryNameAControlWasRegisteredUnderIsForgottenWithIt)
{
    auto earlier = std::make_unique<CUIControl>();
    auto later = std::make_unique<CUIControl>();
    auto moved = std::make_unique<CUIControl>();
    earlier->SetName(L"shared");
    later->SetName(L"shared");
    moved->SetName(L"one");
    root.Add(earlier.get());
    root.Add(moved.get());
    window->AttachDlg(&root);
    // later is registered after earlier, so "shared" now points at later.
    root.Add(later.get());  // takes the name over
    moved->SetName(L"two");
    root.Remove(moved.get());
    // moved was registered as "one" and, once added back after the rename, also as "two"; neither
    // entry was dropped by the Remove.
    root.Add(moved.get());  // now under both names
    EXPECT_EQ(window->FindControl(L"one"), moved.get());
    EXPECT_EQ(window->FindControl(L"two"), moved.get());

    // Deleting later empties "shared" instead of handing it back to earlier.
    later.reset();
    EXPECT_EQ(window->FindControl(L"shared"), nullptr);
    moved.reset();
    EXPECT_EQ(window->FindControl(L"one"), nullptr);
    EXPECT_EQ(window->FindControl(L"two"), nullptr);
    earlier.reset();  // had given the name away: nothing of it is left to forget
    // Each deleted control was also taken out of root's children.
    EXPECT_EQ(root.GetCount(), 0);
}

TEST_F(WindowTest, AddingToAnAttachedParentInitialisesTheSubtree)
{
    AttachTree();
    // Static so the captureless handlers can reach it; cleared because it outlives the test.
    static std::vector<const void*> initialised;
    initialised.clear();
    CUIControl child, grandchild;
    child.Add(&grandchild);
    for (CUIControl* control : {&child, &grandchild})
        control->InitEvent += [](void* control) {
            initialised.push_back(control);
            return true;
        };
    // Index 5 is past a's empty child list, so the add is refused before any child is initialised
    // or given a window.
    EXPECT_FALSE(a.AddAt(&child, 5));  // refused before anything happens
    EXPECT_TRUE(initialised.empty());
    EXPECT_EQ(child.GetOwnWindow(), nullptr);
    EXPECT_TRUE(a.Add(&child));
    // Initialisation runs on the grandchild before the child, and the grandchild gets the window
    // too.
    EXPECT_EQ(initialised, (std::vector<const void*>{&grandchild, &child}));
    EXPECT_EQ(grandchild.GetOwnWindow(), window.get());
}

// Hit testing prefers the control added later where two overlap and skips hidden ones; points
// outside the root find nothing even within the window.
TEST_F(WindowTest, FindControlAtAPointTakesTheTopmostVisibleControl)
{
    AttachTree();
    CUIControl overlap;
    root.Add(&overlap);
    overlap.SetPos(CUIRect(50, 0, 150, 50), false);
    // overlap spans 50..150 and a spans 0..100, so 60,10 lies in both and the later overlap wins.
    EXPECT_EQ(window->FindControl(tagPOINT{60, 10}), &overlap);
    EXPECT_EQ(window->FindControl(tagPOINT{10, 10}), &a);
    // 80 is below a's and b's 50-pixel height, so only the root contains the point.
    EXPECT_EQ(window->FindControl(tagPOINT{10, 80}), &root);
    EXPECT_EQ(window->FindControl(tagPOINT{250, 10}), nullptr);  // outside the root
    overlap.SetVisible(false);
    EXPECT_EQ(window->FindControl(tagPOINT{60, 10}), &a);
    // b starts at x 100, so the search under b cannot reach 60,10.
    EXPECT_EQ(window->FindSubControlByPoint(&b, tagPOINT{60, 10}), nullptr);
    int count = 0;
    // The counting callback visits root, a, b and the hidden overlap, four in all.
    root.FindControl(CUIWindow::__FindControlFromCount, &count, 0);
    EXPECT_EQ(count, 4);
}

// A control joins a group once; RemoveOptionGroup returns true only when the removal empties the
// group, which is then dropped, and a null name is refused.
TEST_F(WindowTest, OptionGroupsHoldEachControlOnce)
{
    CUIControl first, second;
    EXPECT_TRUE(window->AddOptionGroup(L"g", &first));
    EXPECT_FALSE(window->AddOptionGroup(L"g", &first));
    EXPECT_TRUE(window->AddOptionGroup(L"g", &second));
    ASSERT_NE(window->GetOptionGroup(L"g"), nullptr);
    EXPECT_EQ(window->GetOptionGroup(L"g")->GetSize(), 2);
    EXPECT_FALSE(window->RemoveOptionGroup(L"g", &first));  // the group is not empty yet
    EXPECT_TRUE(window->RemoveOptionGroup(L"g", &second));
    EXPECT_EQ(window->GetOptionGroup(L"g"), nullptr);
    EXPECT_FALSE(window->RemoveOptionGroup(L"g", &second));
    EXPECT_FALSE(window->AddOptionGroup(nullptr, &first));
    EXPECT_EQ(window->GetOptionGroup(nullptr), nullptr);
    // One control may sit in several groups, and RemoveAllOptionGroups drops every group.
    window->AddOptionGroup(L"x", &first);
    window->AddOptionGroup(L"y", &first);
    window->RemoveAllOptionGroups();
    EXPECT_EQ(window->GetOptionGroup(L"x"), nullptr);
}

// The first list per element name is kept and later ones are ignored; a null name or null list is
// not stored, which leaves two entries.
TEST_F(WindowTest, DefaultAttributeListsKeepTheFirstListPerElement)
{
    window->AddDefaultAttributeList(L"Button", L"width=\"10\" ");
    window->AddDefaultAttributeList(L"Button", L"width=\"20\" ");
    window->AddDefaultAttributeList(L"Label", L"height=\"5\" ");
    window->AddDefaultAttributeList(nullptr, L"x");
    window->AddDefaultAttributeList(L"Null", nullptr);
    EXPECT_STREQ(window->GetDefaultAttributeList(L"Button"), L"width=\"10\" ");
    EXPECT_EQ(window->GetDefaultAttributeList(L"Null"), nullptr);
    EXPECT_EQ(window->GetDefaultAttributeList(nullptr), nullptr);
    EXPECT_EQ(window->GetDefaultAttribultes()->GetSize(), 2);
    EXPECT_TRUE(window->RemoveDefaultAttributeList(L"Button"));
    EXPECT_FALSE(window->RemoveDefaultAttributeList(L"Button"));
    window->RemoveAllDefaultAttributeList();
    EXPECT_EQ(window->GetDefaultAttributeList(L"Label"), nullptr);
}

// Does nothing; only its address is used to register and remove it.
class CountingNotifier : public INotifyUI {
public:
    void Notify(TNotifyUI&) override {}
};

// Adding a notifier twice stores it twice, so it takes two removals before a third one fails.
TEST_F(WindowTest, NotifiersAndFiltersAreListsWithoutDuplicateChecks)
{
    CountingNotifier notifier;
    EXPECT_TRUE(window->AddNotifier(&notifier));
    EXPECT_TRUE(window->AddNotifier(&notifier));
    EXPECT_TRUE(window->RemoveNotifier(&notifier));
    EXPECT_TRUE(window->RemoveNotifier(&notifier));
    EXPECT_FALSE(window->RemoveNotifier(&notifier));
    CUIControl control;
    EXPECT_TRUE(window->AddMessageFilter(&control));
    EXPECT_TRUE(window->RemoveMessageFilter(&control));
    EXPECT_FALSE(window->RemoveMessageFilter(&control));
}

// Each SetTimer forwards the interval with a new id, and the third timer gets id 3.
TEST_F(WindowTest, TimersTickTheirControlUntilKilled)
{
    CUIControl control, other;
    control.InputEvent += RecordInput;
    Inputs().clear();
    const int first = window->SetTimer(&control, 50);
    const int second = window->SetTimer(&control, 30);
    window->SetTimer(&other, 10);
    EXPECT_EQ(headless::JournalOf("Timer.SetTimer"),
              (Lines{"Timer.SetTimer(50," + std::to_string(first) + ")",
                     "Timer.SetTimer(30," + std::to_string(second) + ")", "Timer.SetTimer(10,3)"}));
    // Over 60 ms the 30 ms timer fires at 30 and 60 and the 50 ms one at 50, so ticks arrive
    // second, first, second.
    headless::AdvanceClock(60);
    const std::string tickFirst = "25:" + std::to_string(first);
    const std::string tickSecond = "25:" + std::to_string(second);
    EXPECT_EQ(Inputs(), (std::vector<std::string>{tickSecond, tickFirst, tickSecond}));

    headless::ClearJournal();
    // The journal shows that the first call stopped the control's timer; 999 is no timer at all
    // and first does not belong to other, so neither reaches the backend.
    EXPECT_FALSE(window->KillTimer(&control, second));
    EXPECT_FALSE(window->KillTimer(&control, 999));
    EXPECT_FALSE(window->KillTimer(&other, first));
    EXPECT_EQ(headless::Journal(), Lines{"Timer.KillTimer(" + std::to_string(second) + ")"});
    // first and other's timer remain.
    EXPECT_EQ(headless::RunningTimers(), 2u);
    // Every timer of the control stops, in the order they were started.
    const int third = window->SetTimer(&control, 40);
    headless::ClearJournal();
    // Killing without an id stops each remaining timer of the control, first then third, and
    // leaves other's timer running.
    window->KillTimer(&control);
    EXPECT_EQ(headless::Journal(), (Lines{"Timer.KillTimer(" + std::to_string(first) + ")",
                                          "Timer.KillTimer(" + std::to_string(third) + ")"}));
    EXPECT_EQ(headless::RunningTimers(), 1u);
    window->RemoveAllTimers();
    EXPECT_EQ(headless::RunningTimers(), 0u);
}

TEST_F(WindowTest, ATimerHandlerMayKillItsOwnTimer)
{
    // Static so the captureless handler can reach the window.
    static TestWindow* owner;
    owner = window.get();
    CUIControl control;
    control.InputEvent += [](void* param) {
        // Stops every timer of the tick's sender from inside its own tick; the single KillTimer
        // below shows the timer does not fire again.
        owner->KillTimer(static_cast<TEventUI*>(param)->pSender);
        return true;
    };
    window->SetTimer(&control, 10);
    headless::AdvanceClock(100);
    EXPECT_EQ(headless::RunningTimers(), 0u);
    EXPECT_EQ(headless::JournalOf("Timer.KillTimer").size(), 1u);
}

using WindowDeathTest = WindowTest;

// Each misuse aborts, and the message names the function and the failed condition: a null control,
// a zero interval, or a null control to kill.
TEST_F(WindowDeathTest, TimerProgrammingErrorsStopTheProcess)
{
    CUIControl control;
    EXPECT_DEATH(window->SetTimer(nullptr, 10), "int CUIWindow::SetTimer\\(CUIControl\\*, UINT\\).*pControl != NULL");
    EXPECT_DEATH(window->SetTimer(&control, 0), "uElapse > 0");
    EXPECT_DEATH(window->KillTimer(nullptr, 1), "bool CUIWindow::KillTimer\\(CUIControl\\*, UINT\\)");
    EXPECT_DEATH(window->KillTimer(nullptr), "void CUIWindow::KillTimer\\(CUIControl\\*\\)");
}

TEST_F(WindowTest, ADeletedControlIsForgottenByEveryRegistry)
{
    TestWindow second;
    auto doomed = std::make_unique<CUIControl>();
    doomed->SetName(L"doomed");
    root.Add(doomed.get());
    window->AttachDlg(&root);
    // A second window holds the same control, so deletion has to reach registries of both windows.
    second.AddOptionGroup(L"g", doomed.get());
    CUIControl survivor;
    window->AddOptionGroup(L"g", doomed.get());
    window->AddOptionGroup(L"g", &survivor);
    window->AddMessageFilter(doomed.get());
    window->SetTimer(doomed.get(), 10);
    // Renamed after registration, so the registry still holds the old name and the lookup below
    // checks that deletion removed that entry.
    doomed->SetName(L"renamed");
    auto* const gone = doomed.get();  // compared, never followed

    doomed.reset();
    EXPECT_EQ(window->FindControl(L"doomed"), nullptr);
    EXPECT_EQ(root.GetCount(), 0);
    EXPECT_EQ(second.GetOptionGroup(L"g"), nullptr);
    ASSERT_NE(window->GetOptionGroup(L"g"), nullptr);
    EXPECT_EQ(window->GetOptionGroup(L"g")->GetSize(), 1);
    EXPECT_FALSE(window->RemoveMessageFilter(gone));
    // The deleted control is no longer in the group, and the survivor keeps it from being emptied,
    // so the removal returns false.
    EXPECT_FALSE(window->RemoveOptionGroup(L"g", gone));  // the survivor keeps the group
    EXPECT_EQ(headless::RunningTimers(), 0u);
    // The deleted control's timer was stopped, so advancing the clock delivers nothing to it.
    headless::AdvanceClock(100);  // nothing ticks into freed memory
}

// Records whether a watch of the window still reads it while the derived class's destructor runs.
class SelfWatchingWindow : public TestWindow {
public:
    // The watch is made on this inside the derived destructor, and still yields this there.
    ~SelfWatchingWindow() override { readInDestructor = CWatched<CUIWindow>(this).Get() == this; }
    // Static so the result can be read after the object is gone.
    static inline bool readInDestructor = false;
};

// A watch reads its target while it lives (a control through its destroy handlers, a window
// through its derived class's destructor) and null for good once it went, however many
// controls come and go after it and take over what it held.
TEST_F(WindowTest, AWatchReadsNullForGoodOnceItsTargetWent)
{
    // Static so the captureless destroy handler can record into it.
    static bool readInDestroyHandler = false;
    auto* control = new CUIControl;
    control->DestroyEvent += [](void* param) {
        readInDestroyHandler = CWatched<CUIControl>(static_cast<CUIControl*>(param)).Get() == param;
        return true;
    };
    auto* other = new SelfWatchingWindow;
    // The watch, its copy and the window watch all read their targets until these are deleted.
    const CWatched<CUIControl> watched(control);
    const CWatched<CUIControl> copied = watched;
    const CWatched<CUIWindow> watchedWindow(other);
    EXPECT_EQ(copied.Get(), control);
    EXPECT_EQ(watchedWindow.Get(), other);

    delete control;
    delete other;
    EXPECT_TRUE(readInDestroyHandler);
    EXPECT_TRUE(SelfWatchingWindow::readInDestructor);
    EXPECT_EQ(watched.Get(), nullptr);
    EXPECT_EQ(copied.Get(), nullptr);
    EXPECT_EQ(watchedWindow.Get(), nullptr);

    // Each round makes and deletes 1500 controls, checking each watch reads null right after its
    // own control goes, while the older watches stay null throughout.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<CUIControl>> made(1500);
        std::vector<CWatched<CUIControl>> watches;
        for (auto& each : made) {
            each = std::make_unique<CUIControl>();
            watches.emplace_back(each.get());
        }
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_EQ(watches[i].Get(), made[i].get());
            made[i].reset();
            ASSERT_EQ(watches[i].Get(), nullptr);
        }
        EXPECT_EQ(watched.Get(), nullptr);
        EXPECT_EQ(watchedWindow.Get(), nullptr);
    }
    // A default watch and a watch of nullptr both read null.
    EXPECT_EQ(CWatched<CUIControl>().Get(), nullptr);
    EXPECT_EQ(CWatched<CUIControl>(nullptr).Get(), nullptr);
}

TEST_F(WindowTest, ARootDeletedByTheApplicationIsForgotten)
{
    auto* owned = new CUIControl;
    owned->SetName(L"root");
    window->AttachDlg(owned);
    window->Show(true);
    // The application deletes the root while it is attached; the window forgets it, so hit tests,
    // size reports, painting and a later DetachDlg touch nothing freed.
    delete owned;
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_EQ(window->FindControl(tagPOINT{10, 10}), nullptr);
    headless::ReportSize(300, 150);  // reaches no deleted root
    EXPECT_EQ(window->OnPaint(headless::LastRender()), 0);
    window->DetachDlg();
}

TEST_F(WindowTest, ATimerTickMayDeleteAnotherTimedControl)
{
    static CUIControl* victim;
    // Static so the captureless handler can reach it; heap-made so the handler can delete it.
    victim = new CUIControl;
    CUIControl killer;
    killer.InputEvent += [](void*) {
        // victim is set to null after deletion, so later killer ticks delete a null pointer, which
        // does nothing.
        delete victim;
        victim = nullptr;
        return true;
    };
    window->SetTimer(&killer, 10);
    // The victim holds two timers; the killer's tick at 10 deletes it, and both of its timers stop
    // with it.
    window->SetTimer(victim, 15);
    window->SetTimer(victim, 10);
    headless::AdvanceClock(100);
    // Only the killer's timer is left running.
    EXPECT_EQ(headless::RunningTimers(), 1u);
}

TEST_F(WindowTest, DetachDlgDeletesTheRootAndForgetsItsTree)
{
    // Heap-made because DetachDlg deletes the root; child and grandchild are on the stack and are
    // not deleted.
    auto* detached = new CUIControl;
    CUIControl child, grandchild;
    detached->SetName(L"root");
    child.SetName(L"child");
    grandchild.SetName(L"grandchild");
    child.Add(&grandchild);
    detached->Add(&child);
    window->AttachDlg(detached);
    window->AddOptionGroup(L"g", &grandchild);
    window->AddMessageFilter(&child);
    window->SetTimer(&grandchild, 10);

    // The tree's names, option group, message filter and timer are all dropped, and the child is
    // unhooked from the deleted root while the grandchild keeps its parent.
    window->DetachDlg();
    EXPECT_EQ(window->GetRoot(), nullptr);
    for (const wchar_t* name : {L"root", L"child", L"grandchild"})
        EXPECT_EQ(window->FindControl(name), nullptr);
    EXPECT_EQ(window->GetOptionGroup(L"g"), nullptr);
    EXPECT_FALSE(window->RemoveMessageFilter(&child));
    EXPECT_EQ(headless::RunningTimers(), 0u);
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(grandchild.GetParent(), &child);
    child.NeedParentUpdate();  // reaches no deleted control
    // A second detach with no root attached does nothing.
    window->DetachDlg();
}

TEST_F(WindowTest, ADeletedWindowIsForgottenByItsControls)
{
    AttachTree();
    CUIControl removed;
    // removed was added and taken out again, and still ends with no window once the window is
    // gone.
    a.Add(&removed);
    a.Remove(&removed);
    window->SetTimer(&a, 10);
    window->AddOptionGroup(L"g", &b);
    // Destroying the window stops its timers and clears the window of every control it had
    // reached, so the calls below reach no deleted window.
    window.reset();
    EXPECT_EQ(headless::RunningTimers(), 0u);
    for (CUIControl* control : {&root, &a, &b, &removed}) {
        EXPECT_EQ(control->GetOwnWindow(), nullptr);
        control->NeedParentUpdate();
        control->Invalidate();
    }
    EXPECT_EQ(a.GetFixedWidth(), 0);
}

TEST_F(WindowTest, BackendReportsReachTheTree)
{
    AttachTree();
    root.SetPos(root.GetPos(), false);
    ASSERT_FALSE(root.IsUpdateNeeded());
    // A reported size marks the root for relayout and sends one NeedUpdate.
    headless::ReportSize(300, 150);
    EXPECT_TRUE(root.IsUpdateNeeded());
    EXPECT_EQ(headless::JournalOf("Window.NeedUpdate").size(), 1u);

    root.SetPos(root.GetPos(), false);
    // A DPI change is stored and marks the root for relayout as well.
    window->OnDpiChange(2.0);
    EXPECT_DOUBLE_EQ(window->GetDPIObj()->GetDPI(), 2.0);
    EXPECT_TRUE(root.IsUpdateNeeded());
    EXPECT_STREQ(window->GetWindowName(), "base");
    EXPECT_FALSE(window->UseSharedMap());
    EXPECT_EQ(window->OnClose(), 0);
}

}  // namespace
