// Shared styles, the process-wide style manager and the control plug-ins.

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <cwchar>

#include <utility/logger>

#include "DialogBuilder.h"
#include "FontTables.h"
#include "GlobalManager.h"
#include "NumberRanges.h"
#include "UIControlTree.h"

// Null until Startup. While it is null, the font, class and colour calls below add nothing and
// return null or empty.
StyleManager* GlobalManager::m_pStyleManager = nullptr;
// Set only by a build of global.xml that returned a control, and cleared by ClearResource.
bool GlobalManager::m_bStartUped = false;
std::string GlobalManager::m_pathPlugins;
// Each entry is a distinct CreateControl address taken from a loaded plugin.
std::vector<void*> GlobalManager::m_aPlugins;

namespace {

// Builds "global.xml" from the resource directory into the process-wide style manager and
// answers whether the build returned a control, which nothing else would ever reach.
bool BuildGlobalMarkup()
{
    CUIControl* built = CDialogBuilder().Create(L"global.xml", nullptr, nullptr);
    if (built == nullptr)
        return false;
    // Only the resources the build recorded are kept. The returned tree is deleted at once.
    DeleteControlTree(built);
    return true;
}

bool QualifiesAsPlugin(const char* name)
{
    // "libfoo.so.1" qualifies because ".so" may stand anywhere in the name. "libui.so" itself is
    // left out.
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || std::strcmp(name, "libui.so") == 0)
        return false;
    return std::strstr(name, ".so") != nullptr;
}

}  // namespace

StyleManager::StyleManager() : m_bInitialized(false), m_mapFonts(100) {}

StyleManager::~StyleManager() = default;

void StyleManager::InitResource()
{
    // After a successful build, later calls do nothing until ClearResource. A failed build leaves
    // the flag false, so the next call tries again.
    if (m_bInitialized)
        return;
    m_bInitialized = BuildGlobalMarkup();
}

// Fonts already made stay in m_aOwnedFonts, so pointers handed out earlier still point at live
// fonts.
void StyleManager::ClearResource()
{
    m_strDefaultFont.clear();
    m_mapFonts.RemoveAll();
    m_mapClasses.clear();
    m_mapTextColors.clear();
    m_mapFaceNames.clear();
    m_bInitialized = false;
}

// The size is held within kFontSizeRange. The font is created before it is returned and lives as
// long as the manager.
CUIFont* StyleManager::MakeFont(const CUIString& name, const CUIString& face, int size, BOOL bold, BOOL underline,
                                BOOL italic)
{
    m_aOwnedFonts.push_back(
        std::make_unique<CUIFont>(name, face, Bounded(size, kFontSizeRange), bold, underline, italic));
    CUIFont* font = m_aOwnedFonts.back().get();
    font->Create();
    return font;
}

bool StyleManager::AddFont(const CUIString& name, const CUIString& face, BOOL bDefault, int size, BOOL bold,
                           BOOL underline, BOOL italic)
{
    if (name.IsEmpty())
        assert(0);
    // The first font of a name wins. A later one of the same name is refused and no font is made.
    if (m_mapFonts.Find(name.GetData(), true) != nullptr)
        return false;

    // The face is looked up in m_mapFaceNames, the table that AddConfigFontFaceName fills.
    const CUIString usedFace = MappedFace(m_mapFaceNames, face.GetData(), face);
    m_mapFonts.Insert(name.GetData(), MakeFont(name, usedFace, size, bold, underline, italic));
    // The default becomes the latest font added with bDefault set.
    if (bDefault)
        m_strDefaultFont = name.GetData();
    return true;
}

// The default flag is not used for groups. Each face in faces gets its own font under the group's
// name.
bool StyleManager::AddFonts(const CUIString& name, const CUIString& faces, BOOL, int size, BOOL bold,
                            BOOL underline, BOOL italic)
{
    return AddFontGroup(m_mapFontGroups, m_mapFaceNames, name, faces, [&](const CUIString& face) {
        return MakeFont(name, face, size, bold, underline, italic);
    });
}

CUIFont* StyleManager::GetFont(const CUIString& name)
{
    return static_cast<CUIFont*>(m_mapFonts.Find(name.GetData(), true));
}

std::vector<CUIFont*> StyleManager::GetFonts(const CUIString& name) const
{
    return ValueOf(m_mapFontGroups, name.GetData());
}

void StyleManager::AddClass(const std::wstring& strClassName, const std::wstring& strControlAttrList)
{
    assert(!strClassName.empty());
    assert(!strControlAttrList.empty());
    // A later class of the same name replaces the earlier list.
    m_mapClasses[strClassName] = strControlAttrList;
}

std::wstring StyleManager::GetClassAttributes(const std::wstring& name) const
{
    return ValueOf(m_mapClasses, name);
}

void StyleManager::AddTextColor(const std::wstring& name, const std::wstring& value)
{
    // The first character is skipped and the rest is read as hexadecimal: "#FF0000" gives
    // 0xFF0000. A one-character value gives 0.
    m_mapTextColors[name] = value.empty() ? 0 : std::wcstoul(value.c_str() + 1, nullptr, 16);
}

unsigned long StyleManager::GetTextColor(const std::wstring& name) const
{
    return ValueOf(m_mapTextColors, name);
}

void StyleManager::AddConfigFontFaceName(const std::wstring& face, const std::wstring& use)
{
    m_mapFaceNames[face] = use;
}

std::map<std::wstring, std::wstring>& StyleManager::GetConfigFontFaceName() { return m_mapFaceNames; }

void GlobalManager::Startup()
{
    // The manager is made once. The global markup is built again on each Startup until a build
    // succeeds.
    if (m_pStyleManager == nullptr)
        m_pStyleManager = new StyleManager;
    if (!m_bStartUped)
        LoadGlobalResource();
}

void GlobalManager::LoadGlobalResource() { m_bStartUped = BuildGlobalMarkup(); }

void GlobalManager::ClearResource()
{
    if (m_pStyleManager)
        m_pStyleManager->ClearResource();
    // The next Startup builds global.xml again.
    m_bStartUped = false;
}

bool GlobalManager::SetPluginsDir(const char* dir)
{
    if (dir == nullptr)
        return false;
    // The directory is kept even when no plugin loads from it.
    m_pathPlugins = dir;
    return LoadAllPlugins();
}

std::string& GlobalManager::GetPluginsDir() { return m_pathPlugins; }

bool GlobalManager::LoadAllPlugins()
{
    if (m_pathPlugins.empty())
        return false;
    struct stat status;
    // lstat does not follow links, so a symbolic link, even one to a directory, is refused.
    if (lstat(m_pathPlugins.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    DIR* directory = opendir(m_pathPlugins.c_str());
    if (directory == nullptr)
        return false;

    bool loadedAny = false;
    while (const dirent* entry = readdir(directory)) {
        if (!QualifiesAsPlugin(entry->d_name))
            continue;
        // One plugin failing does not stop the rest. The result is true when at least one plugin
        // loaded.
        if (!LoadPlugin((m_pathPlugins + "/" + entry->d_name).c_str()))
            continue;
        loadedAny = true;
        UI_TRACE("load plugin = %s ", entry->d_name);
    }
    closedir(directory);
    return loadedAny;
}

bool GlobalManager::LoadPlugin(const char* path)
{
    if (path == nullptr)
        return false;
    // The loader would wait for ever on a FIFO and read a device without end.
    struct stat status;
    // Only a path that stat can read and that is not a regular file is refused. A path that stat
    // cannot read still goes to dlopen.
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
        UI_ERROR("plugin %s is not a regular file, not opened ", path);
        return false;
    }
    // On success the handle stays open, so the CreateControl address stays usable.
    void* handle = dlopen(path, RTLD_LAZY);
    if (handle == nullptr) {
        UI_ERROR("plugin %s cannot be loaded, skipped; the loader says: %s ", path, dlerror());
        return false;
    }
    void* createControl = dlsym(handle, "CreateControl");
    if (createControl == nullptr) {
        UI_ERROR("plugin %s has no CreateControl, closed again ", path);
        dlclose(handle);
        return false;
    }
    // Opening a library again gives the same address, which is kept once. The call still answers
    // true.
    if (std::find(m_aPlugins.begin(), m_aPlugins.end(), createControl) == m_aPlugins.end())
        m_aPlugins.push_back(createControl);
    return true;
}

std::vector<void*>& GlobalManager::GetPlugins() { return m_aPlugins; }

CUIFont* GlobalManager::GetFont(const CUIString& name)
{
    return m_pStyleManager ? m_pStyleManager->GetFont(name) : nullptr;
}

std::vector<CUIFont*> GlobalManager::GetFonts(const CUIString& name)
{
    return m_pStyleManager ? m_pStyleManager->GetFonts(name) : std::vector<CUIFont*>();
}

bool GlobalManager::AddFont(const CUIString& name, const CUIString& face, BOOL bDefault, int size, BOOL bold,
                            BOOL underline, BOOL italic)
{
    // False without a process-wide manager, as for a refused font.
    return m_pStyleManager && m_pStyleManager->AddFont(name, face, bDefault, size, bold, underline, italic);
}

bool GlobalManager::AddFonts(const CUIString& name, const CUIString& faces, BOOL bDefault, int size, BOOL bold,
                             BOOL underline, BOOL italic)
{
    return m_pStyleManager && m_pStyleManager->AddFonts(name, faces, bDefault, size, bold, underline, italic);
}

void GlobalManager::AddClass(const std::wstring& strClassName, const std::wstring& strControlAttrList)
{
    if (m_pStyleManager)
        m_pStyleManager->AddClass(strClassName, strControlAttrList);
}

std::wstring GlobalManager::GetClassAttributes(const std::wstring& name)
{
    return m_pStyleManager ? m_pStyleManager->GetClassAttributes(name) : std::wstring();
}

void GlobalManager::AddTextColor(const std::wstring& name, const std::wstring& value)
{
    if (m_pStyleManager)
        m_pStyleManager->AddTextColor(name, value);
}
