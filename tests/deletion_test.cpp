// Handlers that delete controls or windows in the middle of what the library is doing with
// them. Three groups: a window deleting itself from its own callbacks, alone or with its
// tree; widgets whose notification handler deletes them; and a table of rows, each a small
// window whose armed handler deletes one thing (its control, a container or parent of it,
// the window with or without its tree, another window, a list's body or header) while the
// backend drives a layout, a paint, an attach, a backend callback or input. After each,
// nothing freed is read, what is left keeps working, and the application deletes what it
// owns.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "markup_window.h"
#include "test_support.h"
#include "user_actions.h"
#include "widget_support.h"

namespace {

using vonktest::Lines;
using vonktest::Members;

// ---- a window deletes itself from its own callbacks ----

// The application deletes a window from inside the window's own callbacks, the
// delete-on-close pattern: from a click, the close button, a timer, the pointer entering
// or leaving a control, the first paint and InitWindow, alone or with its tree. Nothing
// of the window is touched afterwards, and nothing is left over.
namespace closing {

// What the handler deletes together with the window.
enum class AlsoDeletes {
    Nothing,       // the tree stays with the application, which frees it afterwards
    Tree,          // the whole tree, first
    DetachedRoot,  // the root, through DetachDlg, keeping the controls below it
};

// Not notifications: the window deletes itself from OnClose, from InitWindow, or when the
// control "spot" is placed anew (in the first layout, or in a later relayout of it alone).
constexpr uint32_t kOnClose = 1;
constexpr uint32_t kOnInit = 2;
constexpr uint32_t kOnFirstPlacing = 3;
constexpr uint32_t kOnLaterPlacing = 4;

int g_windowsAlive = 0;
// Controls that the deleted window leaves to the test.
std::vector<CUIControl*> g_leftBehind;
bool g_rootDestroyed = false;
bool g_rootOutlivedTheHandler = false;

class ClosingWindow : public CWindowImpBase {
public:
    ClosingWindow(uint32_t deleteOn, AlsoDeletes also) : m_deleteOn(deleteOn), m_also(also) { ++g_windowsAlive; }
    ~ClosingWindow() override { --g_windowsAlive; }

    CUIString GetSkinFile() override { return L"closing.xml"; }

    void InitWindow() override
    {
        if (m_deleteOn == kOnInit)
            DeleteThis();
        else if (m_deleteOn == kOnFirstPlacing)
            DeleteWhenSpotIsPlaced();
    }

    void DeleteWhenSpotIsPlaced()
    {
        s_placing = this;
        FindControl(L"spot")->SizeEvent += &ClosingWindow::SpotPlaced;
    }

    int OnClose() override
    {
        if (m_deleteOn == kOnClose)
            DeleteThis();
        return 0;
    }

    void OnNotice(TNotifyUI& msg)
    {
        if (msg.Type == m_deleteOn)
            DeleteThis();
    }

private:
    static bool SpotPlaced(void*)
    {
        if (ClosingWindow* window = std::exchange(s_placing, nullptr))
            window->DeleteThis();
        return true;
    }

    void DeleteThis()
    {
        CUIControl* root = GetRoot();
        switch (m_also) {
        case AlsoDeletes::Nothing:
            g_leftBehind.push_back(root);
            break;
        case AlsoDeletes::Tree:
            DeleteControlTree(root);
            break;
        case AlsoDeletes::DetachedRoot:
            root->DestroyEvent += [](void*) {
                g_rootDestroyed = true;
                return true;
            };
            for (int i = 0; i < root->GetCount(); ++i)
                g_leftBehind.push_back(root->GetItemAt(i));
            DetachDlg();
            break;
        }
        delete this;
        g_rootOutlivedTheHandler = !g_rootDestroyed;
    }

    static ClosingWindow* s_placing;
    uint32_t m_deleteOn;
    AlsoDeletes m_also;
    UI_DECLARE_MESSAGE_MAP()
};

ClosingWindow* ClosingWindow::s_placing = nullptr;

UI_BEGIN_MESSAGE_MAP(ClosingWindow, CWindowImpBase)
UI_ON_CLICK_CTRNAME(L"okbtn", ClosingWindow::OnNotice)
UI_ON_MSGTYPE(NOTIFY_TIMER, ClosingWindow::OnNotice)
UI_ON_MSGTYPE(NOTIFY_MOUSE_ENTER, ClosingWindow::OnNotice)
UI_ON_MSGTYPE(NOTIFY_MOUSE_LEAVE, ClosingWindow::OnNotice)
UI_ON_MSGTYPE(NOTIFY_FIRST_PAINT, ClosingWindow::OnNotice)
UI_END_MESSAGE_MAP()

// What the user does once the window is made, starting with its first frame.
void ShowAndPaint(CUIWindow& window)
{
    window.Show(true);
    headless::PaintFrame();
}

// A click at (x, 25): 50 is on "okbtn", 150 on "closebtn".
template <int x>
void ClickButton(CUIWindow& window)
{
    ShowAndPaint(window);
    vonktest::Click(headless::LastHandler(), x, 25);
}
constexpr auto ClickOk = ClickButton<50>;
constexpr auto ClickClose = ClickButton<150>;

void TickSpot(CUIWindow& window)
{
    ShowAndPaint(window);
    window.SetTimer(window.FindControl(L"spot"), 10);
    headless::AdvanceClock(50);
}

void EnterSpot(CUIWindow& window)
{
    ShowAndPaint(window);
    vonktest::MoveTo(headless::LastHandler(), 50, 80);
}

void LeaveSpot(CUIWindow& window)
{
    EnterSpot(window);
    vonktest::MoveTo(headless::LastHandler(), 200, 150);
}

// "spot" grows after the first frame: the next frame lays out that control alone.
void GrowSpot(CUIWindow& window)
{
    ShowAndPaint(window);
    static_cast<ClosingWindow&>(window).DeleteWhenSpotIsPlaced();
    window.FindControl(L"spot")->SetFixedWidth(120);
    headless::PaintFrame();
}

struct Case {
    const char* name;
    uint32_t deleteOn;
    AlsoDeletes also;
    // Null when the window is gone before there is anything to do.
    void (*act)(CUIWindow& window);
};

void PrintTo(const Case& one, std::ostream* out) { *out << one.name; }

const Case kCases[] = {
    {"ClickHandler", NOTIFY_CLICK, AlsoDeletes::Nothing, ClickOk},
    {"CloseButtonAndOnClose", kOnClose, AlsoDeletes::Nothing, ClickClose},
    {"TimerHandler", NOTIFY_TIMER, AlsoDeletes::Nothing, TickSpot},
    {"MouseEnterOnAPlainMove", NOTIFY_MOUSE_ENTER, AlsoDeletes::Nothing, EnterSpot},
    {"MouseLeave", NOTIFY_MOUSE_LEAVE, AlsoDeletes::Nothing, LeaveSpot},
    {"FirstPaint", NOTIFY_FIRST_PAINT, AlsoDeletes::Nothing, ShowAndPaint},
    {"InitWindow", kOnInit, AlsoDeletes::Nothing, nullptr},
    {"SizeHandlerInTheFirstLayout", kOnFirstPlacing, AlsoDeletes::Nothing, ShowAndPaint},
    {"SizeHandlerInALaterRelayout", kOnLaterPlacing, AlsoDeletes::Nothing, GrowSpot},
    {"TreeThenWindowFromAClick", NOTIFY_CLICK, AlsoDeletes::Tree, ClickOk},
    {"TreeThenWindowFromOnClose", kOnClose, AlsoDeletes::Tree, ClickClose},
    {"TreeThenWindowFromMouseEnter", NOTIFY_MOUSE_ENTER, AlsoDeletes::Tree, EnterSpot},
    {"DetachedRootThenWindowFromAClick", NOTIFY_CLICK, AlsoDeletes::DetachedRoot, ClickOk},
};

class WindowDeletionTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        vonktest::StartHeadless();
        vonktest::UseDataFolder("windows");
    }
};

TEST_P(WindowDeletionTest, AWindowDeletedFromItsOwnCallbackIsNotTouchedAgain)
{
    const Case& one = GetParam();
    auto* window = new ClosingWindow(one.deleteOn, one.also);
    window->Create(0, 0, 300, 200);
    if (one.act)
        one.act(*window);

    EXPECT_EQ(g_windowsAlive, 0);
    EXPECT_EQ(headless::Outstanding("Window"), 0u);
    EXPECT_EQ(headless::Outstanding("Timer"), 0u);
    EXPECT_EQ(headless::RunningTimers(), 0u);
    if (one.also == AlsoDeletes::DetachedRoot) {
        // Deferred past the window's end until the callback returned, and not lost with it.
        EXPECT_TRUE(g_rootOutlivedTheHandler);
        EXPECT_TRUE(g_rootDestroyed);
    }
    // What is left is the application's, forgotten by the window and free to delete.
    for (CUIControl* control : g_leftBehind) {
        EXPECT_EQ(control->GetOwnWindow(), nullptr);
        control->Invalidate();
        DeleteControlTree(control);
    }
}

INSTANTIATE_TEST_SUITE_P(Callbacks, WindowDeletionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace closing

// ---- a widget's handler deletes the widget ----

namespace widgets {

// Deletes the sender of the first notification of one type it is told of.
class DeleteSender : public INotifyUI {
public:
    explicit DeleteSender(uint32_t type) : m_type(type) {}
    void Notify(TNotifyUI& msg) override
    {
        if (msg.Type == m_type && !deleted) {
            deleted = true;
            delete msg.pSender;
        }
    }
    bool deleted = false;

private:
    uint32_t m_type;
};

class WidgetDeletionTest : public vonktest::MarkupTest {};

TEST_F(WidgetDeletionTest, AClickHandlerMayDeleteTheButton)
{
    Open(L"buttons.xml");
    DeleteSender deleter(NOTIFY_CLICK);
    window->AddNotifier(&deleter);
    vonktest::Click(handler, 50, 20);
    EXPECT_TRUE(deleter.deleted);
    EXPECT_EQ(window->FindControl(L"ok"), nullptr);
    vonktest::MoveTo(handler, 50, 25);
    vonktest::Click(handler, 50, 20);
    PaintAll();
    window->RemoveNotifier(&deleter);
}

TEST_F(WidgetDeletionTest, ASelectionHandlerMayDeleteTheOption)
{
    Open(L"options.xml");
    DeleteSender deleter(NOTIFY_SELECT_CHANGED);
    window->AddNotifier(&deleter);
    vonktest::Click(handler, 200, 20);
    EXPECT_TRUE(deleter.deleted);
    EXPECT_EQ(window->FindControl(L"c"), nullptr);
    EXPECT_EQ(Members(*window, L"g"), (Lines{"a", "b"}));
    EXPECT_EQ(notes.Take(), (Lines{"selectchanged c 1,0"}));  // and no click
    PaintAll();
    window->RemoveNotifier(&deleter);
}

TEST_F(WidgetDeletionTest, AValueHandlerMayDeleteTheSlider)
{
    Open(L"progress.xml");
    auto* slider = Find<CUISlider>(L"slider");
    ASSERT_NE(slider, nullptr);
    DeleteSender deleter(NOTIFY_VALUE_CHANGED);
    window->AddNotifier(&deleter);
    slider->SetSendMove(true);
    vonktest::Press(handler, 55, 110);
    vonktest::MoveTo(handler, 75, 110);
    EXPECT_TRUE(deleter.deleted);
    vonktest::MoveTo(handler, 85, 110);
    vonktest::Release(handler, 85, 110);
    PaintAll();
    window->RemoveNotifier(&deleter);
}

TEST_F(WidgetDeletionTest, AHandlerMayDeleteTheItemItWasToldAbout)
{
    Open(L"list_items.xml");
    auto* list = Find<CListUI>(L"list");
    ASSERT_NE(list, nullptr);
    // Deletes the item it hears of: the one clicked, or the one selected.
    struct Remover : INotifyUI {
        CListUI* list = nullptr;
        uint32_t on = NOTIFY_ITEM_CLICK;
        void Notify(TNotifyUI& msg) override
        {
            if (msg.Type != on)
                return;
            CUIControl* item = on == NOTIFY_ITEM_CLICK ? msg.pSender : list->GetItemAt(list->GetCurSel());
            list->Remove(item);
            delete item;
        }
    } remover;
    remover.list = list;
    window->AddNotifier(&remover);
    vonktest::Click(handler, 50, 50);
    PaintAll();
    remover.on = NOTIFY_ITEM_SELECT;
    vonktest::Click(handler, 50, 50);
    window->RemoveNotifier(&remover);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(Find<CUIControl>(L"l1"), nullptr);
    EXPECT_EQ(Find<CUIControl>(L"t2"), nullptr);
}

// Notes the tab notifications of a window.
class TabRecorder : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.Type == NOTIFY_TAB_SELECT)
            seen.push_back("tab " + std::to_string(static_cast<int64_t>(msg.wParam)) + "," +
                           std::to_string(static_cast<int64_t>(msg.lParam)));
    }
    Lines seen;
};

CUITabLayout*& Doomed()
{
    static CUITabLayout* doomed = nullptr;
    return doomed;
}

bool DeleteDoomed(void*)
{
    delete Doomed();
    Doomed() = nullptr;
    return true;
}

TEST(TabDeletion, AHandlerThatDeletesTheLayoutWhileItSwitchesEndsTheSwitch)
{
    vonktest::StartHeadless();
    auto window = vonktest::OpenWindow(400, 300);
    TabRecorder recorder;
    window->AddNotifier(&recorder);
    CUIControl first, second;
    Doomed() = new CUITabLayout;
    Doomed()->Add(&first);
    Doomed()->Add(&second);
    window->InitControls(Doomed());
    second.VisibleChangedEvent += MakeDelegate(&DeleteDoomed);
    EXPECT_TRUE(Doomed()->SelectItem(1, true));
    EXPECT_EQ(Doomed(), nullptr);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(second.GetParent(), nullptr);
}

}  // namespace widgets

// ---- the table: a handler deletes X during Y ----

namespace table {

// What the armed handler does, once, whatever calls it later.
std::function<void()> g_action;
bool g_ran = false;

void RunOnce()
{
    if (g_ran || !g_action)
        return;
    g_ran = true;
    const std::function<void()> action = std::move(g_action);
    action();
}

bool RunOnceEvent(void*)
{
    RunOnce();
    return true;
}

// The row windows alive now, each taken out as its deletion begins.
std::set<CUIWindow*> g_windows;
// Controls that a row's deletions left to the application, deleted at the row's end.
std::vector<CUIControl*> g_left;

struct Counted {
    explicit Counted(CUIWindow* window) : window(window) { g_windows.insert(window); }
    ~Counted() { g_windows.erase(window); }
    CUIWindow* window;
};

// The backend callback whose end runs the armed handler.
enum class Backend { None, Size, Close, Dpi, KeyDown, KeyUp };

// A window for trees built by hand; the application's own handling of the backend callbacks
// runs the armed handler after the library's.
class RowWindow : public vonktest::PlainWindow {
public:
    int OnSize(int width, int height) override { return Heard(Backend::Size, PlainWindow::OnSize(width, height)); }
    int OnClose() override { return Heard(Backend::Close, PlainWindow::OnClose()); }
    void OnDpiChange(double dpi) override
    {
        PlainWindow::OnDpiChange(dpi);
        Heard(Backend::Dpi, 0);
    }
    int OnKeyDown(int key) override { return Heard(Backend::KeyDown, PlainWindow::OnKeyDown(key)); }
    int OnKeyUp(int key) override { return Heard(Backend::KeyUp, PlainWindow::OnKeyUp(key)); }

    Backend deleteOn = Backend::None;

private:
    int Heard(Backend callback, int answer)
    {
        if (callback == deleteOn)
            RunOnce();
        return answer;
    }
    Counted m_counted{this};
};

// The sender of the notification that ran the armed handler.
CUIControl* g_sender = nullptr;

// A window of a markup file of tests/data/windows.
class RowMarkupWindow : public vonktest::MarkupWindow {
public:
    using MarkupWindow::MarkupWindow;
    // "Doomed" elements run the armed handler when they are initialised; "Custom" ones are
    // plain controls.
    CUIControl* CreateControl(const CUIString& name) override
    {
        if (name == L"Custom")
            return new CUIControl;
        if (name != L"Doomed")
            return nullptr;
        auto* doomed = new CUIControl;
        doomed->InitEvent += RunOnceEvent;
        return doomed;
    }
    // A notification of type runOn runs the armed handler in place of the message maps.
    void Notify(TNotifyUI& msg) override
    {
        if (runOn == 0 || msg.Type != runOn) {
            MarkupWindow::Notify(msg);
            return;
        }
        g_sender = msg.pSender;
        RunOnce();
    }
    uint32_t runOn = 0;

private:
    Counted m_counted{this};
};

// The control that runs the armed handler once it painted itself, when armed.
class PaintingSpot : public CUIControl {
public:
    void DoPaint(CUIRender* render, const CUIRect& paint) override
    {
        CUIControl::DoPaint(render, paint);
        if (armed)
            RunOnce();
    }
    bool armed = false;
};

// root (200 x 200): outer (100 high: box of 60 with spot and after, then tail), then "ok".
struct Tree {
    CUIVerticalLayout* root;
    CUIVerticalLayout* outer;
    CUIVerticalLayout* box;
    PaintingSpot* spot;
    CUIControl* after;
    CUIControl* tail;
    CUIButton* ok;
};

template <typename Control>
Control* Make(const wchar_t* name, int height, unsigned long colour)
{
    auto* control = new Control;
    control->SetName(name);
    if (height > 0)
        control->SetFixedHeight(height);
    control->SetBkColor(colour);
    return control;
}

Tree MakeTree()
{
    Tree tree{Make<CUIVerticalLayout>(L"root", 0, 0xFF101010), Make<CUIVerticalLayout>(L"outer", 100, 0xFF202020),
              Make<CUIVerticalLayout>(L"box", 60, 0xFF303030),  Make<PaintingSpot>(L"spot", 30, 0xFF404040),
              Make<CUIControl>(L"after", 30, 0xFF505050),       Make<CUIControl>(L"tail", 0, 0xFF606060),
              Make<CUIButton>(L"ok", 40, 0xFF707070)};
    tree.box->Add(tree.spot);
    tree.box->Add(tree.after);
    tree.outer->Add(tree.box);
    tree.outer->Add(tree.tail);
    tree.root->Add(tree.outer);
    tree.root->Add(tree.ok);
    tree.ok->SetText(L"OK");
    return tree;
}

// A shown row window of 200 x 200, the newest one; its handler in handler.
RowWindow* OpenRowWindow(CMsgHandler*& handler)
{
    auto* window = new RowWindow;
    window->Create(0, 0, 200, 200);
    window->Show(true);
    handler = headless::LastHandler();
    return window;
}

// The same with tree attached, laid out and painted.
RowWindow* OpenTree(const Tree& tree, CMsgHandler*& handler)
{
    RowWindow* window = OpenRowWindow(handler);
    window->AttachDlg(tree.root);
    headless::PaintFrame();
    return window;
}

// Deletes window and leaves its tree to the application.
void DeleteWindow(CUIWindow* window)
{
    g_left.push_back(window->GetRoot());
    delete window;
}

void DeleteWindowAndTree(CUIWindow* window)
{
    DeleteControlTree(window->GetRoot());
    delete window;
}

// Deletes a container alone: its children stay the application's.
void DeleteAlone(CUIControl* container)
{
    for (int i = 0; i < container->GetCount(); ++i)
        g_left.push_back(container->GetItemAt(i));
    delete container;
}

tagPOINT CenterOf(const CUIControl* control)
{
    const CUIRect pos = control->GetPos();
    return {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
}

// Runs the armed handler when "ok" is clicked in the window it is told by.
class RunOnOkClick : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.Type == NOTIFY_CLICK && msg.pSender && msg.pSender->GetName() == L"ok")
            RunOnce();
    }
};

// A window that survived its row, the newest: it lays out and paints again, and its "ok"
// takes a click.
void ExpectWorks(CUIWindow* window, CMsgHandler* handler)
{
    ASSERT_EQ(g_windows.count(window), 1u);
    window->Invalidate(CUIRect(0, 0, 400, 400));
    window->GetRoot()->NeedUpdate();
    const size_t drawn = headless::DrawCalls();
    EXPECT_TRUE(headless::PaintFrame());
    EXPECT_GT(headless::DrawCalls(), drawn);
    CUIControl* ok = window->FindControl(L"ok");
    ASSERT_NE(ok, nullptr);
    vonktest::NotifyLog notes;
    window->AddNotifier(&notes);
    const tagPOINT at = CenterOf(ok);
    vonktest::Click(handler, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ(notes.Take(), (Lines{"click ok 0,0"}));
    window->RemoveNotifier(&notes);
}

// What the handler of a hand-built tree deletes.
enum class Target {
    Control,          // "spot" itself
    Parent,           // "box" alone: "spot" and "after" stay the application's
    ParentTree,       // "box" with "spot" and "after"
    GrandparentTree,  // "outer" with everything in it
    Window,           // the window; the tree stays the application's
    WindowAndTree,    // the tree, then the window
};

// When it deletes it: the size event of "spot" in the first layout, its paint, or its
// initialisation while AttachDlg gives the tree its window.
enum class During { Size, Paint, Init };

template <During during, Target target>
void TreeRow()
{
    const Tree tree = MakeTree();
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenRowWindow(handler);
    g_action = [tree, window] {
        switch (target) {
        case Target::Control: delete tree.spot; break;
        case Target::Parent: DeleteAlone(tree.box); break;
        case Target::ParentTree: DeleteControlTree(tree.box); break;
        case Target::GrandparentTree: DeleteControlTree(tree.outer); break;
        case Target::Window: DeleteWindow(window); break;
        case Target::WindowAndTree: DeleteWindowAndTree(window); break;
        }
    };
    if (during == During::Size)
        tree.spot->SizeEvent += RunOnceEvent;
    else if (during == During::Paint)
        tree.spot->armed = true;
    else
        tree.spot->InitEvent += RunOnceEvent;
    window->AttachDlg(tree.root);
    headless::PaintFrame();
    ASSERT_TRUE(g_ran);

    if (target == Target::Window || target == Target::WindowAndTree) {
        EXPECT_TRUE(g_windows.empty());
        return;
    }
    const wchar_t* gone = target == Target::Control           ? L"spot"
                          : target == Target::GrandparentTree ? L"outer"
                                                              : L"box";
    EXPECT_EQ(window->FindControl(gone), nullptr);
    if (target == Target::Parent) {
        EXPECT_EQ(tree.spot->GetParent(), nullptr);
        EXPECT_EQ(tree.after->GetParent(), nullptr);
    }
    ExpectWorks(window, handler);
}

// The tree attached by markup, from inside Create: a control's initialisation deletes the
// window, which leaves its tree to the application.
void InitDeletesTheWindowWhileMarkupAttaches()
{
    vonktest::UseDataFolder("windows");
    auto* window = new RowMarkupWindow(L"doomed_init.xml");
    g_action = [window] { DeleteWindow(window); };
    window->Create(0, 0, 300, 200);
    ASSERT_TRUE(g_ran);
    EXPECT_TRUE(g_windows.empty());
    headless::PaintFrame();
}

// The application's handling of a backend callback deletes the window, with or without
// its tree, once the library's handling returned.
template <Backend callback, bool withTree>
void BackendRow()
{
    const Tree tree = MakeTree();
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenTree(tree, handler);
    window->SetTimer(tree.spot, 10);
    window->deleteOn = callback;
    g_action = [window] { withTree ? DeleteWindowAndTree(window) : DeleteWindow(window); };
    switch (callback) {
    case Backend::Size: headless::ReportSize(250, 150); break;
    case Backend::Close: window->GetPlatform()->Close(); break;
    case Backend::Dpi: handler->OnDpiChange(144); break;
    case Backend::KeyDown: handler->OnKeyDown(27); break;
    case Backend::KeyUp: handler->OnKeyUp(27); break;
    case Backend::None: break;
    }
    ASSERT_TRUE(g_ran);
    EXPECT_TRUE(g_windows.empty());
    // Its timer and its pending frame went with it.
    headless::AdvanceClock(50);
    headless::PaintFrame();
}

// Two windows, A and B, each showing a tree of its own, as the rows across windows open them.
struct TwoWindows {
    const Tree treeA = MakeTree();
    CMsgHandler* handlerA = nullptr;
    RowWindow* const a = OpenTree(treeA, handlerA);
    const Tree treeB = MakeTree();
    CMsgHandler* handlerB = nullptr;
    RowWindow* const b = OpenTree(treeB, handlerB);
    const size_t timers = headless::RunningTimers();
};

// A click in A deletes B with its tree while B has a timer, a relayout and a paint pending,
// and A a timer for a control of B: none of them runs.
void AClickInOneWindowDeletesAnother()
{
    const TwoWindows two;
    two.b->SetTimer(two.treeB.spot, 10);
    two.a->SetTimer(two.treeB.after, 10);
    two.treeB.after->SetFixedHeight(20);
    two.b->Invalidate(CUIRect(0, 0, 200, 200));
    vonktest::NotifyLog notesA;
    two.a->AddNotifier(&notesA);
    RunOnOkClick deleter;
    two.a->AddNotifier(&deleter);
    g_action = [b = two.b] { DeleteWindowAndTree(b); };
    const tagPOINT at = CenterOf(two.treeA.ok);
    vonktest::Click(two.handlerA, static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(g_windows.count(two.b), 0u);
    EXPECT_EQ(headless::RunningTimers(), two.timers);
    headless::AdvanceClock(50);
    EXPECT_EQ(notesA.Take(), (Lines{"click ok 0,0"}));
    two.a->RemoveNotifier(&deleter);
    two.a->RemoveNotifier(&notesA);
    ExpectWorks(two.a, two.handlerA);
}

// A click in B deletes A with its tree while A has a timer pending and B a timer for a
// control of A; B's other notifiers still hear of the click, and B keeps working.
void AWindowsHandlerDeletesAnotherDuringItsOwnCallback()
{
    const TwoWindows two;
    two.a->SetTimer(two.treeA.spot, 10);
    two.b->SetTimer(two.treeA.after, 10);
    RunOnOkClick deleter;
    two.b->AddNotifier(&deleter);
    vonktest::NotifyLog notesB;
    two.b->AddNotifier(&notesB);
    g_action = [a = two.a] { DeleteWindowAndTree(a); };
    const tagPOINT at = CenterOf(two.treeB.ok);
    vonktest::Click(two.handlerB, static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(g_windows.count(two.a), 0u);
    EXPECT_EQ(notesB.Take(), (Lines{"click ok 0,0"}));
    EXPECT_EQ(headless::RunningTimers(), two.timers);
    headless::AdvanceClock(50);
    EXPECT_EQ(notesB.Take(), Lines{});
    two.b->RemoveNotifier(&notesB);
    two.b->RemoveNotifier(&deleter);
    ExpectWorks(two.b, two.handlerB);
}

// ---- lists without their body or header ----

struct ListRow {
    RowMarkupWindow* window;
    CMsgHandler* handler;
    CListUI* list;
};

// list_and_button.xml, shown, laid out and painted.
ListRow OpenList()
{
    vonktest::UseDataFolder("windows");
    auto* window = new RowMarkupWindow(L"list_and_button.xml");
    window->Create(0, 0, 300, 200);
    window->Show(true);
    CMsgHandler* handler = headless::LastHandler();
    headless::PaintFrame();
    auto* list = static_cast<CListUI*>(window->FindControl(L"list")->GetInterface(L"List"));
    return {window, handler, list};
}

// The list laid out and painted again, clicked, wheeled both ways and told of keys.
void UseList(const ListRow& row)
{
    row.list->NeedUpdate();
    row.window->Invalidate(CUIRect(0, 0, 300, 200));
    headless::PaintFrame();
    vonktest::Click(row.handler, 50, 60);
    vonktest::Wheel(row.handler, 50, 60, 1);
    vonktest::Wheel(row.handler, 50, 60, 0);
    for (uint32_t key : {40u, 35u, 36u}) {  // Down, End, Home
        TEventUI event = vonktest::MakeEvent(EVENT_KEYDOWN);
        event.chKey = key;
        row.list->Event(event);
    }
    row.list->SelectItem(1, true);
    headless::PaintFrame();
}

// Deletes the list's body alone; its items stay the application's.
void DeleteBody(CListUI* list) { DeleteAlone(list->GetList()); }

void DeleteHeader(CListUI* list) { DeleteAlone(list->GetHeader()); }

void AListWithoutItsBody()
{
    const ListRow row = OpenList();
    DeleteBody(row.list);
    EXPECT_EQ(row.list->GetList(), nullptr);
    ASSERT_NE(row.list->GetHeader(), nullptr);
    UseList(row);
    EXPECT_EQ(row.list->GetCount(), 0);
    EXPECT_EQ(row.list->GetItemAt(0), nullptr);
    ExpectWorks(row.window, row.handler);
}

void AListWithoutItsHeader()
{
    const ListRow row = OpenList();
    DeleteHeader(row.list);
    EXPECT_EQ(row.list->GetHeader(), nullptr);
    ASSERT_NE(row.list->GetList(), nullptr);
    UseList(row);
    // The items still take the pointer.
    CUIControl* two = row.window->FindControl(L"i2");
    ASSERT_NE(two, nullptr);
    headless::PaintFrame();
    const tagPOINT at = CenterOf(two);
    vonktest::Click(row.handler, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ(row.list->GetCurSel(), 2);
    ExpectWorks(row.window, row.handler);
}

// The body, then the list, then an item of it used: as an item without an owner.
void AnItemAfterItsBodyAndListWent()
{
    const ListRow row = OpenList();
    auto* item = dynamic_cast<CListLabelElementUI*>(row.window->FindControl(L"i0"));
    ASSERT_NE(item, nullptr);
    DeleteBody(row.list);
    g_left.erase(std::remove(g_left.begin(), g_left.end(), item), g_left.end());
    DeleteControlTree(row.list);
    EXPECT_EQ(row.window->FindControl(L"list"), nullptr);
    EXPECT_EQ(item->GetOwner(), nullptr);
    EXPECT_TRUE(item->Select(true));
    item->Activate();
    item->DoPaint(row.window->GetPaintContext(), item->GetPos());
    delete item;
    ExpectWorks(row.window, row.handler);
}

// Runs the armed handler when an item of the list is clicked.
class RunOnItemClick : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.Type == NOTIFY_ITEM_CLICK)
            RunOnce();
    }
};

// An item's click handler deletes the list's body, or the list alone, before the item
// selects itself.
template <bool wholeList>
void AnItemClickDeletesItsList()
{
    const ListRow row = OpenList();
    RunOnItemClick deleter;
    row.window->AddNotifier(&deleter);
    CListUI* list = row.list;
    g_action = [list] {
        if (!wholeList) {
            DeleteBody(list);
            return;
        }
        // The list alone: its header and body stay the application's.
        g_left.push_back(list->GetHeader());
        g_left.push_back(list->GetList());
        delete list;
    };
    CUIControl* one = row.window->FindControl(L"i1");
    const tagPOINT at = CenterOf(one);
    vonktest::Click(row.handler, static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_TRUE(g_ran);
    row.window->RemoveNotifier(&deleter);
    if (!wholeList)
        UseList(row);
    ExpectWorks(row.window, row.handler);
}

// ---- handlers that run on paths that scroll, select, sort, show, tile, build and reload ----

struct MarkupRow {
    RowMarkupWindow* window;
    CMsgHandler* handler;

    template <typename Control = CUIControl>
    Control* Find(const wchar_t* name) const
    {
        return dynamic_cast<Control*>(window->FindControl(name));
    }
};

// A markup file of tests/data/windows, shown, laid out and painted.
MarkupRow OpenRow(const wchar_t* file)
{
    vonktest::UseDataFolder("windows");
    auto* window = new RowMarkupWindow(file);
    window->Create(0, 0, 300, 250);
    window->Show(true);
    CMsgHandler* handler = headless::LastHandler();
    headless::PaintFrame();
    return {window, handler};
}

// Arms the handler to delete control with everything below it.
void ArmDeleteTree(CUIControl* control)
{
    g_action = [control] { DeleteControlTree(control); };
}

// What the user does with the pointer on the vertical bar of the scrolling column.
enum class OnBar { ButtonPress, RailPress, ButtonHeld, RailHeld, ThumbDragged };

// Whose handler deletes "box": its own scroll handler, or the size handler of a row that
// the scroll moves.
enum class Deleter { ScrollHandler, RowSizeHandler };

// The user works the bar of "box", and a handler that the scroll runs deletes the column, and
// its bar with it, at the press or at a tick of the bar's timer.
template <OnBar action, Deleter deleter>
void ScrollBarRow()
{
    const MarkupRow row = OpenRow(L"scrolling.xml");
    auto* box = row.Find<CUIContainer>(L"box");
    ASSERT_NE(box, nullptr);
    CUIScrollBar* bar = box->GetVerticalScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    if (deleter == Deleter::ScrollHandler)
        box->ScrollEvent += RunOnceEvent;
    else
        row.Find(L"c2")->SizeEvent += RunOnceEvent;
    const CUIRect pos = bar->GetPos();
    const int x = static_cast<int>(pos.left + pos.right) / 2;
    const int thickness = static_cast<int>(pos.right - pos.left);
    const int onButton = static_cast<int>(pos.bottom) - thickness / 2;  // the down button
    const int onRail = static_cast<int>(pos.bottom) - thickness - 2;    // the rail above it
    const int onThumb = static_cast<int>(pos.top) + thickness + 2;      // the thumb's top end
    const bool byTimer = action == OnBar::ButtonHeld || action == OnBar::RailHeld || action == OnBar::ThumbDragged;
    const int at = action == OnBar::ButtonPress || action == OnBar::ButtonHeld ? onButton
                   : action == OnBar::ThumbDragged                           ? onThumb
                                                                             : onRail;
    // A held part scrolls again at the ticks of the bar's timer, a dragged thumb at the tick
    // after the move: the handler is armed after the press.
    if (byTimer) {
        vonktest::Press(row.handler, x, at);
        ASSERT_FALSE(g_ran);
        if (action == OnBar::ThumbDragged)
            vonktest::MoveTo(row.handler, x, at + 30);
    }
    ArmDeleteTree(box);
    if (byTimer)
        headless::AdvanceClock(1000);
    else
        vonktest::Press(row.handler, x, at);
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"box"), nullptr);
    vonktest::Release(row.handler, x, at);
    ExpectWorks(row.window, row.handler);
}

// The bar's own size handler deletes the column while the column scrolls, or while it
// resets its scroll as it hides.
template <bool resetting>
void BarSizeHandlerRow()
{
    const MarkupRow row = OpenRow(L"scrolling.xml");
    auto* box = row.Find<CUIContainer>(L"box");
    ASSERT_NE(box, nullptr);
    if (resetting)
        box->SetScrollPos({0, 40});
    box->GetVerticalScrollBar()->SizeEvent += RunOnceEvent;
    ArmDeleteTree(box);
    if (resetting)
        box->SetVisible(false);
    else
        box->SetScrollPos({0, 40});
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"box"), nullptr);
    ExpectWorks(row.window, row.handler);
}

// "box" hides, and its own visibility handler, or that of its row "c1", deletes it.
template <bool byChild>
void VisibilityRow()
{
    const MarkupRow row = OpenRow(L"scrolling.xml");
    CUIControl* box = row.Find(L"box");
    ASSERT_NE(box, nullptr);
    (byChild ? row.Find(L"c1") : box)->VisibleChangedEvent += RunOnceEvent;
    ArmDeleteTree(box);
    box->SetVisible(false);
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"c1"), nullptr);
    ExpectWorks(row.window, row.handler);
}

// A page's control hears that its page hides as the tab layout switches, and deletes the layout.
void TabSwitchDeletesTheLayout()
{
    const MarkupRow row = OpenRow(L"tabs.xml");
    auto* tabs = row.Find<CUITabLayout>(L"tabs");
    ASSERT_NE(tabs, nullptr);
    row.Find(L"p0c")->VisibleChangedEvent += RunOnceEvent;
    ArmDeleteTree(tabs);
    EXPECT_TRUE(tabs->SelectItem(1, true));
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"tabs"), nullptr);
    ExpectWorks(row.window, row.handler);
}

// The last tile of a line, which the layout widens to the line's end, deletes itself when it
// is placed.
void ATileDeletesItselfAsItIsPlaced()
{
    const MarkupRow row = OpenRow(L"scrolling.xml");
    CUIControl* last = row.Find(L"t1");
    ASSERT_NE(last, nullptr);
    last->SizeEvent += RunOnceEvent;
    g_action = [last] { delete last; };
    row.Find(L"tiles")->NeedUpdate();
    headless::PaintFrame();
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"t1"), nullptr);
    ExpectWorks(row.window, row.handler);
}

// How the selection reaches a row out of view: the application selects it, or the wheel over
// a list that selects as it scrolls.
enum class Selecting { Called, ByTheWheel };

// Showing the selected row scrolls the list, and the size handler of a row it moves deletes
// the list.
template <Selecting how>
void SelectingOutOfViewDeletesTheList()
{
    const MarkupRow row = OpenRow(L"list_and_button.xml");
    auto* list = row.Find<CListUI>(L"list");
    ASSERT_NE(list, nullptr);
    row.Find(L"i5")->SizeEvent += RunOnceEvent;
    if (how == Selecting::ByTheWheel) {
        list->SetScrollSelect(true);
        ASSERT_TRUE(list->SelectItem(6, false));
        ASSERT_FALSE(g_ran);
    }
    ArmDeleteTree(list);
    if (how == Selecting::Called)
        list->SelectItem(9, true);
    else
        for (int turn = 0; turn < 3 && !g_ran; ++turn)
            vonktest::Wheel(row.handler, 50, 60, 1);
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"list"), nullptr);
    ExpectWorks(row.window, row.handler);
}

// Sorts by text; while g_compareRuns, the first comparison runs the armed handler instead.
bool g_compareRuns = false;

int CompareByText(void* a, void* b, void*)
{
    if (g_compareRuns && !g_ran) {
        RunOnce();
        return 0;
    }
    const CUIString first = static_cast<CUIControl*>(a)->GetText();
    return first.Compare(static_cast<CUIControl*>(b)->GetText());
}

// The list is deleted while it sorts: by the comparator, or by a row's size handler as the
// sorted rows are placed again.
template <bool byComparator>
void SortingDeletesTheList()
{
    const MarkupRow row = OpenRow(L"list_and_button.xml");
    auto* list = row.Find<CListUI>(L"list");
    ASSERT_NE(list, nullptr);
    g_compareRuns = byComparator;
    if (!byComparator)
        row.Find(L"i3")->SizeEvent += RunOnceEvent;
    ArmDeleteTree(list);
    list->SortItems(CompareByText, nullptr);
    g_compareRuns = false;
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(row.window->FindControl(L"list"), nullptr);
    ExpectWorks(row.window, row.handler);
}

// An option that its markup selects notifies while the builder still holds it: the handler
// deletes the option, or the window, which leaves nothing of the tree being built.
template <bool window>
void AnOptionSelectedByMarkupDeletes()
{
    vonktest::UseDataFolder("windows");
    auto* row = new RowMarkupWindow(L"selected_option.xml");
    row->runOn = NOTIFY_SELECT_CHANGED;
    g_action = [row] {
        if (window)
            delete row;
        else
            delete g_sender;
    };
    row->Create(0, 0, 300, 200);
    ASSERT_TRUE(g_ran);
    if (window) {
        EXPECT_TRUE(g_windows.empty());
        return;
    }
    row->Show(true);
    CMsgHandler* handler = headless::LastHandler();
    headless::PaintFrame();
    EXPECT_EQ(row->FindControl(L"b"), nullptr);
    EXPECT_NE(row->FindControl(L"a"), nullptr);
    ExpectWorks(row, handler);
}

// A child layout that was built with its window's callback, whose window was deleted: attached
// to another window, it builds its file again without that callback.
void AChildLayoutOutlivesTheWindowOfItsCallback()
{
    const MarkupRow first = OpenRow(L"child_layout.xml");
    ASSERT_NE(first.Find(L"custom"), nullptr);
    DeleteWindow(first.window);
    CUIControl* tree = g_left.back();
    g_left.pop_back();
    CMsgHandler* handler = nullptr;
    RowWindow* second = OpenRowWindow(handler);
    second->AttachDlg(tree);
    headless::PaintFrame();
    // The layout holds the first build's column and the new one, which lacks "custom".
    CUIControl* child = second->FindControl(L"child");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->GetCount(), 2);
    EXPECT_EQ(child->GetItemAt(1)->GetCount(), 1);
    ExpectWorks(second, handler);
}

// An init handler asks for a reload while the window loads its markup: refused with a line,
// and the tree being loaded stays.
void AReloadAskedForWhileLoadingIsRefused()
{
    vonktest::UseDataFolder("windows");
    auto* window = new RowMarkupWindow(L"doomed_init.xml");
    g_action = [window] { window->ReloadSkin(nullptr); };
    vonktest::LogCapture log;
    window->Create(0, 0, 300, 200);
    const std::vector<std::string> lines = log.Messages();
    ASSERT_TRUE(g_ran);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("ReloadSkin while the window loads its markup: refused") != std::string::npos;
    }));
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_NE(window->FindControl(L"after"), nullptr);
}


// A child's init handler deletes a sibling while the child is added at the end: the index it
// was to take is gone. The child goes last all the same, and goes with its parent.
void AnInitHandlerDeletesASiblingOfTheChildBeingAdded()
{
    const Tree tree = MakeTree();
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenTree(tree, handler);
    auto* late = Make<CUIControl>(L"late", 10, 0xFF808080);
    late->InitEvent += RunOnceEvent;
    g_action = [tree] { delete tree.after; };
    ASSERT_TRUE(tree.box->Add(late));
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(tree.box->GetCount(), 2);
    EXPECT_EQ(tree.box->GetItemAt(1), late);
    EXPECT_EQ(late->GetParent(), tree.box);
    EXPECT_EQ(window->FindControl(L"late"), late);
    ExpectWorks(window, handler);
}

bool g_columnInitialised = false;

// A column's own init handler: it repaints, which reads the column's ancestors.
bool RepaintOnInit(void* param)
{
    g_columnInitialised = true;
    static_cast<CUIControl*>(param)->SetBkColor(0xFF102030);
    return true;
}

// The init handler of a column's child deletes the container that the column is being added
// to: the column is refused, is not initialised, names no parent and is not registered.
void AnInitHandlerDeletesTheContainerAColumnIsAddedTo()
{
    const Tree tree = MakeTree();
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenTree(tree, handler);
    auto* column = Make<CUIVerticalLayout>(L"column", 20, 0xFF808080);
    auto* first = Make<CUIControl>(L"first", 10, 0xFF909090);
    ASSERT_TRUE(column->Add(first));
    first->InitEvent += RunOnceEvent;
    column->InitEvent += RepaintOnInit;
    g_columnInitialised = false;
    g_action = [tree] { DeleteAlone(tree.box); };
    const bool added = tree.box->Add(column);
    ASSERT_TRUE(g_ran);
    EXPECT_FALSE(added);
    EXPECT_FALSE(g_columnInitialised);
    EXPECT_EQ(column->GetParent(), nullptr);
    EXPECT_EQ(window->FindControl(L"column"), nullptr);
    g_left.push_back(column);
    ExpectWorks(window, handler);
}

// A list item whose deselection runs the armed handler.
class DeselectingItem : public CListLabelElementUI {
public:
    bool Select(bool select) override
    {
        if (!select)
            RunOnce();
        return CListLabelElementUI::Select(select);
    }
};

// The list lets its items go as it or its body is deleted, and an item's deselection deletes
// the other one: the body as the list goes, the list as the body goes.
template <bool bodyGoes>
void AnItemDeselectedAsItsListLetsGoDeletes()
{
    auto* list = new CListUI;
    auto* item = new DeselectingItem;
    auto* other = new CListLabelElementUI;
    ASSERT_TRUE(list->Add(item));
    ASSERT_TRUE(list->Add(other));
    CListBodyUI* body = list->GetList();
    CListHeaderUI* header = list->GetHeader();
    g_left.push_back(header);
    if (bodyGoes) {
        g_action = [list] { delete list; };
        g_left.push_back(item);
        g_left.push_back(other);
        delete body;
    } else {
        g_action = [body] { DeleteAlone(body); };
        delete list;
    }
    ASSERT_TRUE(g_ran);
}

// A handler of a control that a child layout built reads a colour of six digits, which is
// reported with the markup place where it stands.
bool ReadSixDigitColour(void* param)
{
    static_cast<CUIControl*>(param)->SetAttribute(L"bkcolor", L"#102030");
    return true;
}

// The first control of a child layout's tree, as the tree is added, has its column read a
// colour as it goes, and runs the armed handler.
bool ArmColumnOnInit(void* param)
{
    static_cast<CUIControl*>(param)->GetParent()->DestroyEvent += ReadSixDigitColour;
    RunOnce();
    return true;
}

class ChildLayoutWindow : public RowMarkupWindow {
public:
    using RowMarkupWindow::RowMarkupWindow;
    CUIControl* CreateControl(const CUIString& name) override
    {
        if (name != L"Custom")
            return RowMarkupWindow::CreateControl(name);
        auto* custom = new CUIControl;
        custom->InitEvent += ArmColumnOnInit;
        return custom;
    }
};

// An init handler of the tree that a child layout adds deletes the layout: the tree is
// nobody's and goes, and a destroy handler of it reads an attribute that the markup's
// diagnostics report.
void AnInitHandlerDeletesTheChildLayoutAddingItsTree()
{
    vonktest::UseDataFolder("windows");
    auto* window = new ChildLayoutWindow(L"child_layout.xml");
    g_action = [window] {
        CUIControl* layout = window->GetRoot()->GetItemAt(0);
        ASSERT_NE(layout->GetInterface(L"ChildLayout"), nullptr);
        DeleteAlone(layout);
    };
    window->Create(0, 0, 300, 250);
    ASSERT_TRUE(g_ran);
    window->Show(true);
    CMsgHandler* handler = headless::LastHandler();
    headless::PaintFrame();
    EXPECT_EQ(window->FindControl(L"child"), nullptr);
    ExpectWorks(window, handler);
}

// A control that runs the armed handler when its window is taken from it.
class LetGoHook : public CUIControl {
public:
    void SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init) override
    {
        const CWatched<CUIControl> self(this);
        if (window == nullptr)
            RunOnce();
        if (self)
            CUIControl::SetOwnWindow(window, parent, init);
    }
};

class LetGoWindow : public RowMarkupWindow {
public:
    using RowMarkupWindow::RowMarkupWindow;
    CUIControl* CreateControl(const CUIString& name) override
    {
        return name == L"Custom" ? new LetGoHook : RowMarkupWindow::CreateControl(name);
    }
};

// The window reloads its markup, and a control of the old tree deletes the window, alone or
// with that tree, as the window is taken from it. The old root is the library's from the
// reload on: it goes all the same, and what was below it stays the application's.
template <bool withTree>
void ALetGoOfTheOldTreeDeletesTheReloadingWindow()
{
    vonktest::UseDataFolder("windows");
    auto* window = new LetGoWindow(L"child_layout.xml");
    window->Create(0, 0, 300, 250);
    CUIControl* root = window->GetRoot();
    ASSERT_NE(root, nullptr);
    const CWatched<CUIControl> oldRoot(root);
    g_action = [window, root] {
        if (withTree) {
            DeleteControlTree(root);
        } else {
            for (int i = 0; i < root->GetCount(); ++i)
                g_left.push_back(root->GetItemAt(i));
        }
        delete window;
    };
    window->ReloadSkin(nullptr);
    ASSERT_TRUE(g_ran);
    EXPECT_TRUE(g_windows.empty());
    EXPECT_FALSE(oldRoot);
}

// ---- records kept true when a control is deleted outright ----

RowWindow* OpenWith(CUIControl* subject, CMsgHandler*& handler);

// The list hides, and the visibility handler of its first column deletes the header, or the
// window with its tree, while the header hands the visibility on to its columns.
template <bool window>
void HidingAListDeletesAsItsColumnsHear()
{
    const ListRow row = OpenList();
    CListHeaderUI* header = row.list->GetHeader();
    header->GetItemAt(0)->VisibleChangedEvent += RunOnceEvent;
    g_action = [&row, header] {
        if (window)
            DeleteWindowAndTree(row.window);
        else
            DeleteControlTree(header);
    };
    row.list->SetVisible(false);
    ASSERT_TRUE(g_ran);
    if (window) {
        EXPECT_TRUE(g_windows.empty());
        return;
    }
    EXPECT_EQ(row.list->GetHeader(), nullptr);
    row.list->SetVisible(true);
    ExpectWorks(row.window, row.handler);
}

// The list's rows as "index:name", an asterisk after each one that is selected.
Lines RowsOf(CListUI* list)
{
    Lines rows;
    for (int i = 0; i < list->GetCount(); ++i) {
        CUIControl* row = list->GetItemAt(i);
        auto* item = static_cast<IListItemUI*>(row->GetInterface(L"ListItem"));
        rows.push_back(std::to_string(item->GetIndex()) + ":" + vonktest::Narrow(row->GetName()) +
                       (item->IsSelected() ? "*" : ""));
    }
    return rows;
}

// Of ten rows the third is selected, and the application deletes the second outright: the
// rows are numbered by their places, the selection stays on the third, and a click on another
// row selects that one alone. The selected row deleted leaves no selection.
void ARowDeletedOutrightLeavesTheListTrue()
{
    const ListRow row = OpenList();
    ASSERT_TRUE(row.list->SelectItem(2, false));
    DeleteControlTree(row.window->FindControl(L"i1"));
    EXPECT_EQ(row.list->GetCurSel(), 1);
    EXPECT_EQ(RowsOf(row.list), (Lines{"0:i0", "1:i2*", "2:i3", "3:i4", "4:i5", "5:i6", "6:i7", "7:i8", "8:i9"}));
    headless::PaintFrame();
    const tagPOINT at = CenterOf(row.window->FindControl(L"i4"));
    vonktest::Click(row.handler, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ(row.list->GetCurSel(), 3);
    EXPECT_EQ(RowsOf(row.list), (Lines{"0:i0", "1:i2", "2:i3", "3:i4*", "4:i5", "5:i6", "6:i7", "7:i8", "8:i9"}));

    DeleteControlTree(row.window->FindControl(L"i4"));
    EXPECT_EQ(row.list->GetCurSel(), -1);
    EXPECT_EQ(RowsOf(row.list), (Lines{"0:i0", "1:i2", "2:i3", "3:i5", "4:i6", "5:i7", "6:i8", "7:i9"}));
    ExpectWorks(row.window, row.handler);
}

// A window whose root is a tab layout of the given pages, made here and named "page0" on.
template <size_t Count>
CUITabLayout* OpenTabs(CUIControl* (&pages)[Count], RowWindow*& window, CMsgHandler*& handler)
{
    auto* tabs = new CUITabLayout;
    for (size_t i = 0; i < Count; ++i) {
        pages[i] = Make<CUIControl>((L"page" + std::to_wstring(i)).c_str(), 0, 0xFF303030 + static_cast<unsigned>(i));
        tabs->Add(pages[i]);
    }
    window = OpenWith(tabs, handler);
    return tabs;
}

// Three pages, the third current; the application deletes the first outright: the current
// page is still the third, which a resize lays out. The current page deleted leaves none.
void APageDeletedOutrightLeavesTheTabLayoutTrue()
{
    CUIControl* pages[3];
    CMsgHandler* handler = nullptr;
    RowWindow* window = nullptr;
    CUITabLayout* tabs = OpenTabs(pages, window, handler);
    ASSERT_TRUE(tabs->SelectItem(2, false));
    DeleteControlTree(pages[0]);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(tabs->GetCurSelItem(), pages[2]);
    headless::ReportSize(250, 200);
    headless::PaintFrame();
    EXPECT_EQ(vonktest::Text(pages[2]->GetPos()), vonktest::Text(tabs->GetPos()));
    EXPECT_EQ(tabs->GetPos().right, 250);

    DeleteControlTree(pages[2]);
    EXPECT_EQ(tabs->GetCurSel(), -1);
    EXPECT_EQ(tabs->GetCurSelItem(), nullptr);
    EXPECT_TRUE(tabs->SelectItem(0, false));
    headless::PaintFrame();
    EXPECT_EQ(vonktest::Text(pages[1]->GetPos()), vonktest::Text(tabs->GetPos()));
    ExpectWorks(window, handler);
}

// A control, or a column, whose painting of its state images runs the armed handler, which
// deletes it: the painting steps after it are not run on what is gone.
template <typename Base>
class StepPainting : public Base {
public:
    void PaintStatusImage(CUIRender* render) override
    {
        Base::PaintStatusImage(render);
        RunOnce();
    }
};

template <typename Base>
void APaintStepDeletesItsControl()
{
    auto* spot = new StepPainting<Base>;
    spot->SetText(L"spot");
    spot->SetBorderSize(1);
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenWith(spot, handler);
    g_action = [spot] { delete spot; };
    window->Invalidate(CUIRect(0, 0, 200, 200));
    headless::PaintFrame();
    ASSERT_TRUE(g_ran);
    ExpectWorks(window, handler);
}

// A row being added whose init handler deletes another row outright takes the place it gets,
// not the one it was meant for: added last, or at an index that is then past the end.
void ARowAddedWhileItsInitDeletesAnotherIsNumberedByItsPlace()
{
    const ListRow row = OpenList();
    ASSERT_TRUE(row.list->SelectItem(5, false));
    const auto addDeleting = [&row](const wchar_t* name, const wchar_t* doomed, int at) {
        auto* added = new CListLabelElementUI;
        added->SetName(name);
        added->InitEvent += RunOnceEvent;
        g_ran = false;
        g_action = [&row, doomed] { DeleteControlTree(row.window->FindControl(doomed)); };
        ASSERT_TRUE(at < 0 ? row.list->Add(added) : row.list->AddAt(added, at));
        ASSERT_TRUE(g_ran);
    };
    addDeleting(L"n0", L"i1", -1);
    EXPECT_EQ(RowsOf(row.list), (Lines{"0:i0", "1:i2", "2:i3", "3:i4", "4:i5*", "5:i6", "6:i7", "7:i8", "8:i9", "9:n0"}));
    addDeleting(L"n1", L"i0", 10);
    EXPECT_EQ(RowsOf(row.list), (Lines{"0:i2", "1:i3", "2:i4", "3:i5*", "4:i6", "5:i7", "6:i8", "7:i9", "8:n0", "9:n1"}));
    EXPECT_EQ(row.list->GetCurSel(), 3);
    ExpectWorks(row.window, row.handler);
}

// A page being added to a tab layout that has no current page, whose init handler deletes
// another page outright, is the current page where it was placed.
void APageAddedWhileItsInitDeletesAnotherIsCurrentWhereItStands()
{
    CUIControl* pages[2];
    CMsgHandler* handler = nullptr;
    RowWindow* window = nullptr;
    CUITabLayout* tabs = OpenTabs(pages, window, handler);
    DeleteControlTree(pages[0]);
    ASSERT_EQ(tabs->GetCurSel(), -1);
    auto* added = Make<CUIControl>(L"added", 0, 0xFF404040);
    added->InitEvent += RunOnceEvent;
    g_action = [page = pages[1]] { DeleteControlTree(page); };
    ASSERT_TRUE(tabs->AddAt(added, 1));
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(tabs->GetCurSelItem(), added);
    headless::PaintFrame();
    EXPECT_EQ(vonktest::Text(added->GetPos()), vonktest::Text(tabs->GetPos()));
    ExpectWorks(window, handler);
}

// A column deleted outright leaves the list counting the columns that are left.
void AColumnDeletedOutrightLeavesTheListTrue()
{
    const ListRow row = OpenList();
    ASSERT_EQ(row.list->GetListInfo()->nColumns, 2);
    DeleteControlTree(row.window->FindControl(L"c1"));
    EXPECT_EQ(row.list->GetListInfo()->nColumns, 1);
    ExpectWorks(row.window, row.handler);
}

struct Row {
    const char* name;
    void (*run)();
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const Row kRows[] = {
    {"SizeEventDeletesItsControl", TreeRow<During::Size, Target::Control>},
    {"SizeEventDeletesItsParentAlone", TreeRow<During::Size, Target::Parent>},
    {"SizeEventDeletesItsParentsTree", TreeRow<During::Size, Target::ParentTree>},
    {"SizeEventDeletesTheContainerAboveItsParent", TreeRow<During::Size, Target::GrandparentTree>},
    {"SizeEventDeletesTheWindowWithoutItsTree", TreeRow<During::Size, Target::Window>},
    {"SizeEventDeletesTheWindowAndItsTree", TreeRow<During::Size, Target::WindowAndTree>},
    {"PaintDeletesItsParentAlone", TreeRow<During::Paint, Target::Parent>},
    {"PaintDeletesItsParentsTree", TreeRow<During::Paint, Target::ParentTree>},
    {"PaintDeletesTheWindowWithoutItsTree", TreeRow<During::Paint, Target::Window>},
    {"PaintDeletesTheWindowAndItsTree", TreeRow<During::Paint, Target::WindowAndTree>},
    {"InitDeletesTheWindowDuringAttach", TreeRow<During::Init, Target::Window>},
    {"InitDeletesTheWindowAndItsTreeDuringAttach", TreeRow<During::Init, Target::WindowAndTree>},
    {"InitDeletesTheWindowWhileMarkupAttaches", InitDeletesTheWindowWhileMarkupAttaches},
    {"BackendSizeDeletesTheWindow", BackendRow<Backend::Size, false>},
    {"BackendSizeDeletesTheWindowAndItsTree", BackendRow<Backend::Size, true>},
    {"BackendCloseDeletesTheWindowAndItsTree", BackendRow<Backend::Close, true>},
    {"BackendDpiChangeDeletesTheWindowAndItsTree", BackendRow<Backend::Dpi, true>},
    {"KeyDownDeletesTheWindow", BackendRow<Backend::KeyDown, false>},
    {"KeyUpDeletesTheWindowAndItsTree", BackendRow<Backend::KeyUp, true>},
    {"AClickInOneWindowDeletesAnotherWithWorkPending", AClickInOneWindowDeletesAnother},
    {"AWindowsHandlerDeletesAnotherDuringItsOwnCallback", AWindowsHandlerDeletesAnotherDuringItsOwnCallback},
    {"AListWithoutItsBodyLaysOutPaintsAndTakesInput", AListWithoutItsBody},
    {"AListWithoutItsHeaderLaysOutPaintsAndTakesInput", AListWithoutItsHeader},
    {"AnItemAfterItsBodyAndItsListWent", AnItemAfterItsBodyAndListWent},
    {"AnItemClickDeletesTheListsBody", AnItemClickDeletesItsList<false>},
    {"AnItemClickDeletesTheListAlone", AnItemClickDeletesItsList<true>},
    {"ScrollBarButtonPressScrollHandlerDeletesTheColumn", ScrollBarRow<OnBar::ButtonPress, Deleter::ScrollHandler>},
    {"ScrollBarRailPressRowSizeHandlerDeletesTheColumn", ScrollBarRow<OnBar::RailPress, Deleter::RowSizeHandler>},
    {"ScrollBarButtonHeldTickDeletesTheColumn", ScrollBarRow<OnBar::ButtonHeld, Deleter::ScrollHandler>},
    {"ScrollBarRailHeldTickDeletesTheColumn", ScrollBarRow<OnBar::RailHeld, Deleter::RowSizeHandler>},
    {"ScrollBarThumbDragDeletesTheColumn", ScrollBarRow<OnBar::ThumbDragged, Deleter::RowSizeHandler>},
    {"BarSizeHandlerDeletesTheColumnAsItScrolls", BarSizeHandlerRow<false>},
    {"BarSizeHandlerDeletesTheColumnAsItResetsItsScroll", BarSizeHandlerRow<true>},
    {"VisibilityHandlerDeletesItsControl", VisibilityRow<false>},
    {"VisibilityHandlerOfAChildDeletesItsParent", VisibilityRow<true>},
    {"TabSwitchDeletesTheLayout", TabSwitchDeletesTheLayout},
    {"ATileDeletesItselfAsItIsPlaced", ATileDeletesItselfAsItIsPlaced},
    {"SelectingARowOutOfViewDeletesTheList", SelectingOutOfViewDeletesTheList<Selecting::Called>},
    {"TheWheelSelectingARowOutOfViewDeletesTheList", SelectingOutOfViewDeletesTheList<Selecting::ByTheWheel>},
    {"TheComparatorDeletesTheList", SortingDeletesTheList<true>},
    {"ARowPlacedAfterTheSortDeletesTheList", SortingDeletesTheList<false>},
    {"AnOptionSelectedByMarkupDeletesItself", AnOptionSelectedByMarkupDeletes<false>},
    {"AnOptionSelectedByMarkupDeletesTheWindow", AnOptionSelectedByMarkupDeletes<true>},
    {"AChildLayoutOutlivesTheWindowOfItsCallback", AChildLayoutOutlivesTheWindowOfItsCallback},
    {"AReloadAskedForWhileLoadingIsRefused", AReloadAskedForWhileLoadingIsRefused},
    {"AnInitHandlerDeletesASiblingOfTheChildBeingAdded", AnInitHandlerDeletesASiblingOfTheChildBeingAdded},
    {"AnInitHandlerDeletesTheContainerAColumnIsAddedTo", AnInitHandlerDeletesTheContainerAColumnIsAddedTo},
    {"AnItemDeselectedAsTheListGoesDeletesTheBody", AnItemDeselectedAsItsListLetsGoDeletes<false>},
    {"AnItemDeselectedAsTheBodyGoesDeletesTheList", AnItemDeselectedAsItsListLetsGoDeletes<true>},
    {"AnInitHandlerDeletesTheChildLayoutAddingItsTree", AnInitHandlerDeletesTheChildLayoutAddingItsTree},
    {"ALetGoOfTheOldTreeDeletesTheReloadingWindow", ALetGoOfTheOldTreeDeletesTheReloadingWindow<false>},
    {"ALetGoOfTheOldTreeDeletesTheReloadingWindowAndTree", ALetGoOfTheOldTreeDeletesTheReloadingWindow<true>},
    {"HidingAListAColumnsVisibilityHandlerDeletesTheHeader", HidingAListDeletesAsItsColumnsHear<false>},
    {"HidingAListAColumnsVisibilityHandlerDeletesTheWindowAndTree", HidingAListDeletesAsItsColumnsHear<true>},
    {"ARowDeletedOutrightLeavesTheListTrue", ARowDeletedOutrightLeavesTheListTrue},
    {"APageDeletedOutrightLeavesTheTabLayoutTrue", APageDeletedOutrightLeavesTheTabLayoutTrue},
    {"AColumnDeletedOutrightLeavesTheListTrue", AColumnDeletedOutrightLeavesTheListTrue},
    {"ARowAddedWhileItsInitDeletesAnotherIsNumberedByItsPlace", ARowAddedWhileItsInitDeletesAnotherIsNumberedByItsPlace},
    {"APageAddedWhileItsInitDeletesAnotherIsCurrentWhereItStands",
     APageAddedWhileItsInitDeletesAnotherIsCurrentWhereItStands},
    {"APaintStepDeletesItsControl", APaintStepDeletesItsControl<CUILabel>},
    {"APaintStepDeletesItsColumn", APaintStepDeletesItsControl<CUIVerticalLayout>},
};

// Every row runs beside a witness window made first, which must come through each row
// unharmed: it still takes a click and paints.
class DeletionTest : public testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        vonktest::StartHeadless();
        g_action = nullptr;
        g_ran = false;
        g_left.clear();
        witness = vonktest::OpenWindow(100, 50);
        witnessHandler = headless::LastHandler();
        witnessRender = headless::LastRender();
        auto* button = new CUIButton;
        button->SetName(L"witness");
        witness->AttachDlg(button);
        witness->AddNotifier(&witnessNotes);
        witnessHandler->OnPaint(witnessRender);
        witnessNotes.Take(true);
        windowsBefore = headless::Outstanding("Window");
        timersBefore = headless::Outstanding("Timer");
    }

    void TearDown() override
    {
        vonktest::DeleteTree(*witness);
        witness.reset();
    }

    // Deletes what the row left to the application: its windows with their trees, then the
    // controls that its deletions left over, which no window holds any more.
    void DeleteWhatIsLeft()
    {
        const std::set<CUIWindow*> windows = g_windows;
        for (CUIWindow* window : windows)
            DeleteWindowAndTree(window);
        for (CUIControl* control : g_left) {
            EXPECT_EQ(control->GetOwnWindow(), nullptr);
            control->Invalidate();
            DeleteControlTree(control);
        }
        g_left.clear();
    }

    std::unique_ptr<vonktest::PlainWindow> witness;
    CMsgHandler* witnessHandler = nullptr;
    CRenderBase* witnessRender = nullptr;
    vonktest::NotifyLog witnessNotes;
    size_t windowsBefore = 0;
    size_t timersBefore = 0;
};

TEST_P(DeletionTest, NothingGoneIsReadAndWhatIsLeftKeepsWorking)
{
    GetParam().run();
    DeleteWhatIsLeft();
    EXPECT_EQ(headless::Outstanding("Window"), windowsBefore);
    EXPECT_EQ(headless::Outstanding("Timer"), timersBefore);
    vonktest::Click(witnessHandler, 50, 25);
    EXPECT_EQ(witnessNotes.Take(), (Lines{"click witness 0,0"}));
    witness->Invalidate(CUIRect(0, 0, 100, 50));
    EXPECT_EQ(witnessHandler->OnPaint(witnessRender), 1);
}

INSTANTIATE_TEST_SUITE_P(Handlers, DeletionTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// ---- walks over the children while handlers add, delete and move them ----

// Each row holds one container of the application's in a row window, above "ok".
RowWindow* OpenWith(CUIControl* subject, CMsgHandler*& handler)
{
    auto* root = Make<CUIVerticalLayout>(L"root", 0, 0xFF101010);
    subject->SetFixedHeight(100);
    root->Add(subject);
    auto* ok = Make<CUIButton>(L"ok", 40, 0xFF707070);
    ok->SetText(L"OK");
    root->Add(ok);
    RowWindow* window = OpenRowWindow(handler);
    window->AttachDlg(root);
    // The second pass places what the bars that the first one showed left over.
    headless::PaintFrame();
    root->NeedUpdate();
    headless::PaintFrame();
    return window;
}

// The call that a walk makes on each child, which the children of a growing row count.
enum class Counts { Estimate, Visibility, Placing, Deselecting };

// While into is set, every counted call adds a child made by make to into: a walk that read
// the count of children again at every step would never end. kMostAdded ends it anyway, so
// that such a walk fails its row in place of hanging it.
struct Growth {
    Counts counts = Counts::Estimate;
    CUIControl* into = nullptr;
    CUIControl* (*make)() = nullptr;
    int visits = 0;
    int added = 0;
    bool adding = false;
};
Growth g_growth;
constexpr int kMostAdded = 20;

void Counted(Counts call)
{
    Growth& growth = g_growth;
    if (call != growth.counts || growth.into == nullptr || growth.adding)
        return;
    ++growth.visits;
    if (growth.added == kMostAdded)
        return;
    ++growth.added;
    growth.adding = true;
    growth.into->Add(growth.make());
    growth.adding = false;
}

template <typename Base>
class Grower : public Base {
public:
    tagSIZE EstimateSize(tagSIZE available) override
    {
        Counted(Counts::Estimate);
        return Base::EstimateSize(available);
    }
    void SetVisible(bool visible) override
    {
        Counted(Counts::Visibility);
        Base::SetVisible(visible);
    }
    void SetPos(const CUIRect& rc, bool needInvalidate) override
    {
        Counted(Counts::Placing);
        Base::SetPos(rc, needInvalidate);
    }
};

// The list's items, each listed here: a list that removes them leaves them to the application.
std::vector<CUIControl*> g_items;

class GrowingItem : public Grower<CListLabelElementUI> {
public:
    GrowingItem() { g_items.push_back(this); }
    bool Select(bool select) override
    {
        if (!select)
            Counted(Counts::Deselecting);
        return Grower::Select(select);
    }
};

template <typename Child>
CUIControl* MakeGrower()
{
    auto* child = new Grower<Child>;
    child->SetFixedWidth(50);
    return child;
}

CUIControl* MakeItem() { return new GrowingItem; }

// A walk over the three children of subject, each of which adds another child to into at the
// call counts: it ends after at most mostVisits calls, and the window keeps working.
template <typename Subject, typename Act>
void Growing(Subject* subject, CUIControl* into, Counts counts, CUIControl* (*make)(), Act&& act, int mostVisits = 3)
{
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenWith(subject, handler);
    g_growth = Growth{counts, into, make};
    act(*subject);
    const int visits = g_growth.visits;
    g_growth.into = nullptr;
    EXPECT_GE(visits, 3);
    EXPECT_LE(visits, mostVisits);
    ExpectWorks(window, handler);
}

template <typename Subject, typename Child = CUIControl>
Subject* WithThree(Subject* subject)
{
    for (int i = 0; i < 3; ++i)
        subject->Add(MakeGrower<Child>());
    return subject;
}

template <typename Layout>
void AnAdaptingEstimateGrows()
{
    auto* layout = WithThree(new Layout);
    layout->SetAdaptToChildSize(true);
    Growing(layout, layout, Counts::Estimate, MakeGrower<CUIControl>,
            [](Layout& it) { (void)it.EstimateSize({200, 100}); });
}

void ATabSwitchGrows()
{
    auto* tabs = WithThree(new CUITabLayout);
    Growing(tabs, tabs, Counts::Visibility, MakeGrower<CUIControl>, [](CUITabLayout& it) {
        EXPECT_TRUE(it.SelectItem(2, true));
        EXPECT_TRUE(it.GetItemAt(2)->IsVisible());
    });
}

void AListRemovingAllGrows()
{
    g_items.clear();
    auto* list = new CListUI;
    for (int i = 0; i < 3; ++i)
        list->Add(MakeItem());
    Growing(list, list, Counts::Deselecting, MakeItem, [](CListUI& it) { it.RemoveAll(); });
    EXPECT_EQ(list->GetCount(), 0);
    g_left.insert(g_left.end(), g_items.begin(), g_items.end());
}

// Three columns wider than the list together: scrolling across places them again.
void ScrolledColumnsGrow()
{
    auto* list = new CListUI;
    list->EnableScrollBar(true, true);
    for (int i = 0; i < 3; ++i)
        list->Add(MakeGrower<CListHeaderItemUI>());
    list->GetHeader()->SetFixedHeight(20);
    for (int i = 0; i < 3; ++i)
        list->GetHeader()->GetItemAt(i)->SetFixedWidth(140);
    list->Add(new CListLabelElementUI);
    Growing(list, list->GetHeader(), Counts::Placing, MakeGrower<CListHeaderItemUI>, [](CListUI& it) {
        it.SetScrollPos({30, 0});
        EXPECT_EQ(it.GetScrollPos().cx, 30);
    });
}

// Left alone, the lines of tiles take fewer steps than twice the tiles.
void TileLinesGrow()
{
    auto* tiles = WithThree(new CUITileExLayout);
    tiles->SetItemSize({50, 30});
    Growing(
        tiles, tiles, Counts::Estimate, MakeGrower<CUIControl>,
        [](CUITileExLayout& it) { it.SetPos(it.GetPos(), false); }, 6);
}

// Deletes itself, through the armed handler, when it is asked for its size.
class EstimateRuns : public CUIControl {
public:
    tagSIZE EstimateSize(tagSIZE available) override
    {
        const CWatched<CUIControl> alive(this);
        RunOnce();
        return alive ? CUIControl::EstimateSize(available) : tagSIZE{0, 0};
    }
};

// The first child deletes itself when its estimate is asked for; the one that moves into its
// place still counts: width, 70 over 30 in a container or 100 side by side in a row.
template <typename Layout, int width>
void AnEstimatingChildDeletesItself()
{
    auto* layout = new Layout;
    layout->SetAdaptToChildSize(true);
    auto* first = new EstimateRuns;
    layout->Add(first);
    for (int fixed : {70, 30}) {
        auto* child = new CUIControl;
        child->SetFixedWidth(fixed);
        child->SetFixedHeight(20);
        layout->Add(child);
    }
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenWith(layout, handler);
    g_action = [first] { delete first; };
    const tagSIZE size = layout->EstimateSize({200, 100});
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(layout->GetCount(), 2);
    EXPECT_EQ(size.cx, width);
    ExpectWorks(window, handler);
}

// The page that the switch hides hears of it and deletes itself; the next page, which moves
// into its place, is shown and placed all the same.
void ASwitchedOffPageDeletesItself()
{
    auto* tabs = new CUITabLayout;
    auto* first = Make<CUIControl>(L"first", 0, 0xFF303030);
    auto* second = Make<CUIControl>(L"second", 0, 0xFF404040);
    tabs->Add(first);
    tabs->Add(second);
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenWith(tabs, handler);
    first->VisibleChangedEvent += RunOnceEvent;
    g_action = [first] { delete first; };
    EXPECT_TRUE(tabs->SelectItem(1, true));
    ASSERT_TRUE(g_ran);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(tabs->GetCurSelItem(), second);
    EXPECT_EQ(vonktest::Text(second->GetPos()), vonktest::Text(tabs->GetPos()));
    ExpectWorks(window, handler);
}

// The tile that fills the first line deletes itself when it is placed anew; the tile that
// moves into its place starts the next line all the same, widened to the line's end.
void ATileThatFillsItsLineDeletesItself()
{
    auto* tiles = new CUITileExLayout;
    tiles->SetItemSize({50, 30});
    auto* first = Make<CUIControl>(L"first", 0, 0xFF303030);
    first->SetFixedWidth(1000);
    tiles->Add(first);
    auto* second = Make<CUIControl>(L"second", 0, 0xFF404040);
    second->SetFixedWidth(50);
    tiles->Add(second);
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenWith(tiles, handler);
    first->SizeEvent += RunOnceEvent;
    g_action = [first] { delete first; };
    CUIRect narrower = tiles->GetPos();
    narrower.right -= 40;
    tiles->SetPos(narrower, false);
    ASSERT_TRUE(g_ran);
    ASSERT_EQ(tiles->GetCount(), 1);
    EXPECT_EQ(vonktest::Text(second->GetPos()),
              vonktest::Text(CUIRect(narrower.left, narrower.top + 30, narrower.right, narrower.top + 60)));
    ExpectWorks(window, handler);
}

// How often each control's handler ran.
std::map<const CUIControl*, int> g_heard;

bool Heard(void* control)
{
    ++g_heard[static_cast<const CUIControl*>(control)];
    return true;
}

// Of four children, the one at From moves itself to the place To (further on, or back to the
// front) as it is initialised while the container is attached, or as it hears that it is
// hidden while the container hides: the walk still reaches each of the others once, and the
// moved one no more than the application asked for.
template <int From, int To, bool Hiding>
void AChildMovingItselfLeavesNoSiblingOut()
{
    auto* box = new CUIVerticalLayout;
    CUIControl* children[4];
    for (int i = 0; i < 4; ++i) {
        children[i] = Make<CUIControl>((L"child" + std::to_wstring(i)).c_str(), 20, 0xFF303030 + i);
        box->Add(children[i]);
        (Hiding ? children[i]->VisibleChangedEvent : children[i]->InitEvent) += Heard;
    }
    CUIControl* const moving = children[From];
    (Hiding ? moving->VisibleChangedEvent : moving->InitEvent) += RunOnceEvent;
    g_action = [box, moving] {
        box->Remove(moving);
        box->AddAt(moving, To);
    };
    // While hiding, the handler is armed only once the window is open.
    g_ran = Hiding;
    g_heard.clear();
    CMsgHandler* handler = nullptr;
    RowWindow* window = OpenWith(box, handler);
    if (Hiding) {
        g_ran = false;
        g_heard.clear();
        box->SetVisible(false);
    }
    ASSERT_TRUE(g_ran);
    EXPECT_EQ(box->GetItemAt(To), moving);
    for (const CUIControl* child : children) {
        EXPECT_EQ(child->GetOwnWindow(), static_cast<CUIWindow*>(window)) << vonktest::Narrow(child->GetName());
        EXPECT_EQ(child->IsVisible(), !Hiding) << vonktest::Narrow(child->GetName());
        if (child != moving) {
            EXPECT_EQ(g_heard[child], 1) << vonktest::Narrow(child->GetName());
        }
    }
    EXPECT_LE(g_heard[moving], 2);
    box->SetVisible(true);
    ExpectWorks(window, handler);
}

const Row kWalkRows[] = {
    {"AnAdaptingContainersEstimateEndsWhileEachChildAddsOne", AnAdaptingEstimateGrows<CUIContainer>},
    {"AnAdaptingRowsEstimateEndsWhileEachChildAddsOne", AnAdaptingEstimateGrows<CUIHorizontalLayout>},
    {"ATabSwitchEndsWhileEachPageAddsOne", ATabSwitchGrows},
    {"AListRemovingAllEndsWhileEachItemAddsOne", AListRemovingAllGrows},
    {"ScrolledColumnsArePlacedWhileEachAddsOne", ScrolledColumnsGrow},
    {"TileLinesEndWhileEachTileAddsOne", TileLinesGrow},
    {"AnEstimatingChildDeletesItselfInAnAdaptingContainer", AnEstimatingChildDeletesItself<CUIContainer, 70>},
    {"AnEstimatingChildDeletesItselfInAnAdaptingRow", AnEstimatingChildDeletesItself<CUIHorizontalLayout, 100>},
    {"ASwitchedOffPageDeletesItself", ASwitchedOffPageDeletesItself},
    {"ATileThatFillsItsLineDeletesItself", ATileThatFillsItsLineDeletesItself},
    {"AChildMovingItselfLastAsItIsInitialisedLeavesNoSiblingOut", AChildMovingItselfLeavesNoSiblingOut<0, 3, false>},
    {"AChildMovingItselfOnAsItIsInitialisedLeavesNoSiblingOut", AChildMovingItselfLeavesNoSiblingOut<0, 2, false>},
    {"AChildMovingItselfFirstAsItIsInitialisedLeavesNoSiblingOut", AChildMovingItselfLeavesNoSiblingOut<2, 0, false>},
    {"AChildMovingItselfLastAsItIsHiddenLeavesNoSiblingOut", AChildMovingItselfLeavesNoSiblingOut<0, 3, true>},
    {"AChildMovingItselfOnAsItIsHiddenLeavesNoSiblingOut", AChildMovingItselfLeavesNoSiblingOut<0, 2, true>},
    {"AChildMovingItselfFirstAsItIsHiddenLeavesNoSiblingOut", AChildMovingItselfLeavesNoSiblingOut<2, 0, true>},
};

INSTANTIATE_TEST_SUITE_P(Walks, DeletionTest, testing::ValuesIn(kWalkRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace table

}  // namespace
