// The deletion sweep: a window whose markup holds every control class runs a script of what
// a user and the application do to it, with every call-out into the application hooked
// (deleting_hooks.h). A counting run numbers the call-outs 1..N and notes the library's
// call-out sites that they ran under: every site that the sources list must be among them.
// Then, for every K and every target, a fresh window runs the script and its K-th call-out
// deletes the target. Each run must follow the counting run up to K, leave nothing that a
// sanitizer reports, keep the library's records true after the deletion (Records), run the
// rest of the script on what is left, and hand back every backend window and timer once the
// application deleted what it owns.
//
// Reproducing one run: VONK_SWEEP_ONLY=K:target (or FROM-TO:target, FROM-:target, K alone
// for every target; the targets are named in deleting_hooks.h) limits the sweep to those runs,
// e.g.
//   VONK_SWEEP_ONLY=57:parent build/bin/vonk-tests --gtest_filter='Sweep/DeletionSweep.*'
// VONK_SWEEP_LIST=1 prints the counting run's call-outs with their numbers. A run that dies
// names itself on standard error (after a report of UndefinedBehaviorSanitizer only with
// UBSAN_OPTIONS=abort_on_error=1).

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VONK_SWEEP_SANITIZED 1
#endif

#include <headless.h>
#include <vonk-ui.h>

#include "call_out_sites.h"
#include "deleting_hooks.h"
#include "markup_window.h"
#include "test_support.h"
#include "user_actions.h"

namespace {

using vonktest::HookedRun;
using vonktest::Target;

// Shards per target, which ctest runs in processes of their own.
constexpr int kShards = 6;

// ---- the records ----

// What the library keeps about what is left, checked once the window laid out and painted
// what a deletion left: each fault found is a line of faults, which names when.
class Records {
public:
    Records(std::vector<std::string>& faults, std::string when) : m_faults(faults), m_when(std::move(when)) {}

    void Check()
    {
        headless::PaintFrame();
        for (CUIControl* control : vonktest::LiveControls()) {
            CheckLinks(*control);
            if (auto* list = static_cast<CListUI*>(control->GetInterface(L"List")))
                CheckRows(*list);
            if (auto* tabs = static_cast<CUITabLayout*>(control->GetInterface(L"TabLayout")))
                CheckPages(*tabs);
        }
        if (CUIWindow* window = vonktest::RunWindow())
            CheckWindow(*window);
    }

private:
    static std::string Named(const CUIControl* control)
    {
        const CUIString name = control->GetName();
        return name.IsEmpty() ? vonktest::Narrow(control->GetClass()) : vonktest::Narrow(name);
    }

    void Fault(const CUIControl& control, const std::string& what)
    {
        m_faults.push_back(m_when + ": " + Named(&control) + " " + what);
    }

    static bool IsWindowThere(const CUIWindow* window)
    {
        return window == nullptr || window == vonktest::RunWindow() || window == vonktest::OtherWindow();
    }

    // Its parent and its window are there.
    void CheckLinks(const CUIControl& control)
    {
        if (!IsWindowThere(control.GetOwnWindow()))
            Fault(control, "names a window that is gone");
        if (const CUIControl* parent = control.GetParent(); parent && !vonktest::IsLive(parent))
            Fault(control, "names a parent that is gone");
    }

    // Every row's index is its place, each owned by the list; the selection names one row
    // that is there and selected, and no other row is selected.
    void CheckRows(CListUI& list)
    {
        const void* owner = list.GetInterface(L"IListOwner");
        const int selection = list.GetCurSel();
        if (selection < -1 || selection >= list.GetCount())
            Fault(list, "selects " + std::to_string(selection) + " of " + std::to_string(list.GetCount()) + " rows");
        for (int i = 0; i < list.GetCount(); ++i) {
            CUIControl* row = list.GetItemAt(i);
            auto* item = row ? static_cast<IListItemUI*>(row->GetInterface(L"ListItem")) : nullptr;
            if (item == nullptr)
                continue;
            if (item->GetIndex() != i)
                Fault(*row, "stands at " + std::to_string(i) + " with the index " + std::to_string(item->GetIndex()));
            if (item->GetOwner() != owner)
                Fault(*row, "is not owned by its list");
            if (item->IsSelected() != (i == selection))
                Fault(*row, std::string(item->IsSelected() ? "is" : "is not") + " selected at " + std::to_string(i) +
                                " while the list selects " + std::to_string(selection));
        }
    }

    // The current page is one of the pages, the only one shown, and laid out in the layout.
    void CheckPages(CUITabLayout& tabs)
    {
        const int current = tabs.GetCurSel();
        if (current < -1 || current >= tabs.GetCount()) {
            Fault(tabs, "shows page " + std::to_string(current) + " of " + std::to_string(tabs.GetCount()));
            return;
        }
        if (!tabs.IsVisible())
            return;
        for (int i = 0; i < tabs.GetCount(); ++i) {
            const CUIControl* page = tabs.GetItemAt(i);
            if (!page->IsFloat() && page->IsVisible() != (i == current))
                Fault(tabs, "shows page " + std::to_string(i) + " while its current page is " + std::to_string(current));
        }
        const CUIControl* shown = tabs.GetCurSelItem();
        const CUIRect area = tabs.GetPos();
        // Laid out where the window lays it out.
        if (shown == nullptr || tabs.GetOwnWindow() == nullptr || tabs.GetOwnWindow() != vonktest::RunWindow() ||
            area.right <= area.left || area.bottom <= area.top)
            return;
        CUIRect common;
        const CUIRect pos = shown->GetPos();
        if (!UIIntersectRect(&common, &pos, &area) || vonktest::Text(common) != vonktest::Text(pos))
            Fault(tabs, "has its current page at " + vonktest::Text(pos) + ", not laid out in " + vonktest::Text(area));
    }

    // The window's tree holds what names it as parent and window, its names find only controls
    // that are there, and its option groups only options that are.
    void CheckWindow(CUIWindow& window)
    {
        if (CUIControl* root = window.GetRoot())
            CheckTree(window, *root);
        for (const std::wstring& name : vonktest::NamesSeen()) {
            const CUIControl* found = window.FindControl(name.c_str());
            if (found && (!vonktest::IsLive(found) || found->GetName() != name.c_str()))
                m_faults.push_back(m_when + ": the window's name " + vonktest::Narrow(name.c_str()) +
                                   " finds a control that is gone or named otherwise");
        }
        const CStdPtrArray* group = window.GetOptionGroup(L"pages");
        for (int i = 0; group && i < group->GetSize(); ++i) {
            if (!vonktest::IsLive(static_cast<CUIControl*>(group->GetAt(i))))
                m_faults.push_back(m_when + ": the option group holds an option that is gone");
        }
    }

    void CheckTree(const CUIWindow& window, CUIControl& top)
    {
        std::vector<CUIControl*> below{&top};
        while (!below.empty()) {
            CUIControl* control = below.back();
            below.pop_back();
            if (!vonktest::IsLive(control)) {
                m_faults.push_back(m_when + ": the window's tree holds a control that is gone");
                continue;
            }
            if (control->GetOwnWindow() != &window)
                Fault(*control, "in the window's tree names another window");
            for (int i = 0; i < control->CUIControl::GetCount(); ++i) {
                CUIControl* child = control->CUIControl::GetItemAt(i);
                if (child->GetParent() != control)
                    Fault(*child, "is held by " + Named(control) + " but names another parent");
                below.push_back(child);
            }
        }
    }

    std::vector<std::string>& m_faults;
    const std::string m_when;
};

// ---- the script ----

// What a user does to the window, step by step. Each step looks its controls up afresh by
// name through the window, which reads as gone once deleted, and passes over what is gone;
// the pointer goes to the backend's newest window, which is none once the window went.
class Script {
public:
    // faults receives what the checks of the records find, after each step once the run's
    // deletion came, and at the end.
    Script(HookedRun& run, std::vector<std::string>& faults) : m_run(run), m_faults(faults) {}

    void Run()
    {
        Step("create");
        OpenOtherWindow();
        auto* window = new vonktest::HookedWindow(L"sweep.xml");
        vonktest::SetRunWindow(window);
        window->Create(0, 0, 400, 300);
        Step("show");
        if (vonktest::HookedWindow* shown = Window())
            shown->Show(true);
        Step("paint");
        headless::PaintFrame();
        Step("hover");
        for (const wchar_t* name : {L"button", L"label", L"probe1"})
            MoveOnto(name);
        headless::MoveTo(5, 295);
        headless::PaintFrame();
        Step("click");
        for (const wchar_t* name : {L"label", L"text", L"button", L"check", L"progress", L"probe1", L"tall", L"wide",
                                    L"tile1", L"tile2", L"flow1", L"page0", L"childlabel", L"childprobe", L"col1",
                                    L"row0", L"row1", L"probe4", L"trow0", L"trow1", L"probe5"})
            ClickOn(name);
        headless::PaintFrame();
        DragSliderThumb();
        HoldScrollBars();
        TurnWheelOverList();
        DragColumn();
        Step("sort");
        // The row that the sort puts where the selection was is one of the application's.
        if (CListUI* list = Find<CListUI>(L"list", L"List"))
            list->SelectItem(1, false);
        if (CListUI* list = Find<CListUI>(L"list", L"List"))
            list->SortItems(vonktest::CompareItems, nullptr);
        headless::PaintFrame();
        ExpandRows();
        Step("tab");
        ClickOn(L"second");
        headless::PaintFrame();
        Step("resize");
        headless::ReportSize(380, 280);
        headless::PaintFrame();
        RunTimer();
        ToggleVisibility();
        AddToBox();
        HandEventsOver();
        EditList();
        EditTabs();
        ScrollListAcross();
        ApplyAttributes();
        BuildLosingItsParent();
        DropList();
        Reload();
        Records(m_faults, "at the end").Check();
    }

private:
    void Step(const char* name)
    {
        if (m_run.outcome == "deleted")
            Records(m_faults, "after the step \"" + m_run.step + "\"").Check();
        m_run.step = name;
    }

    // The application's other window, with a timer running for its button.
    static void OpenOtherWindow()
    {
        auto* other = new vonktest::MarkupWindow(L"sweep_other.xml");
        vonktest::SetOtherWindow(other);
        other->Create(420, 0, 120, 80);
        other->Show(true);
        if (CUIControl* button = other->FindControl(L"otherbutton"))
            other->SetTimer(button, 15);
    }

    static vonktest::HookedWindow* Window() { return static_cast<vonktest::HookedWindow*>(vonktest::RunWindow()); }

    static CUIControl* Find(const wchar_t* name)
    {
        vonktest::HookedWindow* window = Window();
        return window ? window->FindControl(name) : nullptr;
    }

    // The control's part that answers interface, as a Part.
    template <typename Part>
    static Part* Find(const wchar_t* name, const wchar_t* interface)
    {
        CUIControl* control = Find(name);
        return control ? static_cast<Part*>(control->GetInterface(interface)) : nullptr;
    }

    // The centre of a shown control with room.
    static bool CentreOf(const CUIControl* control, tagPOINT& at)
    {
        if (control == nullptr || !control->IsVisible())
            return false;
        const CUIRect pos = control->GetPos();
        if (pos.right <= pos.left || pos.bottom <= pos.top)
            return false;
        at = {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
        return true;
    }

    static void MoveOnto(const wchar_t* name)
    {
        tagPOINT at{};
        if (CentreOf(Find(name), at))
            headless::MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    static void ClickOn(const wchar_t* name)
    {
        tagPOINT at{};
        if (CentreOf(Find(name), at))
            headless::Click(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    // A press at from, a move by (dx, dy), time for the held part's timer, and the release.
    static void Hold(tagPOINT from, int dx, int dy, unsigned milliseconds)
    {
        const int x = static_cast<int>(from.x);
        const int y = static_cast<int>(from.y);
        headless::Press(x, y);
        if (dx != 0 || dy != 0)
            headless::MoveTo(x + dx, y + dy);
        if (milliseconds > 0)
            headless::AdvanceClock(milliseconds);
        headless::Release(x + dx, y + dy);
        headless::PaintFrame();
    }

    void DragSliderThumb()
    {
        Step("slider");
        if (auto* slider = Find<CUISlider>(L"slider", L"Slider")) {
            const CUIRect thumb = slider->GetThumbRect();
            Hold({(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2}, 15, 0, 0);
        }
    }

    // The bars of the class "bar": 10 pixels thick, with a button at each end.
    void HoldScrollBars()
    {
        const auto bar = [](const wchar_t* container, bool vertical) -> CUIControl* {
            auto* layout = Find<CUIContainer>(container, L"Container");
            if (layout == nullptr)
                return nullptr;
            CUIControl* found = vertical ? static_cast<CUIControl*>(layout->GetVerticalScrollBar())
                                         : static_cast<CUIControl*>(layout->GetHorizontalScrollBar());
            return found && found->IsVisible() ? found : nullptr;
        };
        // The thumb sits right after the first button while the position is 0; it moves as
        // the timer ticks.
        Step("thumbdrag");
        if (CUIControl* vertical = bar(L"vscroll", true)) {
            const CUIRect pos = vertical->GetPos();
            Hold({(pos.left + pos.right) / 2, pos.top + 12}, 0, 20, 60);
        }
        Step("buttonheld");
        if (CUIControl* vertical = bar(L"vscroll", true)) {
            const CUIRect pos = vertical->GetPos();
            Hold({(pos.left + pos.right) / 2, pos.bottom - 5}, 0, 0, 400);
        }
        // Right after the first button: the rail above the thumb, which the button moved down.
        Step("railheld");
        if (CUIControl* vertical = bar(L"vscroll", true)) {
            const CUIRect pos = vertical->GetPos();
            Hold({(pos.left + pos.right) / 2, pos.top + 11}, 0, 0, 400);
        }
        // The button above, then the rail below the thumb, which both moved up.
        Step("vbutton");
        if (CUIControl* vertical = bar(L"vscroll", true)) {
            const CUIRect pos = vertical->GetPos();
            Hold({(pos.left + pos.right) / 2, pos.top + 5}, 0, 0, 100);
        }
        Step("vrail");
        if (CUIControl* vertical = bar(L"vscroll", true)) {
            const CUIRect pos = vertical->GetPos();
            Hold({(pos.left + pos.right) / 2, pos.bottom - 12}, 0, 0, 0);
        }
        Step("hbutton");
        if (CUIControl* horizontal = bar(L"hscroll", false)) {
            const CUIRect pos = horizontal->GetPos();
            Hold({pos.right - 5, (pos.top + pos.bottom) / 2}, 0, 0, 100);
            Hold({pos.left + 5, (pos.top + pos.bottom) / 2}, 0, 0, 0);
        }
        // Right of the thumb, which the page moves past the middle, then left of it.
        Step("hrail");
        if (CUIControl* horizontal = bar(L"hscroll", false)) {
            const CUIRect pos = horizontal->GetPos();
            Hold({pos.right - 12, (pos.top + pos.bottom) / 2}, 0, 0, 0);
            Hold({pos.left + 12, (pos.top + pos.bottom) / 2}, 0, 0, 0);
        }
        // A bar of its own, without a container: it notifies its scroll.
        Step("lonebar");
        if (CUIControl* lone = Find(L"lonebar")) {
            const CUIRect pos = lone->GetPos();
            Hold({pos.right - 5, (pos.top + pos.bottom) / 2}, 0, 0, 0);
        }
    }

    // "scrollselect": each turn down selects the next row, past the rows in view.
    void TurnWheelOverList()
    {
        Step("wheel");
        tagPOINT at{};
        if (!CentreOf(Find(L"list"), at))
            return;
        for (int direction : {1, 1, 1, 1, 1, 1, 1, 0, 0})
            headless::Wheel(static_cast<int>(at.x), static_cast<int>(at.y), direction);
        headless::PaintFrame();
    }

    void DragColumn()
    {
        Step("columndrag");
        if (auto* column = Find<CListHeaderItemUI>(L"col0", L"ListHeaderItem")) {
            const CUIRect grip = column->GetThumbRect();
            Hold({(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2}, 20, 0, 0);
        }
    }

    void RunTimer()
    {
        Step("timer");
        if (CUIControl* probe = Find(L"probe1"))
            Window()->SetTimer(probe, 10);
        headless::AdvanceClock(25);
        if (CUIControl* probe = Find(L"probe1"))
            Window()->KillTimer(probe);
    }

    void ToggleVisibility()
    {
        Step("visibility");
        for (bool visible : {false, true}) {
            for (const wchar_t* name : {L"probe2", L"tiles", L"tabs", L"box", L"list", L"vscroll"}) {
                if (CUIControl* control = Find(name))
                    control->SetVisible(visible);
            }
            headless::PaintFrame();
        }
    }

    // The application's items expand one after the other: the second one collapses the first.
    void ExpandRows()
    {
        Step("expand");
        for (const wchar_t* name : {L"row1", L"row4"}) {
            CListUI* list = Find<CListUI>(L"list", L"List");
            if (CUIControl* row = Find(name); list && row && list->GetItemIndex(row) >= 0)
                list->ExpandItem(list->GetItemIndex(row), true);
        }
        headless::PaintFrame();
    }

    // A column of the application's, with a probe in it, is added first to the shown "box",
    // which initialises it; one that the box refused is the application's.
    void AddToBox()
    {
        Step("add");
        auto* box = Find<CUIContainer>(L"box", L"Container");
        if (box == nullptr)
            return;
        auto* column = new vonktest::ProbeLayout;
        column->SetName(L"added");
        auto* probe = new vonktest::Probe;
        probe->SetName(L"addedprobe");
        column->Add(probe);
        const CWatched<CUIControl> made(column);
        if (!box->AddAt(column, 0) && made)
            vonktest::LeaveToApplication(column);
        headless::PaintFrame();
    }

    // The application hands events to controls itself: pointer events to controls whose mouse
    // is off, which pass them on, keys to the list and a row, a wheel to the list's body; and
    // the user double-clicks a row and turns the wheel over the slider.
    void HandEventsOver()
    {
        Step("byhand");
        const auto send = [](CUIControl* control, uint32_t type, uint32_t key, bool mouse) {
            if (control == nullptr)
                return;
            const CWatched<CUIControl> alive(control);
            control->SetMouseEnabled(mouse);
            TEventUI event{};
            event.Type = type;
            event.chKey = key;
            event.pSender = control;
            control->Event(event);
            if (alive)
                control->SetMouseEnabled(true);
        };
        send(Find(L"deaf"), EVENT_BUTTONDOWN, 0, false);
        send(Find(L"list"), EVENT_BUTTONDOWN, 0, false);
        send(Find(L"row0"), EVENT_BUTTONDOWN, 0, false);
        send(Find(L"row3"), EVENT_BUTTONDOWN, 0, false);
        send(Find(L"row3"), EVENT_KEYDOWN, 'A', true);
        if (CListUI* list = Find<CListUI>(L"list", L"List"))
            send(list->GetList(), EVENT_SCROLLWHEEL, 0, true);
        if (auto* vscroll = Find<CUIContainer>(L"vscroll", L"Container"))
            send(vscroll->GetVerticalScrollBar(), EVENT_BUTTONDOWN, 0, false);
        if (CListUI* list = Find<CListUI>(L"list", L"List"))
            list->SelectItem(2, false);
        send(Find(L"list"), EVENT_KEYDOWN, 13, true);  // Return activates the selected row
        tagPOINT at{};
        if (CentreOf(Find(L"row2"), at)) {
            headless::Press(static_cast<int>(at.x), static_cast<int>(at.y), EVENT_DBLCLICK);
            headless::Release(static_cast<int>(at.x), static_cast<int>(at.y));
        }
        if (CentreOf(Find(L"slider"), at))
            headless::Wheel(static_cast<int>(at.x), static_cast<int>(at.y), 1);
        headless::PaintFrame();
    }

    // The application adds two columns and two rows (one in place, one last) to the shown
    // list, removes its selected row, which selects the one before, and hides and shows a
    // selected row.
    void EditList()
    {
        Step("editlist");
        for (const wchar_t* name : {L"addedcol", L"addedcol2"}) {
            CListUI* list = Find<CListUI>(L"list", L"List");
            if (list == nullptr)
                return;
            auto* column = new CListHeaderItemUI;
            column->SetName(name);
            column->SetFixedWidth(30);
            vonktest::HookTree(column);
            const CWatched<CUIControl> made(column);
            const bool added = std::wstring(name) == L"addedcol" ? list->Add(column) : list->AddAt(column, 0);
            if (!added && made)
                vonktest::LeaveToApplication(column);
        }
        for (const wchar_t* name : {L"addedrow", L"addedlastrow"}) {
            CListUI* list = Find<CListUI>(L"list", L"List");
            if (list == nullptr)
                break;
            auto* row = new vonktest::ProbeItem;
            row->SetName(name);
            row->SetText(L"added");
            const CWatched<CUIControl> made(row);
            const bool added = std::wstring(name) == L"addedrow" ? list->AddAt(row, 1) : list->Add(row);
            if (!added && made)
                vonktest::LeaveToApplication(row);
        }
        if (CListUI* list = Find<CListUI>(L"list", L"List"); list && Find(L"row1")) {
            CUIControl* row = Find(L"row1");
            const CWatched<CUIControl> removed(row);
            vonktest::LeaveToApplication(row);
            list->SelectItem(list->GetItemIndex(row), false);
            if (CListUI* still = Find<CListUI>(L"list", L"List"); still && removed)
                still->RemoveAt(still->GetItemIndex(row));
        }
        if (CListUI* list = Find<CListUI>(L"list", L"List"); list && Find(L"row2")) {
            list->SelectItem(list->GetItemIndex(Find(L"row2")), false);
            for (bool visible : {false, true}) {
                if (CUIControl* row = Find(L"row2"))
                    row->SetVisible(visible);
            }
        }
        headless::PaintFrame();
    }

    // The application adds a page in front of the shown tab layout and removes the current
    // page, which shows the first one.
    void EditTabs()
    {
        Step("edittabs");
        if (auto* tabs = Find<CUITabLayout>(L"tabs", L"TabLayout")) {
            auto* page = new CUIControl;
            page->SetName(L"addedpage");
            vonktest::HookTree(page);
            const CWatched<CUIControl> made(page);
            if (!tabs->AddAt(page, 0) && made)
                vonktest::LeaveToApplication(page);
        }
        if (auto* tabs = Find<CUITabLayout>(L"tabs", L"TabLayout"); tabs && tabs->GetCurSelItem()) {
            CUIControl* current = tabs->GetCurSelItem();
            vonktest::LeaveToApplication(current);
            tabs->Remove(current);
        }
        headless::PaintFrame();
    }

    // The list scrolls across, which moves its columns, and lays itself out again so.
    void ScrollListAcross()
    {
        Step("across");
        if (CListUI* list = Find<CListUI>(L"list", L"List")) {
            list->SetScrollPos({30, list->GetScrollPos().cy});
            if (CListUI* still = Find<CListUI>(L"list", L"List"))
                still->NeedUpdate();
        }
        headless::PaintFrame();
    }

    // Sets the fixed width of the controls of names and lays "list" out again.
    static void Widen(std::initializer_list<const wchar_t*> names, int width)
    {
        for (const wchar_t* name : names) {
            if (CUIControl* control = Find(name))
                control->SetFixedWidth(width);
        }
        if (CUIControl* list = Find(L"list"))
            list->NeedUpdate();
        headless::PaintFrame();
    }

    // The application sets attributes of shown controls: it hides a list's header, which the
    // list still lays out, and widens and lengthens what scrolls. The list's columns narrow
    // until its bar across hides, which the application scrolls by hand before they widen.
    void ApplyAttributes()
    {
        Step("attributes");
        if (CUIControl* texts = Find(L"texts"))
            texts->SetAttribute(L"header", L"hidden");
        headless::PaintFrame();
        if (CUIControl* texts = Find(L"texts"))
            texts->SetAttribute(L"header", L"shown");
        if (CUIControl* tall = Find(L"tall"))
            tall->SetFixedHeight(240);
        Widen({L"col0", L"col1"}, 20);
        if (CListUI* list = Find<CListUI>(L"list", L"List"))
            list->GetHorizontalScrollBar()->SetScrollRange(100);
        if (CListUI* list = Find<CListUI>(L"list", L"List"))
            list->GetHorizontalScrollBar()->SetScrollPos(40);
        Widen({L"wide", L"col1"}, 240);
    }

    // The application builds a column of markup for its window, and deletes the column alone
    // as the first child is lent the window: the build takes the window back from the child.
    void BuildLosingItsParent()
    {
        Step("lostbuild");
        vonktest::HookedWindow* window = Window();
        if (window == nullptr)
            return;
        vonktest::WhenNextCallOut("SetOwnWindow", [] {
            CUIControl* column = vonktest::LastMade<vonktest::ProbeLayout>();
            if (column == nullptr)
                return;
            for (int i = 0; i < column->GetCount(); ++i)
                vonktest::LeaveToApplication(column->GetItemAt(i));
            vonktest::NoteDeleting(column);
            delete column;
        });
        CDialogBuilder builder(window);
        vonktest::LeaveToApplication(builder.Create(L"sweep_lost.xml", window, nullptr));
        vonktest::WhenNextCallOut("", nullptr);
    }

    // The application deletes the list alone: its header and body stay its own, and the
    // list lets go of the items in the body, which deselect.
    void DropList()
    {
        Step("droplist");
        CListUI* list = Find<CListUI>(L"list", L"List");
        if (list == nullptr)
            return;
        vonktest::LeaveToApplication(list->GetHeader());
        vonktest::LeaveToApplication(list->GetList());
        vonktest::NoteDeleting(list);
        delete list;
        headless::PaintFrame();
    }

    // The window builds its markup again with its tree attached: the window lets go of the
    // old root, which it deletes, and leaves the controls below it to the application.
    void Reload()
    {
        Step("reload");
        if (vonktest::HookedWindow* window = Window()) {
            if (CUIControl* root = window->GetRoot()) {
                for (int i = 0; i < root->GetCount(); ++i)
                    vonktest::LeaveToApplication(root->GetItemAt(i));
            }
        }
        if (vonktest::HookedWindow* window = Window())
            window->ReloadSkin(L"");
        Step("afterreload");
        headless::PaintFrame();
        ClickOn(L"button");
        headless::PaintFrame();
    }

    HookedRun& m_run;
    std::vector<std::string>& m_faults;
};

// ---- one run ----

// The run going on, named on standard error if the process dies in it.
const HookedRun* g_running = nullptr;

void SayWhichRunDied()
{
    const HookedRun* run = g_running;
    if (run == nullptr)
        return;
    char name[64] = "the counting run";
    if (run->deleteAt > 0)
        std::snprintf(name, sizeof name, "the run VONK_SWEEP_ONLY=%d:%s", run->deleteAt,
                      vonktest::TargetName(run->target));
    char line[256];
    const int length = std::snprintf(line, sizeof line,
                                     "deletion sweep: died in %s, after %d call-outs, in the step \"%s\"\n", name,
                                     run->callOuts, run->step.c_str());
    if (length > 0)
        (void)!write(STDERR_FILENO, line, static_cast<size_t>(length));
}

void DieNamingTheRun(int signal)
{
    SayWhichRunDied();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A sanitizer's report ends through its death callback; a crash, an abort (UBSan's with
// abort_on_error=1), an assertion or SIGTERM (timeout(1) ending a run that a corrupted heap
// sent round a loop; ctest's timeout kills without a word) through a signal.
void NameTheRunOnDeath()
{
#ifdef VONK_SWEEP_SANITIZED
    __sanitizer_set_death_callback(SayWhichRunDied);
#endif
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTERM})
        std::signal(signal, DieNamingTheRun);
}

// Runs the script once, then deletes what the application owns with the hooks disarmed;
// answers what the checks of the records found.
std::vector<std::string> RunOnce(HookedRun& run)
{
    std::vector<std::string> faults;
    g_running = &run;
    vonktest::BeginRun(run);
    Script(run, faults).Run();
    vonktest::EndRun();
    for (CUIWindow* window : {vonktest::RunWindow(), vonktest::OtherWindow()}) {
        if (window) {
            DeleteControlTree(window->GetRoot());
            delete window;
        }
    }
    g_running = nullptr;
    return faults;
}

// NOTIFY_FIRST_PAINT goes out once per process: a window painted before the runs takes it,
// so that every run meets the same call-outs.
void TakeTheFirstPaint()
{
    static bool taken = false;
    if (taken)
        return;
    taken = true;
    auto window = vonktest::OpenWindow(20, 20);
    window->AttachDlg(new CUIControl);
    vonktest::Paint(headless::LastHandler());
    vonktest::DeleteTree(*window);
}

// What the counting run met: its call-outs, one line each, and the library's call-out sites
// that they ran under; the same for every test of the process.
struct Counted {
    std::vector<std::string> lines;
    std::set<std::string> sites;
    // For each call-out, the targets that it would delete (HookedRun::deletable).
    std::vector<uint32_t> deletable;
    std::vector<std::string> faults;
};

const Counted& CountingRun()
{
    static const Counted counted = [] {
        Counted met;
        HookedRun run;
        run.listing = &met.lines;
        run.sitesReached = &met.sites;
        run.deletable = &met.deletable;
        met.faults = RunOnce(run);
        return met;
    }();
    return counted;
}

// The runs VONK_SWEEP_ONLY names: "K", "FROM-TO" or "FROM-", each with ":target" or without.
class Selection {
public:
    Selection()
    {
        const char* only = std::getenv("VONK_SWEEP_ONLY");
        if (only == nullptr || *only == '\0')
            return;
        std::string text = only;
        const size_t colon = text.find(':');
        if (colon != std::string::npos) {
            m_target = text.substr(colon + 1);
            text.resize(colon);
        }
        const size_t dash = text.find('-');
        m_from = std::atoi(text.c_str());
        m_to = dash == std::string::npos ? m_from : (dash + 1 < text.size() ? std::atoi(text.c_str() + dash + 1) : 0);
    }

    bool Takes(int k, Target target) const
    {
        return k >= m_from && (m_to == 0 || k <= m_to) &&
               (m_target.empty() || m_target == vonktest::TargetName(target));
    }

private:
    int m_from = 1;
    int m_to = 0;  // 0: no end
    std::string m_target;
};

class SweepTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SPDLOG_LEVEL", "off", 0);  // thousands of runs would log millions of lines
        vonktest::StartHeadless();
        vonktest::UseDataFolder("sweep");
        headless::EnableJournal(false);
        headless::EnableRendering(false);
        NameTheRunOnDeath();
        TakeTheFirstPaint();
    }

    // Every backend window and timer came back once the application deleted what it owns.
    static void ExpectNothingOutstanding(const std::string& run)
    {
        EXPECT_EQ(headless::Outstanding("Window"), 0u) << run;
        EXPECT_EQ(headless::Outstanding("Timer"), 0u) << run;
    }
};

// ---- the counting run ----

// The words after the step in a listed line: "what about".
std::string KindOf(const std::string& line)
{
    const size_t after = line.find(": ") + 2;
    return line.substr(after, line.find(' ', after) - after);
}

TEST_F(SweepTest, TheScriptReachesEveryKindOfCallOutTheSameWayEachTime)
{
    const std::vector<std::string>& lines = CountingRun().lines;
    ExpectNothingOutstanding("the counting run");
    EXPECT_EQ(CountingRun().faults, std::vector<std::string>{});
    size_t runs = 0;
    for (uint32_t targets : CountingRun().deletable)
        runs += static_cast<size_t>(__builtin_popcount(targets));
    std::cout << "deletion sweep: N = " << lines.size() << " call-outs, " << std::size(vonktest::kTargets)
              << " targets, " << runs << " runs (the others delete nothing)\n";
    if (std::getenv("VONK_SWEEP_LIST")) {
        for (size_t i = 0; i < lines.size(); ++i)
            std::cout << i + 1 << " " << lines[i] << "\n";
    }

    std::set<std::string> kinds;
    std::set<std::string> steps;
    for (const std::string& line : lines) {
        kinds.insert(KindOf(line));
        steps.insert(line.substr(0, line.find(':')));
    }
    for (const char* kind :
         {"InitEvent", "SizeEvent", "InputEvent", "NotifyEvent", "VisibleChangedEvent", "MessageFilterEvent",
          "ScrollEvent", "DestroyEvent", "Notify", "notifier", "OnTimer", "CreateControl", "InitWindow",
          "QueryItemText", "compare", "SetPos", "EstimateSize", "DoPaint", "Event", "DoEvent", "SetOwnWindow", "Init",
          "SetVisible", "SetInternVisible", "VisibleChanged", "SetAttribute", "Select", "Expand"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    for (const char* step : {"create", "paint", "hover", "click", "slider", "thumbdrag", "buttonheld", "railheld",
                             "vbutton", "vrail", "hbutton", "hrail", "lonebar", "wheel", "columndrag", "sort",
                             "expand", "tab", "resize", "timer", "visibility", "add", "byhand", "editlist",
                             "edittabs", "across", "attributes", "lostbuild", "droplist", "reload", "afterreload"})
        EXPECT_EQ(steps.count(step), 1u) << step;

    // A second run meets the same call-outs: nothing of the first one changes the next.
    std::vector<std::string> again;
    HookedRun run;
    run.listing = &again;
    (void)RunOnce(run);
    EXPECT_EQ(again, lines);
}

// Sites that no script reaches, with the reason: a link's click, as nothing finds links in the
// drawn text (the link rectangles stay empty).
bool NoScriptReaches(const vonktest::SourcePlace& site)
{
    return site.source.find("NOTIFY_LINK_CLICK") != std::string::npos;
}

// Every call-out site of the library's sources is reached: a call-out of the script ran under it.
TEST_F(SweepTest, TheScriptReachesEveryCallOutSite)
{
    const std::vector<vonktest::SourcePlace> sites = vonktest::LibraryCallOutSites();
    const std::set<std::string>& reached = CountingRun().sites;
    std::cout << "deletion sweep: " << sites.size() << " call-out sites, " << reached.size() << " reached\n";
    std::set<std::string> listed;
    for (const vonktest::SourcePlace& site : sites) {
        listed.insert(site.Name());
        if (NoScriptReaches(site))
            EXPECT_EQ(reached.count(site.Name()), 0u) << site.Name() << ": reached after all: " << site.source;
        else
            EXPECT_EQ(reached.count(site.Name()), 1u) << site.Name() << ": the script does not reach this " << site.what;
    }
    for (const std::string& site : reached)
        EXPECT_EQ(listed.count(site), 1u) << site << ": a site that the sources do not list";
}

// ---- the sweep ----

struct Shard {
    Target target;
    int index;
};

void PrintTo(const Shard& shard, std::ostream* out) { *out << vonktest::TargetName(shard.target) << "_" << shard.index; }

std::vector<Shard> AllShards()
{
    std::vector<Shard> shards;
    for (Target target : vonktest::kTargets) {
        for (int index = 0; index < kShards; ++index)
            shards.push_back({target, index});
    }
    return shards;
}

class DeletionSweep : public SweepTest, public testing::WithParamInterface<Shard> {};

// The shard takes every kShards-th K of its target.
TEST_P(DeletionSweep, EveryCallOutMayDeleteItsTarget)
{
    const Counted& counted = CountingRun();
    const std::vector<std::string>& expected = counted.lines;
    const Shard shard = GetParam();
    const uint32_t bit = 1u << static_cast<unsigned>(shard.target);
    const Selection selection;
    int runs = 0;
    int passed = 0;
    for (int k = 1 + shard.index; k <= static_cast<int>(expected.size()); k += kShards) {
        if (!selection.Takes(k, shard.target))
            continue;
        // A call-out that would delete nothing runs as the counting run did.
        if (!(counted.deletable[static_cast<size_t>(k - 1)] & bit)) {
            ++passed;
            continue;
        }
        HookedRun run;
        run.deleteAt = k;
        run.target = shard.target;
        run.expected = &expected;
        const std::vector<std::string> faults = RunOnce(run);
        ++runs;
        const std::string name = "VONK_SWEEP_ONLY=" + std::to_string(k) + ":" + vonktest::TargetName(shard.target);
        EXPECT_EQ(run.divergence, "") << name;
        EXPECT_EQ(run.outcome, "deleted") << name;
        EXPECT_EQ(faults, std::vector<std::string>{}) << name;
        ExpectNothingOutstanding(name);
        if (HasFailure())
            break;
    }
    std::cout << "deletion sweep, " << vonktest::TargetName(shard.target) << " shard " << shard.index << ": " << runs
              << " runs, " << passed << " call-outs that would delete nothing passed over\n";
}

INSTANTIATE_TEST_SUITE_P(Sweep, DeletionSweep, testing::ValuesIn(AllShards()),
                         [](const testing::TestParamInfo<Shard>& info) {
                             return std::string(vonktest::TargetName(info.param.target)) + "_" +
                                    std::to_string(info.param.index);
                         });

}  // namespace
