#pragma once
// Hooks on every call-out that an application can reach, each counted through CallOut; the
// armed call-out deletes one target, as a careless application would: the control it is
// about, its parent, grandparent or a sibling, the window with its tree or alone, another
// window, a list's header or body, a tab page not shown or the selected list row. The deletion
// sweep and the markup fuzzer share them. It needs the library alone (no test framework).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <vonk-ui.h>

namespace vonktest {

// What the armed call-out deletes: the control that it is about, or its parent, its next or
// previous sibling or its grandparent, each with everything below; the window with its tree,
// or alone; the other window of the process with its tree; the header or the body of "list";
// a page of "tabs" that is not the current one; the row that "list" has selected.
enum class Target {
    Control,
    Parent,
    WindowAndTree,
    Window,
    NextSibling,
    PreviousSibling,
    Grandparent,
    OtherWindow,
    ListHeader,
    ListBody,
    HiddenPage,
    SelectedRow,
};
constexpr Target kTargets[] = {Target::Control,     Target::Parent,          Target::WindowAndTree,
                               Target::Window,      Target::NextSibling,     Target::PreviousSibling,
                               Target::Grandparent, Target::OtherWindow,     Target::ListHeader,
                               Target::ListBody,    Target::HiddenPage,      Target::SelectedRow};
// "control", "parent", "windowtree", "window", "next", "previous", "grandparent",
// "otherwindow", "header", "body", "hiddenpage", "selectedrow".
const char* TargetName(Target target);

// One run: which call-out deletes what, and what the run's call-outs did.
struct HookedRun {
    // The call-out, counted from 1, that deletes target; 0 for none.
    int deleteAt = 0;
    Target target = Target::Control;
    // When set, receives one line per call-out: "step: what about".
    std::vector<std::string>* listing = nullptr;
    // When set, the lines that the call-outs up to deleteAt must match.
    const std::vector<std::string>* expected = nullptr;
    // The step of the script running now, which each line names.
    std::string step;
    // When set, receives the call-out sites of the library (src/ui/src/CallOut.h) that the
    // library was calling out from at each call-out, as "file:line".
    std::set<std::string>* sitesReached = nullptr;
    // When set, receives for each call-out the targets that it would delete, a bit for each
    // (1 << the target's place in kTargets); the others it would pass over.
    std::vector<uint32_t>* deletable = nullptr;

    int callOuts = 0;
    // What the deleting call-out did: "deleted" or "skipped: <why>"; empty until it came.
    std::string outcome;
    // The first line that differed from expected, and the line expected there.
    std::string divergence;
};

// The run that call-outs count for until EndRun; outside a run they do nothing.
void BeginRun(HookedRun& run);
// Disarms the hooks, then deletes every tree left to the application that is still there.
void EndRun();

// Deletes every Probe, ProbeItem and ProbeLayout of the run that is still there, and every
// child that a child layout held when it was hooked and that is still there, once the
// application deleted its trees: it made the probes, and a child layout that cannot build its
// file leaves the children that markup gave it to the application, in no tree.
void DeleteRemainingProbes();

// The application's window, which the window targets delete; null once it is gone.
void SetRunWindow(CUIWindow* window);
CUIWindow* RunWindow();
// Another window of the application, with a tree of its own; null once it is gone.
void SetOtherWindow(CUIWindow* window);
CUIWindow* OtherWindow();

// The next call-out of the kind what (its first word, "SetOwnWindow") runs action, once,
// after it is counted: the script's own deletions in the middle of what the library does.
void WhenNextCallOut(const char* what, std::function<void()> action);

// Whether control is one that the hooks know and that is still there: every hooked control
// is known until it is deleted.
bool IsLive(const CUIControl* control);
// The hooked controls still there, and every control below them, which the hooks know from
// then on (a tree built while its window went was not hooked).
std::vector<CUIControl*> LiveControls();
// The names that hooked controls had when they were hooked.
const std::set<std::wstring>& NamesSeen();
// The probes made since the run began that are still there, in the order they were made.
std::vector<CUIControl*> ProbesMade();
// The last of those of the class Probe, or null.
template <typename Probe>
Probe* LastMade()
{
    const std::vector<CUIControl*> made = ProbesMade();
    for (auto probe = made.rbegin(); probe != made.rend(); ++probe) {
        if (auto* found = dynamic_cast<Probe*>(*probe))
            return found;
    }
    return nullptr;
}
// A tree that nothing holds any more (a deleted window's root, a tree built for a window
// that went meanwhile): EndRun deletes it unless it went before.
void LeaveToApplication(CUIControl* tree);

// Counts one call-out about control (null: about none); the armed one deletes its target.
void CallOut(const char* what, CUIControl* about);

// Hooks every event source of top and of everything below it (children, a container's
// bars, a list's header and body) and gives each list the text callback. Hooking a control
// again adds nothing.
void HookTree(CUIControl* top);

// The sort comparator: a call-out about the first item, then the names in reverse order.
int CompareItems(void* first, void* second, void* data);

// Tells the hooks that the application is deleting control (the script deletes it alone): a
// call-out meanwhile deletes no tree that holds it.
void NoteDeleting(CUIControl* control);

// The application's control class, which the window's builder callback makes for "Probe":
// each operation that the library calls on a child is a call-out, then the base's, skipped
// when the call-out deleted the control or what the call was to hand it.
class Probe : public CUIControl {
public:
    Probe();
    void SetPos(const CUIRect& rc, bool needInvalidate = true) override;
    tagSIZE EstimateSize(tagSIZE available) override;
    void DoPaint(CUIRender* render, const CUIRect& paint) override;
    void Event(TEventUI& event) override;
    void DoEvent(TEventUI& event) override;
    void SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init = true) override;
    void Init() override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void VisibleChanged(bool visible) override;
    bool Activate() override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;
    void PaintStatusImage(CUIRender* render) override;

private:
    // The call-out; true while this control is still there.
    bool Survives(const char* what);
};

// The application's list item, made for "ProbeItem": its selection and expansion are
// call-outs, then the base's. It expands (the base's answer is ignored).
class ProbeItem : public CListLabelElementUI {
public:
    ProbeItem();
    bool Select(bool select = true) override;
    bool Expand(bool expand = true) override;
};

// The application's container, made for "ProbeLayout": taking its window and initialising
// are call-outs, then the base's, which pass the window on to the children.
class ProbeLayout : public CUIVerticalLayout {
public:
    ProbeLayout();
    void SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init = true) override;
    void Init() override;
    void PaintStatusImage(CUIRender* render) override;
};

// The application's option, made for "ProbeOption": its selection is a call-out, then the base's.
class ProbeOption : public CUIOption {
public:
    ProbeOption();
    void Selected(bool selected, bool notify) override;
};

// The application's window: its own notifier beside a second one, its timers, InitWindow
// and the builder callback are call-outs. The callback makes "Probe" and "StyledProbe" (a
// Probe that the window's default list styles), "ProbeItem", "ProbeLayout" and "ProbeOption". It builds its markup itself, so that the tree is
// hooked before it is attached, and hooks the tree again in InitWindow (after a reload too),
// where it also registers message filters.
class HookedWindow : public CWindowImpBase {
public:
    // An empty skin builds nothing when the window is created.
    explicit HookedWindow(const wchar_t* skin);

    CUIString GetSkinFile() override;
    int OnCreate(CRenderBase* render) override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnTimer(unsigned long control, unsigned long id) override;
    CUIControl* CreateControl(const CUIString& name) override;

    // Builds the markup file with this window as the callback, hooks the tree, attaches and
    // initialises it; false when a call-out deleted the window meanwhile.
    bool Build(const CUIString& file);

private:
    CUIString m_skin;
};

}  // namespace vonktest
