// Fuzzes the markup builder: each input is a markup file, built into a window, laid out,
// painted, pointed at, clicked, scrolled and ticked, then dropped. The file may include
// itself or the other files of its folder.
//
// Every call-out into the application is hooked (deleting_hooks.h), and the input's first
// two bytes choose one of them to delete something, so that fuzzing looks past what the
// deletion sweep's script reaches: the low two bits pick the target (the control the call-out
// is about, its parent, the window with its tree, the window alone), the other fourteen the
// call-out, counted from 1; 0 deletes nothing. The markup follows.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <headless.h>
#include <vonk-ui.h>

#include "deleting_hooks.h"
#include "window_tree.h"

namespace fs = std::filesystem;

namespace {

// The backend and a resource folder of its own (with an image and a second markup file to
// refer to), with the journal and pixels off; answers the folder.
const fs::path& Folder()
{
    static const fs::path dir = [] {
        setenv("SPDLOG_LEVEL", "off", 0);  // the log would drown the fuzzer's own output
        CUIPlatfrom::Init("#DLOPEN_CALLER_PATH#/libvonk-headless.so");
        headless::EnableJournal(false);
        headless::EnableRendering(false);
        fs::path made = fs::temp_directory_path() / ("vonk-fuzz-markup-" + std::to_string(getpid()));
        fs::create_directories(made);
        fs::copy_file(VONK_FUZZ_IMAGE, made / "image.png", fs::copy_options::overwrite_existing);
        std::ofstream(made / "other.xml") << "<Window><Container name=\"other\" bkcolor=\"#FF102030\">"
                                             "<Control name=\"leaf\" width=\"10\" height=\"10\"/>"
                                             "</Container></Window>";
        const std::string folder = made.string() + "/";
        CResourceMgr::SetResourePath(CUIString(std::wstring(folder.begin(), folder.end()).c_str()));
        return made;
    }();
    return dir;
}

// The window the inputs are built into: one for the whole run, made again when an input's
// call-out deleted it.
vonktest::HookedWindow& Window()
{
    if (CUIWindow* window = vonktest::RunWindow())
        return static_cast<vonktest::HookedWindow&>(*window);
    auto* window = new vonktest::HookedWindow(L"");
    vonktest::SetRunWindow(window);
    window->Create(0, 0, 320, 240);
    window->Show(true);
    return *window;
}

void Point(int x, int y)
{
    headless::MoveTo(x, y);
    headless::Press(x, y);
    headless::MoveTo(x + 7, y);
    headless::Release(x + 7, y);
    headless::Wheel(x + 7, y, y % 2);
}

// What a user and the backend do to the newest window: frames, pointer input and timer
// ticks; nothing once the window went.
void Use()
{
    headless::PaintFrame();
    headless::PaintFrame();
    for (int at = 0; at < 320; at += 53)
        Point(at, at * 3 / 4);
    headless::AdvanceClock(250);
    headless::PaintFrame();
}

// Drops the tree and everything the markup left in the window, so that inputs stay apart.
void Reset(CUIWindow& window)
{
    vonktest::DeleteTree(window);
    window.RemoveAllTimers();
    window.RemoveAllOptionGroups();
    window.RemoveAllDefaultAttributeList();
    window.GetPaintManager()->Clear();
    window.SetMinSize(CUISize());
    window.SetMaxSize(CUISize());
    window.ReSize({320, 240});
    window.SetCaptionRect(CUIRect());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned choice = data[0] | static_cast<unsigned>(data[1]) << 8;
    {
        std::ofstream file(Folder() / "fuzz.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }
    vonktest::HookedWindow& window = Window();
    vonktest::HookedRun run;
    run.target = vonktest::kTargets[choice & 3];
    run.deleteAt = static_cast<int>(choice >> 2);
    vonktest::BeginRun(run);
    if (window.Build(L"fuzz.xml")) {
        window.NeedUpdate();
        Use();
    }
    vonktest::EndRun();
    if (CUIWindow* left = vonktest::RunWindow())
        Reset(*left);
    vonktest::DeleteRemainingProbes();
    return 0;
}
