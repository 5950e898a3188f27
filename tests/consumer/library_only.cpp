// An application of the library alone, as one for a native backend is written: it names
// its backend by path (here the installed headless one, which it never calls itself),
// opens a window from markup and finds its controls.
//
// library-only <resource folder, with a trailing '/'>

#include <cstdio>
#include <string>

#include <vonk-ui.h>

namespace {

class CLibraryWindow : public CWindowImpBase {
public:
    CUIString GetSkinFile() override { return L"consumer.xml"; }
};

int Fail(const char* what)
{
    std::fprintf(stderr, "library-only: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: library-only <resource folder/>");
    const std::string folder = argv[1];
    CResourceMgr::SetResourePath(std::wstring(folder.begin(), folder.end()).c_str());
    if (!CUIPlatfrom::Init("#DLOPEN_CALLER_PATH#/libvonk-headless.so.0"))
        return Fail("the installed backend does not load");
    GlobalManager::Startup();
    CUIApp::Init(argc, argv);

    CLibraryWindow window;
    window.Create(0, 0, 240, 180);
    auto* ok = dynamic_cast<CUIButton*>(window.FindControl(L"ok"));
    const bool built = ok != nullptr && ok->GetText() == L"OK";
    DeleteControlTree(window.GetRoot());
    return built ? 0 : Fail("the markup's button is not in the tree");
}
