// Pointer input as the backend delivers it: which control gets which event, the
// pressed and hovered controls, the message filters, the caption drag, handlers
// that delete controls mid-dispatch, and the base control's own event handling.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "test_support.h"
#include "user_actions.h"

namespace {

using Lines = std::vector<std::string>;

// Narrows each character of the control's name with a plain cast, so every expected name in these
// tests is written as plain ASCII text; a null control prints as "none".
std::string Name(const CUIControl* control)
{
    if (control == nullptr)
        return "none";
    const CUIString name = control->GetName();
    std::string text;
    for (int i = 0; i < name.GetLength(); ++i)
        text += static_cast<char>(name[i]);
    return text;
}

// Builds "type sender" lines such as "down a"; any type missing from the table prints as its
// number, which is why the focus and cursor checks below expect lines like "22 a".
std::string Describe(const TEventUI& event)
{
    static const std::map<uint32_t, std::string> names = {
        {EVENT_MOUSEMOVE, "move"}, {EVENT_MOUSELEAVE, "leave"}, {EVENT_MOUSEENTER, "enter"},
        {EVENT_BUTTONDOWN, "down"}, {EVENT_BUTTONUP, "up"},     {EVENT_DBLCLICK, "dblclick"},
        {EVENT_SCROLLWHEEL, "wheel"}, {EVENT_TIMER, "timer"},
    };
    const auto found = names.find(event.Type);
    return (found == names.end() ? std::to_string(event.Type) : found->second) + " " + Name(event.pSender);
}

// What reached the controls' input sources, in order.
Lines& Log()
{
    // One log is shared by every test in the process, and each expectation compares the whole
    // list, so anything recorded by earlier steps counts unless the test clears it first.
    static Lines log;
    return log;
}

// Hung on a leaf: every event it receives starts there, so its sender names it.
bool RecordEvent(void* param)
{
    // Answering true lets dispatch go on; the test whose callback answers false shows that the
    // event then stops at this control.
    Log().push_back(Describe(*static_cast<TEventUI*>(param)));
    return true;
}

bool RecordAtRoot(void* param)
{
    Log().push_back("root: " + Describe(*static_cast<TEventUI*>(param)));
    return true;
}

bool RecordFilter(void* param)
{
    Log().push_back("filter: " + Describe(*static_cast<TEventUI*>(param)));
    return true;
}

// A control that answers the interface query for "Button".
class FakeButton : public CUIControl {
public:
    // Answers "Button" with itself and leaves every other query to the base class; the
    // caption-drag cases use it as a button that a press on the caption must not drag through.
    void* GetInterface(const CUIString& name) override
    {
        if (name == L"Button")
            return this;
        return CUIControl::GetInterface(name);
    }
};

class InputTest : public vonktest::WindowFixture {
protected:
    // root over the window > a at (10, 10, 60, 30), b at (100, 50, 180, 80).
    void AttachTree()
    {
        root.SetName(L"root");
        a.SetName(L"a");
        b.SetName(L"b");
        // Place takes an origin and a size: 10,10 with 50 by 20 gives the rect (10, 10, 60, 30)
        // named above.
        vonktest::Place(a, 10, 10, 50, 20);
        vonktest::Place(b, 100, 50, 80, 30);
        root.Add(&a);
        root.Add(&b);
        a.InputEvent += RecordEvent;
        b.InputEvent += RecordEvent;
        window->AttachDlg(&root);
        // Painting happens before any input, and the journal is cleared afterwards, so later
        // JournalOf checks see only what the input itself caused.
        vonktest::Paint(handler);
        headless::ClearJournal();
    }

    // A heap control at (10, 60, 40, 90) under the root that a handler is to delete.
    CUIControl* AddDoomed();

    // The pointer position the window stamps on a notification now.
    std::string LastPointer()
    {
        struct Stamp : INotifyUI {
            // Keeps the pointer the window stamped; the -1,-1 default would remain if no
            // notification arrived.
            void Notify(TNotifyUI& msg) override { pt = msg.ptMouse; }
            tagPOINT pt{-1, -1};
        } stamp;
        window->AddNotifier(&stamp);
        // A click notification with no sender, sent only so that the window stamps its current
        // pointer position on it.
        window->SendNotify(nullptr, NOTIFY_CLICK, 0, 0, false);
        window->RemoveNotifier(&stamp);
        return std::to_string(stamp.pt.x) + "," + std::to_string(stamp.pt.y);
    }

    CUIControl root, a, b;
};

TEST_F(InputTest, APressedControlGetsTheMovesAndBothControlsTheRelease)
{
    AttachTree();
    vonktest::MoveTo(handler, 20, 20);
    vonktest::Press(handler, 20, 20);
    vonktest::MoveTo(handler, 120, 60);
    vonktest::Release(handler, 120, 60);
    // The press on a makes a the pressed control: hovering still follows the pointer (leave a,
    // enter b), but the move goes to a, and the release goes first to the control under the
    // pointer and then to a.
    EXPECT_EQ(Log(), (Lines{"enter a", "move a", "down a", "leave a", "enter b", "move a", "up b", "up a"}));

    // The release elsewhere forgot a: moves follow the pointer again.
    Log().clear();
    vonktest::MoveTo(handler, 130, 60);
    EXPECT_EQ(Log(), (Lines{"move b"}));
}

// The backend's own driver, as an application without the test helpers uses it.
TEST_F(InputTest, TheBackendsDriverSendsThePointerToTheNewestWindow)
{
    AttachTree();
    headless::MoveTo(20, 20);
    // The driver's press can carry another event type, and a double click arrives at a as such.
    headless::Press(20, 20, EVENT_DBLCLICK);
    headless::Release(20, 20);
    headless::Wheel(120, 60, 1);
    headless::Press(120, 60, EVENT_SECONDARYDOWN);
    headless::Click(120, 60);
    // The wheel and the press over b bring no enter or leave, and the secondary press adds
    // nothing; only the final click reaches b as down and up.
    EXPECT_EQ(Log(), (Lines{"enter a", "move a", "dblclick a", "up a", "wheel b", "down b", "up b"}));
}

TEST_F(InputTest, AControlReleasedOverItselfStaysPressed)
{
    AttachTree();
    vonktest::Click(handler, 20, 20);
    vonktest::MoveTo(handler, 120, 60);
    // The click alone sets no hovered control, so moving to b brings no leave for a; a released
    // over itself stays pressed and still gets the move.
    EXPECT_EQ(Log(), (Lines{"down a", "up a", "enter b", "move a"}));

    // A press over b makes it the pressed control.
    Log().clear();
    vonktest::Click(handler, 120, 60);
    vonktest::MoveTo(handler, 20, 20);
    // The earlier move had made b the hovered control, so this time it gets a leave before a is
    // entered.
    EXPECT_EQ(Log(), (Lines{"down b", "up b", "leave b", "enter a", "move b"}));
}

TEST_F(InputTest, AMoveOverNoControlSendsNothingAndKeepsTheHoveredControl)
{
    AttachTree();
    vonktest::MoveTo(handler, 20, 20);
    vonktest::MoveTo(handler, 250, 50);  // beyond the root
    vonktest::MoveTo(handler, 25, 20);
    // The move beyond the root sends nothing and keeps a as the hovered control, so coming back
    // brings a plain move and no enter; the pointer position itself still follows to 25,20.
    EXPECT_EQ(Log(), (Lines{"enter a", "move a", "move a"}));
    EXPECT_EQ(LastPointer(), "25,20");
}

TEST_F(InputTest, UnhandledPointerEventsTravelUpToTheParent)
{
    AttachTree();
    root.InputEvent += RecordAtRoot;
    vonktest::MoveTo(handler, 20, 20);
    vonktest::Click(handler, 20, 20);
    // Enter is the control's own business; the rest reaches the root with a as sender.
    EXPECT_EQ(Log(), (Lines{"enter a", "move a", "root: move a", "down a", "root: down a", "up a", "root: up a"}));
}

TEST_F(InputTest, ASecondaryPressIsIgnoredAltogether)
{
    AttachTree();
    // A rect ending in -1,-1 makes the whole window the caption, so a real press anywhere would
    // start a drag.
    window->SetCaptionRect(CUIRect(0, 0, -1, -1));
    vonktest::Press(handler, 20, 20, EVENT_SECONDARYDOWN);
    vonktest::MoveTo(handler, 120, 60);
    vonktest::Release(handler, 120, 60);
    // No press, no drag: the move reaches b itself and nothing asks the window to move.
    EXPECT_EQ(Log(), (Lines{"enter b", "move b", "up b"}));
    EXPECT_TRUE(headless::JournalOf("Window.MoveWindow").empty());

    Log().clear();
    vonktest::Press(handler, 20, 20, EVENT_DBLCLICK);
    EXPECT_EQ(Log(), (Lines{"dblclick a"}));
}

TEST_F(InputTest, OneCallbackReusesItsRecordForEachEventItSends)
{
    AttachTree();
    // The lambdas capture nothing, so the state they write lives in statics.
    static Lines seen;
    a.InputEvent += [](void* param) {
        // a writes into the record it is handed; the line below shows whether that record reaches
        // b unchanged.
        static_cast<TEventUI*>(param)->lParam = 99;
        return true;
    };
    b.InputEvent += [](void* param) {
        const auto* event = static_cast<TEventUI*>(param);
        seen.push_back(Describe(*event) + " " + std::to_string(event->lParam));
        return true;
    };
    vonktest::MoveTo(handler, 20, 20);
    vonktest::MoveTo(handler, 120, 60);  // a writes into the leave; b's enter and move see it
    // Trace: the second move sends leave a, enter b and move b; a set lParam to 99 on the leave,
    // and b's two events still carry 99, so one record is passed along and never reset between
    // them.
    EXPECT_EQ(seen, (Lines{"enter b 99", "move b 99"}));
}

TEST_F(InputTest, TheWheelCarriesItsDirectionAndKeyStateButNoPosition)
{
    AttachTree();
    static std::vector<TEventUI> seen;
    a.InputEvent += [](void* param) {
        seen.push_back(*static_cast<TEventUI*>(param));
        return true;
    };
    vonktest::Wheel(handler, 20, 20, 1);
    MsgButtonParam param = vonktest::Pointer(25, 15);
    // Only the low 16 bits of this state reach the event: 0x12345 arrives as 0x2345.
    param.state = 0x12345;
    param.timestamp = 77;
    handler->OnMouseWheel(-1, param);
    // This wheel is over no control, so it reaches no one, yet it still moves the stamped pointer
    // to 250,50.
    vonktest::Wheel(handler, 250, 50, 0);  // over no control

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Type, EVENT_SCROLLWHEEL);
    EXPECT_EQ(seen[0].wParam, 1u);
    EXPECT_EQ(seen[0].ptMouse.x, 0);
    EXPECT_EQ(seen[0].ptMouse.y, 0);
    // A direction of -1 arrives with every bit of the 64-bit wParam set.
    EXPECT_EQ(seen[1].wParam, ~0ull);  // sign-extended
    EXPECT_EQ(seen[1].wKeyState, 0x2345);
    EXPECT_EQ(seen[1].dwTimestamp, 77u);
    EXPECT_EQ(LastPointer(), "250,50");
}

TEST_F(InputTest, PressRecordsCarryTheBackendsStampAndPosition)
{
    AttachTree();
    static std::vector<TEventUI> seen;
    a.InputEvent += [](void* param) {
        seen.push_back(*static_cast<TEventUI*>(param));
        return true;
    };
    MsgButtonParam param = vonktest::Pointer(30, 12);
    param.timestamp = 1234;
    param.state = 7;
    // Bypasses the test helpers and calls the handler directly with a hand-set timestamp and
    // state.
    handler->OnButtonPress(param, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pSender, &a);
    EXPECT_EQ(seen[0].dwTimestamp, 1234u);
    EXPECT_EQ(seen[0].ptMouse.x, 30);
    EXPECT_EQ(seen[0].ptMouse.y, 12);
    // Unlike the wheel, the press carries no key state: the 7 set above arrives as 0.
    EXPECT_EQ(seen[0].wKeyState, 0);
    EXPECT_EQ(seen[0].wParam, 0u);
    EXPECT_EQ(seen[0].chKey, 0u);
}

TEST_F(InputTest, FiltersSeeEveryPointerEventThatReachedAControlInRegistrationOrder)
{
    AttachTree();
    // Both registrations use the same recorder, so the lines only count filter calls; they cannot
    // tell b's call from a's.
    b.AddMessageFilter(MakeDelegate(RecordFilter));
    a.AddMessageFilter(MakeDelegate(RecordFilter));
    root.SetName(L"root");

    vonktest::Press(handler, 20, 20);
    // A filter runs for each event that reached any control, not only events sent to its own
    // control: b's filter sees a's press too.
    EXPECT_EQ(Log(), (Lines{"down a", "filter: down a", "filter: down a"}));

    // A release over another control: once, after both targets, with the last one as sender.
    Log().clear();
    vonktest::Release(handler, 120, 60);
    // Two controls got the release, yet each filter runs once, after both, with a as the sender.
    EXPECT_EQ(Log(), (Lines{"up b", "up a", "filter: up a", "filter: up a"}));

    // Timer ticks reach no filter.
    Log().clear();
    // A 10-unit timer on a that fires once the headless clock advances by 10.
    window->SetTimer(&a, 10);
    headless::AdvanceClock(10);
    EXPECT_EQ(Log(), (Lines{"timer a"}));
}

TEST_F(InputTest, AControlThatAddsTwoFiltersIsListedTwice)
{
    AttachTree();
    static Lines calls;
    a.AddMessageFilter(MakeDelegate([](void*) {
        calls.push_back("first");
        return true;
    }));
    a.AddMessageFilter(MakeDelegate([](void*) {
        calls.push_back("second");
        return true;
    }));
    vonktest::MoveTo(handler, 20, 20);  // enter and move
    // Each registration runs a's whole filter event, both delegates, so 2 events × 2 registrations
    // × 2 delegates give 8 calls, in the order first, second.
    EXPECT_EQ(calls, (Lines{"first", "second", "first", "second", "first", "second", "first", "second"}));
}

// A filter that registers its control again each time it runs: the control is listed once
// more each time, and one event reaches it 64 times more than the list began with.
TEST_F(InputTest, AFilterThatRegistersItsControlOnEveryEventCannotMakeItEndless)
{
    AttachTree();
    static CUIControl* filtered = nullptr;
    static int calls = 0;
    filtered = &a;
    // Each time it runs, this filter registers a again, and every new registration carries the
    // recorder along with the counting delegate.
    a.AddMessageFilter(MakeDelegate([](void*) {
        ++calls;
        filtered->AddMessageFilter(MakeDelegate(RecordFilter));
        return true;
    }));
    calls = 0;
    vonktest::LogCapture log;
    vonktest::Press(handler, 20, 20);
    const Lines messages = log.Messages();
    // The one registration that existed before the press, plus 64 added during it; after that,
    // delivery stops and an error is logged as the last message.
    EXPECT_EQ(calls, 1 + 64);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("ERROR: message filters added during one delivery past 64: the rest are not reached "),
              std::string::npos)
        << messages.back();
}

TEST_F(InputTest, AFilterAddedWithoutAWindowIsNotKept)
{
    CUIControl loose;
    // The filter is added while loose belongs to no window.
    loose.AddMessageFilter(MakeDelegate(RecordFilter));
    AttachTree();
    root.Add(&loose);
    vonktest::Place(loose, 0, 0, 5, 5);
    vonktest::Paint(handler);
    vonktest::Click(handler, 20, 20);
    // loose lies at (0, 0, 5, 5), away from the click, but a filter that was kept would still log
    // this click, since filters see events sent to any control.
    EXPECT_EQ(Log(), (Lines{"down a", "up a"}));
    EXPECT_FALSE(loose.MessageFilterEvent);
}

// ---- the caption drag ----

struct DragCase {
    // Label printed when a case fails.
    const char* what;
    // Caption rect before scaling; all zero means no caption, and -1,-1 as the far corner means
    // the whole window.
    CUIRect caption;
    double scale;
    int x, y;
    bool drags;
};

TEST_F(InputTest, APressInTheCaptionOnNoButtonDragsTheWindow)
{
    // The last case shows the strip being scaled: (0, 0, 100, 20) at scale 2 covers 200 by 40, so
    // 150,30 lies inside it.
    const DragCase cases[] = {
        {"no caption", CUIRect(0, 0, 0, 0), 1.0, 150, 20, false},
        {"whole window", CUIRect(0, 0, -1, -1), 1.0, 150, 20, true},
        {"whole window, scaled", CUIRect(0, 0, -1, -1), 2.0, 150, 20, true},
        {"whole window, outside every control", CUIRect(0, 0, -1, -1), 1.0, 250, 20, true},
        {"inside a strip", CUIRect(0, 0, 200, 40), 1.0, 150, 20, true},
        {"below a strip", CUIRect(0, 0, 200, 40), 1.0, 150, 60, false},
        {"on a plain control in the strip", CUIRect(0, 0, 200, 40), 1.0, 20, 20, true},
        {"on a button in the strip", CUIRect(0, 0, 200, 40), 1.0, 170, 5, false},
        {"a strip scaled past the point", CUIRect(0, 0, 100, 20), 2.0, 150, 30, true},
    };
    AttachTree();
    FakeButton button;
    button.SetName(L"button");
    // The button covers (160, 0, 200, 10), so the point 170,5 lands on it.
    vonktest::Place(button, 160, 0, 40, 10);
    root.Add(&button);
    for (const DragCase& c : cases) {
        window->SetCaptionRect(c.caption);
        // The scale is set again in every case, so no case inherits the one before.
        window->OnScaleChange(c.scale, c.scale);
        vonktest::Paint(handler);
        // Puts the window at 30,40 before the press, so the expected move is easy to check.
        headless::ReportMove(30, 40);
        headless::ClearJournal();

        MsgButtonParam param = vonktest::Pointer(c.x, c.y);
        handler->OnButtonPress(param, nullptr);
        // Only the root coordinates change: the drag follows them, and 30+10, 40-5 gives
        // MoveWindow(40,35).
        param.root_x += 10;
        param.root_y -= 5;
        handler->OnMouseMove(param);
        const Lines moves = headless::JournalOf("Window.MoveWindow");
        if (c.drags)
            EXPECT_EQ(moves, (Lines{"Window.MoveWindow(40,35)"})) << c.what;
        else
            EXPECT_TRUE(moves.empty()) << c.what;
        // The release ends the drag so that the next case starts unpressed.
        handler->OnButtonRelease(param);
    }
}

TEST_F(InputTest, DuringADragNoControlSeesTheMovesAndTheReleaseEndsIt)
{
    AttachTree();
    window->SetCaptionRect(CUIRect(0, 0, -1, -1));
    // The whole window is the caption and a is no button, so the press both reaches a and starts
    // the drag.
    vonktest::Press(handler, 20, 20);  // a plain control: it gets the press, the window drags
    vonktest::MoveTo(handler, 120, 60);
    vonktest::MoveTo(handler, 20, 20);
    EXPECT_EQ(Log(), (Lines{"down a"}));
    // The window follows the pointer's travel since the press: +100,+40, then back to 0,0.
    EXPECT_EQ(headless::JournalOf("Window.MoveWindow"), (Lines{"Window.MoveWindow(100,40)", "Window.MoveWindow(0,0)"}));
    // The drag leaves the last pointer position where the press put it.
    EXPECT_EQ(LastPointer(), "20,20");

    vonktest::Release(handler, 20, 20);
    vonktest::MoveTo(handler, 25, 20);
    // The release reaches a, and since no move was delivered during the drag, the next move over a
    // counts as an enter.
    EXPECT_EQ(Log(), (Lines{"down a", "up a", "enter a", "move a"}));
    // No further window move after the release.
    EXPECT_EQ(headless::JournalOf("Window.MoveWindow").size(), 2u);
}

// ---- handlers that delete controls while the window dispatches ----

CUIControl* g_doomed = nullptr;

bool DeleteDoomed(void*)
{
    delete g_doomed;
    // Cleared so that tests can check the deletion happened and nothing can reach the freed
    // control through this pointer.
    g_doomed = nullptr;
    return true;
}

bool DeleteDoomedOn(void* param, uint32_t type)
{
    // Deletes only on the given event type and lets every event go on.
    if (static_cast<TEventUI*>(param)->Type == type)
        DeleteDoomed(param);
    return true;
}

CUIControl* InputTest::AddDoomed()
{
    g_doomed = new CUIControl;
    g_doomed->SetName(L"doomed");
    // A 30 by 30 control at 10,60, which puts it at (10, 60, 40, 90), below a and away from b.
    vonktest::Place(*g_doomed, 10, 60, 30, 30);
    root.Add(g_doomed);
    vonktest::Paint(handler);
    return g_doomed;
}

TEST_F(InputTest, APressHandlerMayDeleteThePressedControl)
{
    AttachTree();
    CUIControl* doomed = AddDoomed();
    // This callback is the doomed control's only one, so its own events never appear in the log.
    doomed->InputEvent += [](void* param) { return DeleteDoomedOn(param, EVENT_BUTTONDOWN); };
    doomed->AddMessageFilter(MakeDelegate(RecordFilter));
    root.InputEvent += RecordAtRoot;

    vonktest::Press(handler, 20, 70);
    vonktest::MoveTo(handler, 20, 70);
    vonktest::Release(handler, 20, 70);
    EXPECT_EQ(g_doomed, nullptr);
    // Neither its filter nor its drag step ran on it; what lies there now is the root.
    EXPECT_EQ(Log(), (Lines{"root: enter root", "root: move root", "root: up root"}));
}

TEST_F(InputTest, ALeaveHandlerMayDeleteTheControlAboutToBeEntered)
{
    AttachTree();
    AddDoomed()->InputEvent += RecordEvent;
    // a deletes the doomed control while leaving, right before the move to 20,70 would have
    // entered it.
    a.InputEvent += [](void* param) { return DeleteDoomedOn(param, EVENT_MOUSELEAVE); };

    vonktest::MoveTo(handler, 20, 20);
    vonktest::MoveTo(handler, 20, 70);
    EXPECT_EQ(g_doomed, nullptr);
    // No enter and no move reach the deleted control.
    EXPECT_EQ(Log(), (Lines{"enter a", "move a", "leave a"}));
}

TEST_F(InputTest, AnEnterHandlerMayDeleteItsOwnControl)
{
    AttachTree();
    AddDoomed()->InputEvent += [](void* param) { return DeleteDoomedOn(param, EVENT_MOUSEENTER); };
    root.InputEvent += RecordAtRoot;

    vonktest::MoveTo(handler, 20, 70);
    EXPECT_EQ(g_doomed, nullptr);
    vonktest::MoveTo(handler, 21, 70);
    // After the control deletes itself on entering, its move is not sent, and the next move finds
    // the root under the point and enters it.
    EXPECT_EQ(Log(), (Lines{"root: enter root", "root: move root"}));
}

// Global so that the release callback, which captures nothing, can reach the window.
CUIWindow* g_window = nullptr;

TEST_F(InputTest, AReleaseHandlerMayTakeTheWindowsTreeAway)
{
    auto* top = new CUIControl;
    auto* pressed = new CUIControl;
    auto* released = new CUIControl;
    pressed->SetName(L"pressed");
    released->SetName(L"released");
    vonktest::Place(*pressed, 0, 0, 50, 50);
    vonktest::Place(*released, 100, 0, 50, 50);
    top->Add(pressed);
    top->Add(released);
    pressed->InputEvent += RecordEvent;
    released->InputEvent += RecordEvent;
    released->InputEvent += [](void* param) {
        if (static_cast<TEventUI*>(param)->Type == EVENT_BUTTONUP)
            g_window->DetachDlg();
        return true;
    };
    g_window = window.get();
    window->AttachDlg(top);
    vonktest::Paint(handler);

    vonktest::Press(handler, 10, 10);
    vonktest::Release(handler, 110, 10);
    // After the tree is gone, this move reaches no control.
    vonktest::MoveTo(handler, 10, 10);
    // The pressed control, forgotten with the tree, gets no release.
    EXPECT_EQ(Log(), (Lines{"down pressed", "up released"}));
    EXPECT_EQ(window->GetRoot(), nullptr);
    // Only top is left to the detach, as the drag-scroll test's comment says of its list; the two
    // children are deleted here.
    delete pressed;
    delete released;
}

// ---- the base control's own handling ----

class NotifyLog : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override
    {
        // Prints the type minus 0x40000000 so that expectations read as small numbers, then the
        // sender and both parameters.
        seen.push_back(std::to_string(msg.Type - 0x40000000) + " " + Name(msg.pSender) + " " +
                       std::to_string(msg.wParam) + "," + std::to_string(msg.lParam));
    }
    Lines seen;
};

TEventUI EventOf(uint32_t type, CUIControl* sender, uint64_t wParam = 0, uint64_t lParam = 0)
{
    // Value-initialised, so every field not set here is zero.
    TEventUI event{};
    event.Type = type;
    event.pSender = sender;
    event.wParam = wParam;
    event.lParam = lParam;
    return event;
}

TEST_F(InputTest, EnterLeaveAndTimerBecomeNotificationsOfAMouseEnabledControl)
{
    AttachTree();
    root.InputEvent += RecordAtRoot;
    NotifyLog notes;
    window->AddNotifier(&notes);
    for (const uint32_t type : {EVENT_MOUSEENTER, EVENT_MOUSELEAVE, EVENT_TIMER}) {
        TEventUI event = EventOf(type, &a, 5, 6);
        a.Event(event);
    }
    a.SetMouseEnabled(false);
    for (const uint32_t type : {EVENT_MOUSEENTER, EVENT_MOUSELEAVE, EVENT_TIMER}) {
        TEventUI event = EventOf(type, &a, 7, 8);
        a.Event(event);
    }
    // Enter and leave of a mouse-disabled control are dropped, not handed up.
    EXPECT_EQ(notes.seen, (Lines{"15 a 5,6", "16 a 5,6", "2 a 5,6", "2 a 7,8"}));
    // The input callback sees all six events whether the mouse is on or off.
    EXPECT_EQ(Log(), (Lines{"enter a", "leave a", "timer a", "enter a", "leave a", "timer a"}));
}

TEST_F(InputTest, FocusEventsSetTheFlagAndCursorEventsEndAtTheControl)
{
    AttachTree();
    root.InputEvent += RecordAtRoot;
    TEventUI focus = EventOf(EVENT_SETFOCUS, &a);
    a.Event(focus);
    EXPECT_TRUE(a.IsFocused());
    TEventUI blur = EventOf(EVENT_KILLFOCUS, &a);
    a.Event(blur);
    EXPECT_FALSE(a.IsFocused());
    for (const uint32_t type : {18u, static_cast<uint32_t>(EVENT_SETCURSOR)}) {
        TEventUI event = EventOf(type, &a);
        a.Event(event);
    }
    TEventUI key = EventOf(EVENT_KEYDOWN, &a, 13);
    a.Event(key);
    // Focus, the type-18 event and the cursor event all stop at a; only the key event bubbles, so
    // the root logs just "3 a".
    EXPECT_EQ(Log(), (Lines{"22 a", "21 a", "18 a", "24 a", "3 a", "root: 3 a"}));
}

TEST_F(InputTest, AnInputCallbackThatAnswersFalseEndsTheEvent)
{
    AttachTree();
    root.InputEvent += RecordAtRoot;
    a.InputEvent += [](void*) { return false; };
    vonktest::Press(handler, 20, 20);
    // a's second callback answers false, so the press is not handed to the root.
    EXPECT_EQ(Log(), (Lines{"down a"}));
}

TEST(DetachedControlTest, EventsWithoutAWindowOrParentGoNowhere)
{
    CUIControl loose;
    for (const uint32_t type : {EVENT_MOUSEENTER, EVENT_MOUSELEAVE, EVENT_TIMER, EVENT_BUTTONUP, EVENT_SETFOCUS}) {
        TEventUI event = EventOf(type, &loose);
        loose.Event(event);
    }
    // Without a window or a parent, the events go nowhere, but the focus event still sets a's own
    // flag.
    EXPECT_TRUE(loose.IsFocused());
}

TEST(DetachedControlTest, ActivateAnswersWhetherTheControlIsVisibleAndEnabled)
{
    CUIControl control;
    // A fresh control counts as visible and enabled.
    EXPECT_TRUE(control.Activate());
    control.SetEnabled(false);
    EXPECT_FALSE(control.Activate());
    control.SetEnabled(true);
    control.SetVisible(false);
    EXPECT_FALSE(control.Activate());
}

// ---- hit testing ----

CUIControl* Any(CUIControl* control, void*) { return control; }

struct HitCase {
    const char* what;
    UINT flags;
    int x, y;
    const char* found;
};

TEST(HitTestTest, FindControlHonoursItsFlags)
{
    // parent (0,0,100,100) > first (0,0,60,60), second (40,40,100,100), overlapping.
    CUIControl parent, first, second;
    parent.SetName(L"parent");
    first.SetName(L"first");
    second.SetName(L"second");
    parent.Add(&first);
    parent.Add(&second);
    parent.SetPos(CUIRect(0, 0, 100, 100), false);
    first.SetPos(CUIRect(0, 0, 60, 60), false);
    second.SetPos(CUIRect(40, 40, 100, 100), false);
    const UINT hit = FINDFLAG_VISIBLE | FINDFLAG_HITTEST;
    const HitCase cases[] = {
        {"overlap, last child first", hit | FINDFLAG_LAST_CHILD_FIRST, 50, 50, "second"},
        {"overlap, first child first", hit, 50, 50, "first"},
        {"outside both children", hit, 90, 10, "parent"},
        {"outside the parent", hit, 150, 10, "none"},
        {"the parent before its children", hit | FINDFLAG_SELF_FIRST, 50, 50, "parent"},
        {"no flags: the first child's subtree first", 0, 0, 0, "first"},
    };
    for (const HitCase& c : cases) {
        tagPOINT pt{c.x, c.y};
        EXPECT_EQ(Name(parent.FindControl(Any, &pt, c.flags)), c.found) << c.what;
    }

    tagPOINT pt{50, 50};
    second.SetVisible(false);
    // With the visible flag, the hidden second is skipped; without it, second is still found.
    EXPECT_EQ(Name(parent.FindControl(Any, &pt, hit | FINDFLAG_LAST_CHILD_FIRST)), "first");
    EXPECT_EQ(Name(parent.FindControl(Any, &pt, FINDFLAG_HITTEST | FINDFLAG_LAST_CHILD_FIRST)), "second");
    second.SetVisible(true);
    second.SetEnabled(false);
    EXPECT_EQ(Name(parent.FindControl(Any, &pt, hit | FINDFLAG_ENABLED | FINDFLAG_LAST_CHILD_FIRST)), "first");

    // A parent whose mouse is off lets its children be found but is never found itself.
    parent.SetMouseEnabled(false);
    tagPOINT bare{90, 10};
    // At 90,10 no child is hit and the parent itself is refused.
    EXPECT_EQ(Name(parent.FindControl(Any, &bare, hit)), "none");
    EXPECT_EQ(Name(parent.FindControl(Any, &pt, hit)), "first");
    // With mouse-child off the children are not searched at all.
    parent.SetMouseEnabled(true);
    parent.SetMouseChildEnabled(false);
    // Even at 50,50, where children lie, the parent answers.
    EXPECT_EQ(Name(parent.FindControl(Any, &pt, hit)), "parent");
}

TEST(HitTestTest, WithoutFlagsEveryControlIsVisitedChildrenFirst)
{
    CUIControl parent, first, second, grandchild;
    parent.SetName(L"p");
    first.SetName(L"f");
    second.SetName(L"s");
    grandchild.SetName(L"g");
    first.Add(&grandchild);
    parent.Add(&first);
    parent.Add(&second);
    static Lines visits;
    // The visitor returns null for every control, so the search never stops early and every
    // control is offered once.
    parent.FindControl(
        [](CUIControl* control, void*) -> CUIControl* {
            visits.push_back(Name(control));
            return nullptr;
        },
        nullptr, 0);
    // Children before their parent, deepest first: the grandchild comes before first, and the
    // parent comes last.
    EXPECT_EQ(visits, (Lines{"g", "f", "s", "p"}));
}

}  // namespace

// ---- drag-scrolling of a sliding container ----

namespace {

// The scroll positions that were asked of a container, as "x,y".
Lines& ScrollRequests()
{
    static Lines requests;
    return requests;
}

class RecordingContainer : public CUIContainer {
public:
    void SetScrollPos(tagSIZE pos) override
    {
        // Records the request before the base class applies it.
        ScrollRequests().push_back(std::to_string(pos.cx) + "," + std::to_string(pos.cy));
        CUIContainer::SetScrollPos(pos);
    }
};

class DragScrollTest : public vonktest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // On the heap because TearDown deletes whatever root the window holds at the end.
        list = new RecordingContainer;
        // Turns on drag-scrolling for the list.
        list->SetEnableSlider(true);
        list->Add(&item);
        window->AttachDlg(list);
        vonktest::Paint(handler);
    }

    // Tests that attach a stack root must set the root back to null before they end; deleting null
    // does nothing.
    void TearDown() override { delete window->GetRoot(); }

    CUIControl item;
    RecordingContainer* list = nullptr;
};

}  // namespace

TEST_F(DragScrollTest, MovesBeyondTheDeadZoneScrollTheOwnerUntilTheRelease)
{
    vonktest::Press(handler, 50, 50);
    vonktest::MoveTo(handler, 53, 53);
    // 3,3 from the press point stays inside the dead zone: no scroll, and the item is not yet
    // pressed for sliding.
    EXPECT_TRUE(ScrollRequests().empty());
    EXPECT_FALSE(item.IsPressedSlider());

    // Measured from the press point: small moves add up.
    vonktest::MoveTo(handler, 54, 50);
    // Each request is the opposite of the pointer's offset: 4 to the right gives -4,0.
    EXPECT_EQ(ScrollRequests(), (Lines{"-4,0"}));
    EXPECT_TRUE(item.IsPressedSlider());
    vonktest::MoveTo(handler, 54, 40);
    // 10 up from 54,50 gives 0,10.
    EXPECT_EQ(ScrollRequests(), (Lines{"-4,0", "0,10"}));

    vonktest::Release(handler, 54, 40);
    EXPECT_FALSE(item.IsPressedSlider());
    vonktest::MoveTo(handler, 10, 10);
    // After the release, moves ask for no scroll.
    EXPECT_EQ(ScrollRequests().size(), 2u);
}

TEST_F(DragScrollTest, APressThatTheInputCallbackRefusesArmsNothing)
{
    // Refuses only the press; every other event goes on.
    item.InputEvent += [](void* param) { return static_cast<TEventUI*>(param)->Type != EVENT_BUTTONDOWN; };
    vonktest::Press(handler, 50, 50);
    vonktest::MoveTo(handler, 80, 80);
    EXPECT_TRUE(ScrollRequests().empty());
}

TEST_F(DragScrollTest, AnOwnerThatIsNoLongerAnAncestorIsNotScrolled)
{
    vonktest::MoveTo(handler, 50, 50);  // the hit test makes the list the item's owner
    window->DetachDlg();                // deletes the list; the item lives on
    list = nullptr;
    CUIControl plain;
    plain.Add(&item);
    window->AttachDlg(&plain);
    vonktest::Paint(handler);

    vonktest::Press(handler, 50, 50);
    vonktest::MoveTo(handler, 90, 90);
    vonktest::Release(handler, 90, 90);
    EXPECT_TRUE(ScrollRequests().empty());
    EXPECT_FALSE(item.IsPressedSlider());
    // Leaves no root, so TearDown does not delete plain, which lives on the stack.
    window->AttachDlg(nullptr);
}

TEST_F(InputTest, PressAndReleaseTraceTheirSteps)
{
    AttachTree();
    vonktest::LogCapture capture;
    vonktest::Click(handler, 20, 20);
    vonktest::Release(handler, 250, 50);  // a stayed pressed: a release over nothing reaches it
    Lines steps;
    for (const std::string& message : capture.Messages()) {
        // A prefix check: each message must start with the window source tag.
        EXPECT_EQ(message.rfind("[src/ui/src/UIWindow.cpp,", 0), 0u) << message;
        // Keeps only the step text after the tag.
        steps.push_back(message.substr(message.find("] ") + 2));
    }
    // Each press and each release logs its hit test and its dispatch, including the release over
    // nothing.
    EXPECT_EQ(steps, (Lines{"ui TouchDown FindControl end ", "ui TouchDown do Event end ",
                            "ui TouchUp FindControl end ", "ui TouchUp do Event end ",
                            "ui TouchUp FindControl end ", "ui TouchUp do Event end "}));
    EXPECT_EQ(Log(), (Lines{"down a", "up a", "up a"}));
}
