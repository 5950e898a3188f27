/*
 * Hooks a test UI tree and the application's own controls and window so that every call-out from
 * the library ends in CallOut. For each call-out, CallOut counts it, lists it and checks it
 * against a counting run's listing, records which delete targets exist there, runs a scripted
 * action, and at the chosen number deletes a target. All state is global, and the pointers it
 * keeps are CWatched, so they read as null once their object is deleted. BeginRun starts a run and
 * EndRun ends it, deleting the trees left to the application. The extern "C" enter and leave
 * functions keep g_sites, the stack of library sites being called out from.
 */
#include "deleting_hooks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vonktest {
namespace {

// Null outside BeginRun and EndRun; while it is null, CallOut returns at once, so nothing is
// counted or deleted.
HookedRun* g_run = nullptr;
// Watched, so FindTarget and FoundInRunWindow see null once the run's window is deleted.
CWatched<CUIWindow> g_window;
CWatched<CUIWindow> g_otherWindow;
// Every control hooked, each while it is there.
std::unordered_map<const CUIControl*, CWatched<CUIControl>> g_hooked;
// Names of every control Know met during the run; BeginRun clears it, and LiveControls adds to it.
std::set<std::wstring> g_names;
// The script's own action at the next call-out of a kind.
std::string g_nextWhat;
// Paired with g_nextWhat. CallOut moves it out and clears it before running it, so it fires once,
// and a call-out made inside the action cannot fire it again.
std::function<void()> g_nextAction;
// Trees left to the application, which EndRun deletes.
std::vector<CWatched<CUIControl>> g_leftovers;
// The probes made since the run began.
std::vector<CWatched<CUIControl>> g_probes;
// The children that child layouts held when they were hooked: one that cannot build its file
// lets go of them, and they are the application's then.
std::vector<CWatched<CUIControl>> g_childLayoutChildren;
// Controls whose deletion has begun: each one whose destroy handler ran, and the container
// of a scroll bar whose destroy handler ran (the container's destructor deletes its bars).
// Each reads as null once its deletion is over.
std::vector<CWatched<CUIControl>> g_dying;

// The library's call-out sites that it is calling out from now, the innermost last.
std::vector<std::pair<const char*, int>> g_sites;

// Hook::Invoke compares by pointer (m_what == kDestroyEvent), so destroy hooks must be made with
// this same array, not merely equal text.
const char kDestroyEvent[] = "DestroyEvent";
const char kMessageFilterEvent[] = "MessageFilterEvent";

// Builds the string one character at a time from the string's data and length.
std::string Narrow(const CUIString& text) { return std::string(text.GetData(), text.GetData() + text.GetLength()); }

// The control's name, or its class and its parent's name: "row3", "ScrollBarUI@vscroll".
std::string Describe(const CUIControl* control)
{
    // A null control still yields a "-" field, so the listing keeps its shape.
    if (control == nullptr)
        return "-";
    const std::string name = Narrow(control->GetName());
    if (!name.empty())
        return name;
    // With an unnamed parent the result ends in a bare "@", e.g. "ScrollBarUI@".
    const CUIControl* parent = control->GetParent();
    return Narrow(control->GetClass()) + "@" + (parent ? Narrow(parent->GetName()) : std::string("-"));
}

// Calls visit with each control right below control, as DeleteControlTree reaches them: its
// children (a list's are its header and body), and a list's header and body wherever they hang.
template <typename Visit>
void ForEachBelow(CUIControl* control, Visit&& visit)
{
    // The qualified calls skip any override, so the control's own child array is read rather than
    // what a subclass answers.
    for (int i = 0; i < control->CUIControl::GetCount(); ++i)
        visit(control->CUIControl::GetItemAt(i));
    // The header and body may also have come from the loop above; ForEachInTree's seen set drops
    // the duplicates.
    if (auto* list = static_cast<CListUI*>(control->GetInterface(L"List"))) {
        visit(list->GetHeader());
        visit(list->GetList());
    }
}

// Calls visit with top and each control below it, once each.
template <typename Visit>
void ForEachInTree(CUIControl* top, Visit&& visit)
{
    // seen stops a control reached twice from being visited twice; null entries are dropped at the
    // next check.
    std::unordered_set<CUIControl*> seen;
    std::vector<CUIControl*> toVisit{top};
    // A stack, so the tree is walked depth first and the last child pushed is visited first.
    while (!toVisit.empty()) {
        CUIControl* control = toVisit.back();
        toVisit.pop_back();
        if (control == nullptr || !seen.insert(control).second)
            continue;
        visit(control);
        ForEachBelow(control, [&toVisit](CUIControl* below) { toVisit.push_back(below); });
    }
}

// Whether deleting top's tree would reach a control whose deletion has begun: deleting it
// again would be the application's double free.
bool ReachesDying(CUIControl* top)
{
    // Entries that already read null have finished deleting and are left out; only deletions still
    // under way count.
    std::unordered_set<const CUIControl*> dying;
    for (const auto& control : g_dying) {
        if (control)
            dying.insert(control);
    }
    bool reaches = false;
    // There is no early exit: the whole tree is walked even after a match.
    ForEachInTree(top, [&](CUIControl* control) { reaches = reaches || dying.count(control) > 0; });
    return reaches;
}

void NoteDying(CUIControl* control, CUIControl* barOwner)
{
    // Finished entries are removed before each addition, so the list does not grow over a long
    // run.
    g_dying.erase(std::remove_if(g_dying.begin(), g_dying.end(), [](const auto& gone) { return !gone; }),
                  g_dying.end());
    g_dying.emplace_back(control);
    if (barOwner)
        g_dying.emplace_back(barOwner);
}

// What a target names at one call-out: a tree to delete, or a window (with its tree or
// alone); why nothing, when nothing.
struct Doomed {
    // When skipped is empty, exactly one of tree and window is set; Skip leaves both null.
    CUIControl* tree = nullptr;
    CUIWindow* window = nullptr;
    bool withTree = false;
    std::string skipped;
};

// The text becomes DeleteTarget's outcome, e.g. "skipped: no parent".
Doomed Skip(const char* why) { return {nullptr, nullptr, false, std::string("skipped: ") + why}; }

Doomed TreeOf(CUIControl* control, const char* missing)
{
    if (control == nullptr)
        return Skip(missing);
    // The checks run in order: missing first, then dying, then scroll bar, so a null control
    // always reports its missing reason.
    if (ReachesDying(control))
        return Skip("being deleted");
    if (control->GetInterface(L"ScrollBar"))
        return Skip("a scroll bar (its container's)");
    return {control, nullptr, false, ""};
}

Doomed WindowOf(CUIWindow* window, bool withTree)
{
    if (window == nullptr)
        return Skip("no window");
    // A window deleted alone leaves its root to the application, so a dying tree only matters with
    // withTree.
    if (withTree && ReachesDying(window->GetRoot()))
        return Skip("being deleted");
    return {nullptr, window, withTree, ""};
}

// The child of parent next to child, one place on by step; null when there is none.
CUIControl* Sibling(CUIControl* child, int step)
{
    CUIControl* parent = child ? child->GetParent() : nullptr;
    // index is -1 when there is no parent or the parent does not list the child; otherwise the
    // neighbour is read through the same qualified call as ForEachBelow.
    const int index = parent ? parent->CUIControl::GetItemIndex(child) : -1;
    return index < 0 ? nullptr : parent->CUIControl::GetItemAt(index + step);
}

template <typename Part>
Part* FoundInRunWindow(const wchar_t* name, const wchar_t* interface)
{
    CUIWindow* window = g_window;
    CUIControl* control = window ? window->FindControl(name) : nullptr;
    // Null when the run has no window, no control has that name, or the control lacks that
    // interface.
    return control ? static_cast<Part*>(control->GetInterface(interface)) : nullptr;
}

CUIControl* PageNotShown()
{
    // Returns the first page that is not the current one: with three pages and selection 0 that is
    // page 1; with selection -1 it is page 0.
    auto* tabs = FoundInRunWindow<CUITabLayout>(L"tabs", L"TabLayout");
    for (int i = 0; tabs && i < tabs->GetCount(); ++i) {
        if (i != tabs->GetCurSel())
            return tabs->GetItemAt(i);
    }
    return nullptr;
}

CUIControl* SelectedRow()
{
    auto* list = FoundInRunWindow<CListUI>(L"list", L"List");
    return list && list->GetCurSel() >= 0 ? list->GetItemAt(list->GetCurSel()) : nullptr;
}

Doomed FindTarget(Target target, CUIControl* about)
{
    CUIControl* parent = about ? about->GetParent() : nullptr;
    // Looked up for every target, including those that never use it.
    auto* list = FoundInRunWindow<CListUI>(L"list", L"List");
    switch (target) {
    case Target::Control: return TreeOf(about, "no control");
    case Target::Parent: return TreeOf(parent, "no parent");
    case Target::Grandparent: return TreeOf(parent ? parent->GetParent() : nullptr, "no grandparent");
    case Target::NextSibling: return TreeOf(Sibling(about, 1), "no next sibling");
    case Target::PreviousSibling: return TreeOf(Sibling(about, -1), "no previous sibling");
    // The window targets use the run's windows, not the window of about.
    case Target::WindowAndTree: return WindowOf(g_window, true);
    case Target::Window: return WindowOf(g_window, false);
    case Target::OtherWindow: return WindowOf(g_otherWindow, true);
    case Target::ListHeader: return TreeOf(list ? list->GetHeader() : nullptr, "no header");
    case Target::ListBody: return TreeOf(list ? list->GetList() : nullptr, "no body");
    case Target::HiddenPage: return TreeOf(PageNotShown(), "no page hidden");
    case Target::SelectedRow: return TreeOf(SelectedRow(), "no row selected");
    }
    // Reached only for a value outside the enum's cases.
    return Skip("unknown target");
}

std::string DeleteTarget(Target target, CUIControl* about)
{
    const Doomed doomed = FindTarget(target, about);
    if (!doomed.skipped.empty())
        return doomed.skipped;
    if (doomed.tree) {
        // DeleteControlTree may run destroy handlers that call out again; the outcome is "deleted"
        // whatever they do.
        DeleteControlTree(doomed.tree);
        return "deleted";
    }
    // Watched, because the tree's destroy handlers may delete the window; delete on the resulting
    // null does nothing.
    const CWatched<CUIWindow> window(doomed.window);
    if (doomed.withTree)
        DeleteControlTree(window->GetRoot());
    else
        LeaveToApplication(window->GetRoot());
    // After the tree's destroy handlers, the window only if it is still there.
    delete window.Get();
    return "deleted";
}

// Notes the call-out when it differs from the counting run's at the same number.
void NoteDivergence(HookedRun& run, int index, const std::string& line)
{
    // Only called when run.expected is set, because CallOut's checked condition requires it.
    const std::vector<std::string>& expected = *run.expected;
    // index is 1-based: call-out 5 compares expected[4], and one past the end compares "(none)".
    const std::string wanted = index <= static_cast<int>(expected.size()) ? expected[index - 1] : "(none)";
    // Only the first divergence is kept, because checked turns false once divergence is set.
    if (line != wanted)
        run.divergence = "call-out " + std::to_string(index) + " was \"" + line + "\", expected \"" + wanted + "\"";
}

// A handler on one event source of one control.
class Hook : public CDelegateBase {
public:
    // barOwner: the container whose scroll bar control is, else null.
    Hook(const char* what, CUIControl* control, CUIControl* barOwner)
        : CDelegateBase(control, const_cast<char*>(what)), m_what(what), m_control(control), m_barOwner(barOwner)
    {
    }
    CDelegateBase* Copy() const override { return new Hook(*this); }
    bool Invoke(void*) override
    {
        // Marks the control dying before the call-out, so a target chosen during it is skipped as
        // "being deleted".
        if (m_what == kDestroyEvent)
            NoteDying(m_control, m_barOwner);
        // The call-out may delete the control, and this handler with it.
        CallOut(m_what, m_control);
        return true;
    }

private:
    const char* m_what;
    CUIControl* m_control;
    CUIControl* m_barOwner;
};

// Knows control as one that is there until it is deleted, and its name.
void Know(CUIControl* control)
{
    // The watched value lets IsLive tell a deleted control, or a new one at the same address, from
    // the known one.
    g_hooked[control] = control;
    const CUIString name = control->GetName();
    if (!name.IsEmpty())
        g_names.emplace(name.GetData(), static_cast<size_t>(name.GetLength()));
}

void HookControl(CUIControl* control, CUIControl* barOwner)
{
    Know(control);
    // Captures by reference, so it is used only within this call.
    const auto hook = [&](CEventSource& source, const char* what) { source += Hook(what, control, barOwner); };
    hook(control->InitEvent, "InitEvent");
    hook(control->SizeEvent, "SizeEvent");
    hook(control->InputEvent, "InputEvent");
    hook(control->NotifyEvent, "NotifyEvent");
    hook(control->VisibleChangedEvent, "VisibleChangedEvent");
    hook(control->MessageFilterEvent, kMessageFilterEvent);
    hook(control->DestroyEvent, kDestroyEvent);
    // Only containers have ScrollEvent.
    if (auto* container = static_cast<CUIContainer*>(control->GetInterface(L"Container")))
        hook(container->ScrollEvent, "ScrollEvent");
}

// The list's text callback.
class TextSource : public IListCallbackUI {
public:
    const wchar_t* QueryItemText(CUIControl* item, int, int) override
    {
        // Returns a literal afterwards, so a deleted item is never read.
        CallOut("QueryItemText", item);
        return L"cell";
    }
};

TextSource g_textSource;

// A second notifier beside the window's own.
class ExtraNotifier : public INotifyUI {
public:
    // Listed as "notifier", apart from the window's own "Notify".
    void Notify(TNotifyUI& msg) override { CallOut("notifier", msg.pSender); }
};

ExtraNotifier g_extraNotifier;

// The controls that filter the window's messages, when the tree has them.
const wchar_t* const kFilterNames[] = {L"button", L"list", L"probe1"};

}  // namespace

// A short name for each target; any value outside the enum gives "?".
const char* TargetName(Target target)
{
    switch (target) {
    case Target::Control: return "control";
    case Target::Parent: return "parent";
    case Target::WindowAndTree: return "windowtree";
    case Target::Window: return "window";
    case Target::NextSibling: return "next";
    case Target::PreviousSibling: return "previous";
    case Target::Grandparent: return "grandparent";
    case Target::OtherWindow: return "otherwindow";
    case Target::ListHeader: return "header";
    case Target::ListBody: return "body";
    case Target::HiddenPage: return "hiddenpage";
    case Target::SelectedRow: return "selectedrow";
    }
    return "?";
}

// Resets the per-run state; the windows, g_dying and g_sites stay as they are.
void BeginRun(HookedRun& run)
{
    g_run = &run;
    g_leftovers.clear();
    g_probes.clear();
    g_childLayoutChildren.clear();
    g_nextWhat.clear();
    g_nextAction = nullptr;
    g_hooked.clear();
    g_names.clear();
}

void EndRun()
{
    // Cleared first, so the destroy handlers of the deletions below do not call out.
    g_run = nullptr;
    // Moved out and cleared before deleting, so trees queued during these deletions are kept for
    // later rather than changing the vector being walked.
    const std::vector<CWatched<CUIControl>> trees = std::move(g_leftovers);
    g_leftovers.clear();
    for (const auto& tree : trees)
        DeleteControlTree(tree);
}

void DeleteRemainingProbes()
{
    // Probes and the children of child layouts are deleted together; the entries are watched, so
    // ones already gone read as null.
    std::vector<CWatched<CUIControl>> held = std::move(g_probes);
    g_probes.clear();
    held.insert(held.end(), g_childLayoutChildren.begin(), g_childLayoutChildren.end());
    g_childLayoutChildren.clear();
    for (const auto& control : held)
        DeleteControlTree(control);
}

// For deletions the test starts itself, outside a destroy handler.
void NoteDeleting(CUIControl* control) { NoteDying(control, nullptr); }

void SetRunWindow(CUIWindow* window) { g_window = window; }

CUIWindow* RunWindow() { return g_window; }

void SetOtherWindow(CUIWindow* window) { g_otherWindow = window; }

CUIWindow* OtherWindow() { return g_otherWindow; }

// Holds one pending action; a second call replaces the first.
void WhenNextCallOut(const char* what, std::function<void()> action)
{
    g_nextWhat = what;
    g_nextAction = std::move(action);
}

bool IsLive(const CUIControl* control)
{
    const auto found = g_hooked.find(control);
    return found != g_hooked.end() && found->second.Get() == control;
}

std::vector<CUIControl*> LiveControls()
{
    std::vector<CUIControl*> live;
    // Drops deleted entries first, then walks below each survivor, scroll bars included, and knows
    // every control it reaches.
    for (auto each = g_hooked.begin(); each != g_hooked.end();) {
        if (CUIControl* control = each->second) {
            live.push_back(control);
            ++each;
        } else {
            each = g_hooked.erase(each);
        }
    }
    std::unordered_set<CUIControl*> seen;
    std::vector<CUIControl*> below = live;
    live.clear();
    while (!below.empty()) {
        CUIControl* control = below.back();
        below.pop_back();
        if (!seen.insert(control).second)
            continue;
        Know(control);
        live.push_back(control);
        ForEachBelow(control, [&below](CUIControl* part) {
            if (part)
                below.push_back(part);
        });
        // Both bars are queued, and seen keeps a bar reached twice from being listed twice.
        if (auto* container = static_cast<CUIContainer*>(control->GetInterface(L"Container"))) {
            below.push_back(container->CUIContainer::GetVerticalScrollBar());
            below.push_back(container->CUIContainer::GetHorizontalScrollBar());
        }
    }
    return live;
}

const std::set<std::wstring>& NamesSeen() { return g_names; }

std::vector<CUIControl*> ProbesMade()
{
    std::vector<CUIControl*> made;
    // Only probes that are still there.
    for (const auto& probe : g_probes) {
        if (CUIControl* control = probe)
            made.push_back(control);
    }
    return made;
}

void LeaveToApplication(CUIControl* tree)
{
    if (tree)
        g_leftovers.emplace_back(tree);
}

void CallOut(const char* what, CUIControl* about)
{
    HookedRun* run = g_run;
    if (run == nullptr)
        return;
    // Every site on the stack is noted, not just the innermost, so a call-out inside nested sites
    // counts for each.
    if (run->sitesReached) {
        for (const auto& [file, line] : g_sites)
            run->sitesReached->insert(std::string(file) + ":" + std::to_string(line));
    }
    // Counted whether or not it is listed; the first call-out is 1.
    const int index = ++run->callOuts;
    // Checking stops after deleteAt and after the first divergence.
    const bool checked = run->expected && index <= run->deleteAt && run->divergence.empty();
    if (run->listing || checked) {
        const std::string line = run->step + ": " + what + " " + Describe(about);
        if (run->listing)
            run->listing->push_back(line);
        if (checked)
            NoteDivergence(*run, index, line);
    }
    // Bit i is set when kTargets[i] could be deleted here: bits 0b101 mean targets 0 and 2.
    if (run->deletable) {
        uint32_t bits = 0;
        for (size_t i = 0; i < std::size(kTargets); ++i)
            bits |= FindTarget(kTargets[i], about).skipped.empty() ? 1u << i : 0u;
        run->deletable->push_back(bits);
    }
    // The scripted action runs before this call-out's deletion.
    if (g_nextAction && g_nextWhat == what) {
        const std::function<void()> action = std::move(g_nextAction);
        g_nextAction = nullptr;
        action();
    }
    // The deletion comes after listing, so the listing shows the call-out at which it happened.
    if (index == run->deleteAt)
        run->outcome = DeleteTarget(run->target, about);
}

void HookTree(CUIControl* top)
{
    ForEachInTree(top, [](CUIControl* control) {
        HookControl(control, nullptr);
        // Its own bars: a list answers GetVerticalScrollBar with its body's.
        if (auto* container = static_cast<CUIContainer*>(control->GetInterface(L"Container"))) {
            // The bars are hooked with the container as barOwner, so a bar's destroy handler also
            // marks the container as dying.
            HookControl(container->CUIContainer::GetVerticalScrollBar(), container);
            HookControl(container->CUIContainer::GetHorizontalScrollBar(), container);
        }
        if (auto* list = static_cast<CListUI*>(control->GetInterface(L"List")))
            list->SetTextCallback(&g_textSource);
        // The children are recorded here so that DeleteRemainingProbes can delete them if the
        // layout lets go of them.
        if (control->GetInterface(L"ChildLayout")) {
            for (int i = 0; i < control->GetCount(); ++i)
                g_childLayoutChildren.emplace_back(control->GetItemAt(i));
        }
    });
}

int CompareItems(void* first, void* second, void*)
{
    auto* one = static_cast<CUIControl*>(first);
    auto* other = static_cast<CUIControl*>(second);
    // Both are watched, because the call-out may delete either item.
    const CWatched<CUIControl> oneAlive(one);
    const CWatched<CUIControl> otherAlive(other);
    CallOut("compare", one);
    if (!oneAlive || !otherAlive)
        return 0;
    // The order is reversed: for "a" and "b", "b".compare("a") is positive, so names sort
    // descending.
    return Narrow(other->GetName()).compare(Narrow(one->GetName()));
}

// ---- the application's control ----

Probe::Probe()
{
    HookControl(this, nullptr);
    g_probes.emplace_back(this);
}

bool Probe::Survives(const char* what)
{
    // False when the call-out deleted this; each override then skips its base call, which would
    // use the deleted object.
    const CWatched<CUIControl> alive(this);
    CallOut(what, this);
    return alive;
}

void Probe::SetPos(const CUIRect& rc, bool needInvalidate)
{
    if (Survives("SetPos"))
        CUIControl::SetPos(rc, needInvalidate);
}

tagSIZE Probe::EstimateSize(tagSIZE available)
{
    // Answers {0, 0} when the probe was deleted.
    return Survives("EstimateSize") ? CUIControl::EstimateSize(available) : tagSIZE{0, 0};
}

void Probe::DoPaint(CUIRender* render, const CUIRect& paint)
{
    if (Survives("DoPaint"))
        CUIControl::DoPaint(render, paint);
}

void Probe::Event(TEventUI& event)
{
    if (Survives("Event"))
        CUIControl::Event(event);
}

void Probe::DoEvent(TEventUI& event)
{
    if (Survives("DoEvent"))
        CUIControl::DoEvent(event);
}

void Probe::SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init)
{
    // What the call hands over is watched too: a deleted window or parent is not passed on.
    const CWatched<CUIWindow> newWindow(window);
    const CWatched<CUIControl> newParent(parent);
    // The base call runs only if the probe, and any non-null window and parent, are still there.
    if (Survives("SetOwnWindow") && (window == nullptr || newWindow) && (parent == nullptr || newParent))
        CUIControl::SetOwnWindow(window, parent, init);
}

void Probe::Init()
{
    if (Survives("Init"))
        CUIControl::Init();
}

void Probe::SetVisible(bool visible)
{
    if (Survives("SetVisible"))
        CUIControl::SetVisible(visible);
}

void Probe::SetInternVisible(bool visible)
{
    if (Survives("SetInternVisible"))
        CUIControl::SetInternVisible(visible);
}

void Probe::VisibleChanged(bool visible)
{
    if (Survives("VisibleChanged"))
        CUIControl::VisibleChanged(visible);
}

// Short-circuits, so the base call runs only when the probe survives.
bool Probe::Activate() { return Survives("Activate") && CUIControl::Activate(); }

void Probe::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (Survives("SetAttribute"))
        CUIControl::SetAttribute(name, value);
}

void Probe::PaintStatusImage(CUIRender* render)
{
    if (Survives("PaintStatusImage"))
        CUIControl::PaintStatusImage(render);
}

// The call-out of an application control other than Probe; true while it is still there.
static bool SurvivesCallOut(CUIControl* control, const char* what)
{
    const CWatched<CUIControl> alive(control);
    CallOut(what, control);
    return alive;
}

ProbeItem::ProbeItem()
{
    HookControl(this, nullptr);
    g_probes.emplace_back(this);
}

bool ProbeItem::Select(bool select)
{
    return SurvivesCallOut(this, "Select") && CListLabelElementUI::Select(select);
}

bool ProbeItem::Expand(bool expand)
{
    // Answers true whenever the item survives, whatever the base call returns.
    if (!SurvivesCallOut(this, "Expand"))
        return false;
    (void)CListLabelElementUI::Expand(expand);
    return true;
}

ProbeLayout::ProbeLayout()
{
    HookControl(this, nullptr);
    g_probes.emplace_back(this);
}

void ProbeLayout::SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init)
{
    const CWatched<CUIWindow> newWindow(window);
    const CWatched<CUIControl> newParent(parent);
    if (SurvivesCallOut(this, "SetOwnWindow") && (window == nullptr || newWindow) && (parent == nullptr || newParent))
        CUIVerticalLayout::SetOwnWindow(window, parent, init);
}

void ProbeLayout::Init()
{
    if (SurvivesCallOut(this, "Init"))
        CUIVerticalLayout::Init();
}

void ProbeLayout::PaintStatusImage(CUIRender* render)
{
    if (SurvivesCallOut(this, "PaintStatusImage"))
        CUIVerticalLayout::PaintStatusImage(render);
}

ProbeOption::ProbeOption()
{
    HookControl(this, nullptr);
    g_probes.emplace_back(this);
}

void ProbeOption::Selected(bool selected, bool notify)
{
    if (SurvivesCallOut(this, "Selected"))
        CUIOption::Selected(selected, notify);
}

// ---- the application's window ----

HookedWindow::HookedWindow(const wchar_t* skin) : m_skin(skin) {}

CUIString HookedWindow::GetSkinFile() { return m_skin; }

int HookedWindow::OnCreate(CRenderBase* render)
{
    CUIWindow::OnCreate(render);
    // The window registers itself and a second notifier, so both notify paths call out.
    AddNotifier(this);
    AddNotifier(&g_extraNotifier);
    if (!m_skin.IsEmpty())
        Build(m_skin);
    return 0;
}

bool HookedWindow::Build(const CUIString& file)
{
    // Returns false when the window is deleted during building; a null root returns true with
    // nothing attached.
    const CWatched<CUIWindow> alive(this);
    CDialogBuilder builder(this);
    CUIControl* root = builder.Create(file, this, nullptr);
    if (!alive) {
        // The window is gone, so the built root is queued for EndRun.
        LeaveToApplication(root);
        return false;
    }
    if (root == nullptr)
        return true;
    HookTree(root);
    AttachDlg(root);
    // AttachDlg can call out too, so the window is checked again before InitWindow.
    if (!alive)
        return false;
    InitWindow();
    return alive;
}

void HookedWindow::InitWindow()
{
    const CWatched<CUIWindow> alive(this);
    CallOut("InitWindow", nullptr);
    if (!alive)
        return;
    // A child layout builds its tree as it is attached, after the first hooking.
    HookTree(GetRoot());
    for (const wchar_t* name : kFilterNames) {
        // Only the names present in the tree get a message filter.
        if (CUIControl* control = FindControl(name))
            control->AddMessageFilter(Hook(kMessageFilterEvent, control, nullptr));
    }
}

void HookedWindow::Notify(TNotifyUI& msg)
{
    const CWatched<CUIWindow> alive(this);
    const CWatched<CUIControl> sender(msg.pSender);
    CallOut("Notify", msg.pSender);
    if (!alive)
        return;
    // A deleted sender is not passed on to the base class.
    if (!sender)
        msg.pSender = nullptr;
    CWindowImpBase::Notify(msg);
}

void HookedWindow::OnTimer(unsigned long control, unsigned long id)
{
    const CWatched<CUIWindow> alive(this);
    // The control argument carries a control pointer as an integer.
    auto* target = reinterpret_cast<CUIControl*>(control);
    const CWatched<CUIControl> targetAlive(target);
    CallOut("OnTimer", target);
    if (alive && targetAlive)
        CWindowImpBase::OnTimer(control, id);
}

CUIControl* HookedWindow::CreateControl(const CUIString& name)
{
    // Calls out before creating the control; an unknown name returns null and is left to the
    // builder.
    CallOut("CreateControl", nullptr);
    if (name == L"Probe" || name == L"StyledProbe")
        return new Probe;
    if (name == L"ProbeOption")
        return new ProbeOption;
    if (name == L"ProbeItem")
        return new ProbeItem;
    if (name == L"ProbeLayout")
        return new ProbeLayout;
    return nullptr;
}

}  // namespace vonktest

// The library tells these, where they are defined, from which site it calls out.
extern "C" void vonk_call_out_enter(const char* file, int line) { vonktest::g_sites.emplace_back(file, line); }

extern "C" void vonk_call_out_leave()
{
    // An unmatched leave is ignored.
    if (!vonktest::g_sites.empty())
        vonktest::g_sites.pop_back();
}
