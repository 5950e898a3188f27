// The deletion sweep: a window whose markup holds every control class runs a script of what
// a user does to it, with every call-out into the application hooked (deleting_hooks.h).
// A counting run numbers the call-outs 1..N; then, for every K and every target, a fresh
// window runs the script and its K-th call-out deletes the target. Each run must follow the
// counting run up to K, leave nothing that a sanitizer reports, run the rest of the script on
// what is left, and hand back every backend window and timer once the application deleted
// what it owns.
//
// Reproducing one run: VONK_SWEEP_ONLY=K:target (or FROM-TO:target, FROM-:target, K alone
// for every target) limits the sweep to those runs, e.g.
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

#include "deleting_hooks.h"
#include "markup_window.h"
#include "test_support.h"
#include "user_actions.h"

namespace {

using vonktest::HookedRun;
using vonktest::Target;

// Shards per target, which ctest runs in processes of their own.
constexpr int kShards = 6;

// ---- the script ----

// What a user does to the window, step by step. Each step looks its controls up afresh by
// name through the window, which reads as gone once deleted, and passes over what is gone;
// the pointer goes to the backend's newest window, which is none once the window went.
class Script {
public:
    explicit Script(HookedRun& run) : m_run(run) {}

    void Run()
    {
        Step("create");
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
        DropList();
        Reload();
    }

private:
    void Step(const char* name) { m_run.step = name; }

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
        Step("hbutton");
        if (CUIControl* horizontal = bar(L"hscroll", false)) {
            const CUIRect pos = horizontal->GetPos();
            Hold({pos.right - 5, (pos.top + pos.bottom) / 2}, 0, 0, 100);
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
            for (const wchar_t* name : {L"probe2", L"tiles", L"box"}) {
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

// Runs the script once, then deletes what the application owns with the hooks disarmed.
void RunOnce(HookedRun& run)
{
    g_running = &run;
    vonktest::BeginRun(run);
    Script(run).Run();
    vonktest::EndRun();
    if (CUIWindow* window = vonktest::RunWindow()) {
        DeleteControlTree(window->GetRoot());
        delete window;
    }
    g_running = nullptr;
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

// The counting run's call-outs, one line each; the same for every test of the process.
const std::vector<std::string>& CountingRun()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> listed;
        HookedRun run;
        run.listing = &listed;
        RunOnce(run);
        return listed;
    }();
    return lines;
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
    const std::vector<std::string>& lines = CountingRun();
    ExpectNothingOutstanding("the counting run");
    std::cout << "deletion sweep: N = " << lines.size() << " call-outs, " << 4 * lines.size() << " runs\n";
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
                             "hbutton", "wheel", "columndrag", "sort", "expand", "tab", "resize", "timer",
                             "visibility", "add", "droplist", "reload", "afterreload"})
        EXPECT_EQ(steps.count(step), 1u) << step;

    // A second run meets the same call-outs: nothing of the first one changes the next.
    std::vector<std::string> again;
    HookedRun run;
    run.listing = &again;
    RunOnce(run);
    EXPECT_EQ(again, lines);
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
    const std::vector<std::string>& expected = CountingRun();
    const Shard shard = GetParam();
    const Selection selection;
    int runs = 0;
    std::map<std::string, int> skipped;
    for (int k = 1 + shard.index; k <= static_cast<int>(expected.size()); k += kShards) {
        if (!selection.Takes(k, shard.target))
            continue;
        HookedRun run;
        run.deleteAt = k;
        run.target = shard.target;
        run.expected = &expected;
        RunOnce(run);
        ++runs;
        const std::string name = "VONK_SWEEP_ONLY=" + std::to_string(k) + ":" + vonktest::TargetName(shard.target);
        EXPECT_EQ(run.divergence, "") << name;
        EXPECT_NE(run.outcome, "") << name << ": the call-out never came";
        if (run.outcome != "deleted")
            ++skipped[run.outcome];
        ExpectNothingOutstanding(name);
        if (HasFailure())
            break;
    }
    std::cout << "deletion sweep, " << vonktest::TargetName(shard.target) << " shard " << shard.index << ": " << runs
              << " runs";
    for (const auto& [why, count] : skipped)
        std::cout << ", " << count << " " << why;
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Sweep, DeletionSweep, testing::ValuesIn(AllShards()),
                         [](const testing::TestParamInfo<Shard>& info) {
                             return std::string(vonktest::TargetName(info.param.target)) + "_" +
                                    std::to_string(info.param.index);
                         });

}  // namespace
