// The resource directory with its string table, and one window's images, fonts,
// font groups and classes on the headless backend.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Each char is widened on its own, one byte to one wchar_t, so the paths built here are expected
// to be plain ASCII.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
// With the default empty sub the result ends in '/', so a folder name such as L"values" can be
// appended directly, as the string-table tests do.
std::wstring ResourceDir(const std::string& sub = "") { return Wide(vonktest::DataDir() + "/resources/" + sub); }

// Only the named locale variables are set (this machine has C, C.UTF-8 and POSIX).
void UseLocale(std::initializer_list<std::pair<const char*, const char*>> variables)
{
    // All six are cleared first, so a value from the shell or from an earlier test can't outrank
    // the ones this test sets; LC_ALL overrides every category it is given for.
    for (const char* name : {"LC_ALL", "LANG", "LANGUAGE", "LC_CTYPE", "LC_MESSAGES", "LC_TIME"})
        unsetenv(name);
    for (const auto& variable : variables)
        setenv(variable.first, variable.second, 1);
}

// The text is copied into a std::wstring, so expectations compare contents rather than a pointer
// into the returned object.
std::wstring Text(const wchar_t* name) { return CResourceMgr::GetText(name).GetData(); }

TEST(ResourcePathTest, EndsInASeparatorAndIgnoresAnEmptyPath)
{
    // Each given path is stored with a separator added unless it already ends in '/' or '\\'; the
    // trailing backslash case shows a Windows-style path is kept as is.
    const struct {
        const wchar_t* given;
        const wchar_t* stored;
    } cases[] = {
        {L"/res", L"/res/"},
        {L"/res/", L"/res/"},
        {L"C:\\res\\", L"C:\\res\\"},
        {L"relative", L"relative/"},
    };
    for (const auto& c : cases) {
        CResourceMgr::SetResourePath(c.given);
        EXPECT_STREQ(CResourceMgr::GetResourePath().GetData(), c.stored);
        // Setting an empty path after each case checks that the value from that case survives.
        CResourceMgr::SetResourePath(L"");
        EXPECT_STREQ(CResourceMgr::GetResourePath().GetData(), c.stored) << "an empty path changes nothing";
    }
}

TEST(StringTableTest, TheLocalesFolderWinsOverValues)
{
    UseLocale({{"LC_ALL", "C.UTF-8"}});
    CResourceMgr::SetResourePath(ResourceDir().c_str());
    // The query form of setlocale reports the process locale, so this shows SetResourePath applied
    // the environment's LC_ALL to the process.
    EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C.UTF-8") << "the process takes the environment's locale";
    // The language is the locale name up to the '.', so "C.UTF-8" gives "C".
    EXPECT_EQ(CResourceMgr::GetLanguageName(), "C");
    EXPECT_EQ(Text(L"greeting"), L"Hello from values-C");
    // Given the values folder, the path resolves to the sibling folder suffixed with the language,
    // because values-C exists under this directory.
    EXPECT_EQ(CResourceMgr::GetStringsPath(ResourceDir() + L"values"), ResourceDir() + L"values-C/strings.xml");
}

TEST(StringTableTest, ValuesServesWhenTheLocaleHasNoFolder)
{
    UseLocale({{"LC_ALL", "C"}});
    CResourceMgr::SetResourePath(ResourceDir("fallback").c_str());
    EXPECT_EQ(Text(L"greeting"), L"Hello from fallback");
    // A folder that does not exist still yields values/strings.xml inside it; no language folder
    // is substituted.
    EXPECT_EQ(CResourceMgr::GetStringsPath(L"/nowhere/values"), L"/nowhere/values/strings.xml");
}

TEST(StringTableTest, MixedLocaleCategoriesStillNameTheLanguage)
{
    // LANG and LC_TIME differ here, so the categories disagree; the language is still expected to
    // be "C".
    UseLocale({{"LANG", "C.UTF-8"}, {"LC_TIME", "C"}});
    EXPECT_EQ(CResourceMgr::GetLanguageName(), "C");
    CResourceMgr::SetResourePath(ResourceDir().c_str());
    EXPECT_EQ(Text(L"greeting"), L"Hello from values-C");
}

TEST(StringTableTest, ItemsFollowTheirDocumentOrder)
{
    UseLocale({{"LC_ALL", "C"}});
    CResourceMgr::SetResourePath(ResourceDir().c_str());
    // Two items share this name, and the later one in the document is the one kept.
    EXPECT_EQ(Text(L"twice"), L"second");
    // An item with no name attribute is stored under the empty key.
    EXPECT_EQ(Text(L""), L"no name");
    EXPECT_EQ(Text(L"bare"), L"");
    EXPECT_EQ(Text(L"extra"), L"kept");
    // The table has a non-Item element named "note", and it contributes nothing.
    EXPECT_EQ(Text(L"note"), L"") << "only Item elements are entries";
    // The non-ASCII characters are expected as the wide characters U+00FC and U+00DF.
    EXPECT_EQ(Text(L"wide"), L"Gr\u00fc\u00dfe");
    EXPECT_EQ(Text(L"absent"), L"");
}

TEST(StringTableTest, AnUnreadableTableLeavesNoTextsAndLogs)
{
    UseLocale({{"LC_ALL", "C"}});
    // A table that does not parse gets the parser's reason and place; a table that is not
    // there is no mistake, and gets one routine line.
    const struct {
        std::string sub;
        Lines lines;  // "{path}" stands for the table's path
    } cases[] = {
        {"broken", {"load xml file error  {path} ", "{path}:4:1: Error parsing start element tag "}},
        {"missing", {"no string table: {path} does not exist "}},
    };
    for (const auto& [sub, lines] : cases) {
        CResourceMgr::SetResourePath(ResourceDir().c_str());
        ASSERT_EQ(Text(L"greeting"), L"Hello from values-C");
        // Capture begins after the valid load, so only the failing directory's messages are
        // compared.
        vonktest::LogCapture log;
        CResourceMgr::SetResourePath(ResourceDir(sub).c_str());
        // The stored path gets its trailing separator even when no table loads.
        EXPECT_STREQ(CResourceMgr::GetResourePath().GetData(), (ResourceDir(sub) + L"/").c_str());
        EXPECT_EQ(Text(L"greeting"), L"") << sub << ": the previous directory's table is gone";
        const std::string path = vonktest::DataDir() + "/resources/" + sub + "/values/strings.xml";
        Lines expected;
        for (std::string line : lines) {
            // Every "{path}" is replaced, searching again from the start each time.
            for (size_t at = line.find("{path}"); at != std::string::npos; at = line.find("{path}"))
                line.replace(at, 6, path);
            expected.push_back(line);
        }
        Lines messages;
        // Each message keeps only the text after the first "] ", dropping the log header so lines
        // compare regardless of that header.
        for (const std::string& message : log.Messages())
            messages.push_back(message.substr(message.find("] ") + 2));
        EXPECT_EQ(messages, expected) << sub;
    }
}

TEST(StringTableTest, ATableUnderAnotherRootIsEmpty)
{
    UseLocale({{"LC_ALL", "C"}});
    CResourceMgr::SetResourePath(ResourceDir().c_str());
    // The second directory has no table of its own under its root, and the first directory's
    // entries are expected to be gone.
    CResourceMgr::SetResourePath(ResourceDir("otherroot").c_str());
    EXPECT_EQ(Text(L"greeting"), L"");
}

TEST(StringTableTest, ADirectoryThatIsNoTextKeepsTheTable)
{
    UseLocale({{"LC_ALL", "C"}});
    CResourceMgr::SetResourePath(ResourceDir().c_str());
    UseLocale({{"LC_ALL", "C.UTF-8"}});
    // 0xD800 is a lone high surrogate, which no UTF-8 string can encode, so the directory cannot
    // be turned into a byte path.
    const std::wstring bad = ResourceDir() + static_cast<wchar_t>(0xD800);
    EXPECT_EQ(CResourceMgr::GetStringsPath(bad + L"values"), L"");
    CResourceMgr::SetResourePath(bad.c_str());
    EXPECT_EQ(Text(L"greeting"), L"Hello from values-C");
    EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C.UTF-8");
}

class ResourceMgrTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The headless backend is started before the resource path is set, and the journal is then
        // cleared so each test sees only its own backend calls.
        vonktest::StartHeadless();
        CResourceMgr::SetResourePath(ResourceDir().c_str());
        headless::ClearJournal();
    }
    // A fresh manager per test, held by unique_ptr so tests can reset() it to check what its
    // destruction returns to the backend.
    std::unique_ptr<CResourceMgr> resources = std::make_unique<CResourceMgr>();
};

TEST_F(ResourceMgrTest, ImagesLoadFromTheResourceDirectoryOnce)
{
    ASSERT_TRUE(resources->AddImage(L"images/red-3x2.png"));
    EXPECT_EQ(headless::JournalOf("Image.Load"),
              (Lines{"Image.Load(" + vonktest::DataDir() + "/resources/images/red-3x2.png)"}));
    CUIImage* image = resources->GetImage(L"images/red-3x2.png", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetHeight(), 2);

    EXPECT_FALSE(resources->AddImage(L"images/red-3x2.png")) << "the name is taken";
    // The second argument asks for a load when the name is missing; here the stored image is
    // returned and no second object is made.
    EXPECT_EQ(resources->GetImage(L"images/red-3x2.png", true), image);
    EXPECT_EQ(headless::Outstanding("Image"), 1u);
}

TEST_F(ResourceMgrTest, AnImageThatCannotLoadIsNeverStored)
{
    EXPECT_FALSE(resources->AddImage(L"images/absent.png"));
    EXPECT_EQ(resources->GetImage(L"images/absent.png", true), nullptr);
    // One load from AddImage and one from GetImage: a failed image is not remembered, so each
    // request tries the backend again.
    EXPECT_EQ(headless::JournalOf("Image.Load").size(), 2u) << "every load asks the backend again";
    EXPECT_EQ(headless::Outstanding("Image"), 0u);

    headless::ClearJournal();
    // With false no load is attempted, so a missing name gives nullptr and the journal stays
    // empty.
    EXPECT_EQ(resources->GetImage(L"images/red-3x2.png", false), nullptr);
    EXPECT_TRUE(headless::Journal().empty());
}

// What is there but is no file would hang or fail the backend: it is refused unopened, like
// a missing file, logged once, and tried again at the next load.
TEST_F(ResourceMgrTest, AFifoAFolderOrADeviceIsRefusedWithoutBeingOpened)
{
    std::string dir = testing::TempDir() + "images-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, which is why the string's writable buffer is passed.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // The directory is removed when the scope ends, including when an ASSERT returns early.
    struct RemoveWhenDone {
        std::string dir;
        ~RemoveWhenDone() { std::filesystem::remove_all(dir); }
    } scratch{dir};
    dir += "/";
    ASSERT_EQ(mkfifo((dir + "fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "folder.png").c_str(), 0700), 0);
    // The link leads to /dev/null, so the path names a character device rather than a regular
    // file.
    ASSERT_EQ(symlink("/dev/null", (dir + "device.png").c_str()), 0);
    CResourceMgr::SetResourePath(Wide(dir).c_str());

    vonktest::LogCapture log;
    for (int paint = 0; paint < 2; ++paint) {
        for (const wchar_t* name : {L"fifo.png", L"folder.png", L"device.png"})
            EXPECT_EQ(resources->GetImage(name, true), nullptr);
    }
    // No refusal reaches the backend's loader.
    EXPECT_TRUE(headless::JournalOf("Image.Load").empty());
    EXPECT_EQ(headless::Outstanding("Image"), 0u);
    Lines refusals;
    for (const std::string& message : log.Messages()) {
        if (message.find("cannot be loaded") != std::string::npos)
            refusals.push_back(message.substr(message.find("] ") + 2));
    }
    Lines expected;
    for (const std::string name : {"fifo.png", "folder.png", "device.png"})
        expected.push_back("ERROR: image \"" + name + "\" cannot be loaded from " + dir + name +
                           ", nothing is drawn for it ");
    EXPECT_EQ(refusals, expected);

    // The image that appears later loads at the next attempt.
    ASSERT_EQ(unlink((dir + "fifo.png").c_str()), 0);
    // The fifo is replaced by a real PNG under the same name, and the next request loads it, so
    // the earlier refusal was not stored.
    std::filesystem::copy_file(vonktest::DataDir() + "/resources/images/red-3x2.png", dir + "fifo.png");
    CUIImage* image = resources->GetImage(L"fifo.png", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
}

TEST_F(ResourceMgrTest, RemovingImagesReturnsThemToTheBackend)
{
    resources->AddImage(L"images/red-3x2.png");
    // Removing a name that was never added reports false.
    EXPECT_FALSE(resources->RemoveImage(L"images/other.png"));
    EXPECT_TRUE(resources->RemoveImage(L"images/red-3x2.png"));
    EXPECT_EQ(resources->GetImage(L"images/red-3x2.png", false), nullptr);
    EXPECT_EQ(headless::Outstanding("Image"), 0u);

    // The image is loaded again through GetImage so that RemoveAllImage has one to release.
    resources->GetImage(L"images/red-3x2.png", true);
    resources->RemoveAllImage();
    EXPECT_EQ(resources->GetImage(L"images/red-3x2.png", false), nullptr);
    EXPECT_EQ(headless::Outstanding("Image"), 0u);
}

TEST_F(ResourceMgrTest, FontsAreScaledFromTheirUnscaledSize)
{
    ASSERT_TRUE(resources->AddFont(L"body", L"Sans", false, 12, false, false, false));
    resources->SetScale(1.5);
    // 12 at scale 1.5 is 18, and the expected height adds 4 to that size on the headless backend.
    EXPECT_EQ(resources->GetFontHeight(L"body"), 18 + 4);

    headless::ClearJournal();
    // The change is 0.00005, under the 0.0001 threshold, so no font is rebuilt and the stored
    // scale stays 1.5.
    resources->SetScale(1.50005);
    EXPECT_TRUE(headless::Journal().empty()) << "a change below 0.0001 rebuilds nothing";
    EXPECT_DOUBLE_EQ(resources->GetScale(), 1.5);

    resources->SetScale(2.0);
    // Each held font is destroyed and made again from its unscaled 12 at scale 2, giving 24.
    EXPECT_EQ(headless::Journal(), (Lines{"Font.Destroy()", "Font.Create(Sans,24,0,0,0)"}));

    // A font added while the scale is 2 has the same base: it does not compound.
    resources->AddFont(L"late", L"Sans", false, 12, false, false, false);
    EXPECT_EQ(resources->GetFont(L"late")->GetOrgSize(), 12);
    resources->SetScale(1.5);
    EXPECT_EQ(resources->GetFontHeight(L"late"), 18 + 4);
    EXPECT_EQ(resources->GetFontHeight(L"body"), 18 + 4);
}

TEST_F(ResourceMgrTest, TheDefaultFontIsMadeOnDemandAndScaled)
{
    CUIFont* font = resources->GetDefault();
    EXPECT_EQ(resources->GetFont(L"__default__"), font);
    // The default is made on first request with an empty face at size 8.
    EXPECT_EQ(headless::JournalOf("Font.Create"), (Lines{"Font.Create(,8,0,0,0)"}));
    EXPECT_EQ(resources->GetDefaultFontHeight(), 10);
    // The empty name resolves to the default font's height.
    EXPECT_EQ(resources->GetFontHeight(L""), 10);

    resources->SetScale(1.5);
    EXPECT_EQ(resources->GetDefaultFontHeight(), 15);

    resources->Clear();
    headless::ClearJournal();
    resources->GetDefault();
    // Clear drops the default, but the scale of 1.5 remains, so the new one is made at 8 × 1.5 =
    // 12.
    EXPECT_EQ(headless::JournalOf("Font.Create"), (Lines{"Font.Create(,12,0,0,0)"}))
        << "made again after Clear, at the current scale";
}

TEST_F(ResourceMgrTest, AFontNamedDefaultBecomesTheDefaultFont)
{
    resources->AddFont(L"__default__", L"Sans", false, 14, false, false, false);
    CUIFont* named = resources->GetFont(L"__default__");
    // A font added under the reserved name is taken as the default, so no second font is created.
    EXPECT_EQ(resources->GetDefault(), named);
    EXPECT_EQ(headless::JournalOf("Font.Create").size(), 1u);
    resources.reset();
    EXPECT_EQ(headless::Outstanding("Font"), 0u);
}

// A size is held within 1..4096 before it is scaled, and a scaled size within int.
TEST_F(ResourceMgrTest, ScaledSizesStayWithinRange)
{
    resources->SetScale(2.0);
    // At scale 2, 2147483647 is held to 4096 before scaling, giving 8192, and -2147483647 is held
    // to 1, giving 2.
    resources->AddFont(L"huge", L"Sans", false, 2147483647, false, false, false);
    resources->AddFont(L"low", L"Sans", false, -2147483647, false, false, false);
    // At 1e300 both scaled sizes exceed int and are held at 2147483647.
    resources->SetScale(1e300);
    EXPECT_EQ(headless::JournalOf("Font.Create"),
              (Lines{"Font.Create(Sans,8192,0,0,0)", "Font.Create(Sans,2,0,0,0)", "Font.Create(Sans,2147483647,0,0,0)",
                     "Font.Create(Sans,2147483647,0,0,0)"}));
}

TEST_F(ResourceMgrTest, FontGroupsFollowTheFaceTableAndTheScale)
{
    resources->SetConfigFontFaceNameMap({{L"A", L"X"}, {L"B", L"old"}});
    // The second call merges into the table: B is replaced by Y while A keeps X.
    resources->SetConfigFontFaceNameMap({{L"B", L"Y"}});
    resources->SetScale(1.5);
    ASSERT_TRUE(resources->AddFonts(L"group", L"A,B,C", false, 10, true, false, false));
    // A and B each get a font under their mapped face at 10 × 1.5 = 15 with the bold flag set, and
    // one more font is made from the whole list as given; C has no entry and gets none of its own.
    EXPECT_EQ(headless::JournalOf("Font.Create"),
              (Lines{"Font.Create(X,15,1,0,0)", "Font.Create(Y,15,1,0,0)", "Font.Create(A,B,C,15,1,0,0)"}));
    EXPECT_EQ(resources->GetFonts(L"group").size(), 3u);
    EXPECT_TRUE(resources->AddFonts(L"group", L"D", false, 10, false, false, false));
    // An empty face list makes nothing and reports false.
    EXPECT_FALSE(resources->AddFonts(L"empty", L"", false, 10, false, false, false));

    headless::ClearJournal();
    resources->SetScale(2.0);
    EXPECT_EQ(headless::JournalOf("Font.Create").size(), 3u);

    resources->Clear();
    EXPECT_EQ(resources->GetFonts(L"group").size(), 3u) << "Clear keeps the groups";
    // The group's three fonts are still held after Clear.
    EXPECT_EQ(headless::Outstanding("Font"), 3u);
}

TEST_F(ResourceMgrTest, AddFontRefusesATakenNameAndGetFontReturnsIt)
{
    resources->AddConfigFontFaceName(L"UI", L"DejaVu Sans");
    // The face is looked up in the table, so this font is created as DejaVu Sans.
    ASSERT_TRUE(resources->AddFont(L"", L"UI", true, 12, false, false, false)) << "the empty name is allowed";
    CUIFont* font = resources->GetFont(L"");
    EXPECT_EQ(resources->GetDefault(), font);
    EXPECT_FALSE(resources->AddFont(L"", L"Serif", false, 20, false, false, false));
    // With a taken name, the existing font is returned and the differing face and size are
    // ignored.
    EXPECT_EQ(resources->GetFont(L"", L"Serif", false, 20, false, false, false), font);

    // GetFont makes a missing font with the face as given.
    CUIFont* made = resources->GetFont(L"made", L"UI", false, 9, false, true, false);
    EXPECT_EQ(resources->GetFont(L"made"), made);
    EXPECT_EQ(headless::JournalOf("Font.Create"),
              (Lines{"Font.Create(DejaVu Sans,12,0,0,0)", "Font.Create(UI,9,0,1,0)"}));
}

TEST_F(ResourceMgrTest, SetDefaultAndReleaseAllFont)
{
    resources->AddFont(L"body", L"Sans", false, 14, false, false, false);
    EXPECT_FALSE(resources->SetDefault(L"absent"));
    ASSERT_TRUE(resources->SetDefault(L"body"));
    EXPECT_EQ(resources->GetDefault(), resources->GetFont(L"body"));

    resources->ReleaseAllFont();
    EXPECT_EQ(resources->GetFont(L"body"), nullptr);
    EXPECT_EQ(headless::Outstanding("Font"), 0u);
    // After ReleaseAllFont the body default is gone, and a new default font at the unscaled size
    // gives a height of 10.
    EXPECT_EQ(resources->GetDefaultFontHeight(), 10) << "a new default font";
}

TEST_F(ResourceMgrTest, FontHeightLooksOutwardsToTheProcessWideFonts)
{
    // The shared font is registered process-wide, outside this manager.
    GlobalManager::Startup();
    GlobalManager::AddFont(L"shared", L"Sans", false, 16, false, false, false);
    resources->AddFont(L"own", L"Sans", false, 8, false, false, false);
    // A name not held by the window is found among the process-wide fonts.
    EXPECT_EQ(resources->GetFontHeight(L"shared"), 20);
    EXPECT_EQ(resources->GetFontHeight(L"own"), 10);
    // A name found nowhere gives 12, not the window default's 10.
    EXPECT_EQ(resources->GetFontHeight(L"nowhere"), 12);
}

TEST_F(ResourceMgrTest, ClearForgetsClassesImagesAndFontsOnly)
{
    resources->AddClass(L"big", L"width=\"100\" ");
    // A second AddClass with the same name replaces the earlier attribute string.
    resources->AddClass(L"big", L"width=\"200\" ");
    EXPECT_EQ(resources->GetClassAttributes(L"big"), L"width=\"200\" ");
    resources->AddImage(L"images/red-3x2.png");
    resources->AddFont(L"body", L"UI", false, 10, false, false, false);
    resources->AddConfigFontFaceName(L"UI", L"Mapped");
    resources->SetScale(2.0);

    resources->Clear();
    resources->ResetDPIAssets();
    EXPECT_EQ(resources->GetClassAttributes(L"big"), L"");
    EXPECT_EQ(resources->GetImage(L"images/red-3x2.png", false), nullptr);
    EXPECT_EQ(resources->GetFont(L"body"), nullptr);
    EXPECT_EQ(headless::Outstanding("Image"), 0u);
    EXPECT_EQ(headless::Outstanding("Font"), 0u);

    headless::ClearJournal();
    resources->AddFont(L"body", L"UI", false, 10, false, false, false);
    // After Clear and ResetDPIAssets the face mapping and scale 2 still apply: UI maps to Mapped
    // at 10 × 2 = 20.
    EXPECT_EQ(headless::JournalOf("Font.Create"), (Lines{"Font.Create(Mapped,20,0,0,0)"}))
        << "the face table and the scale stay";
}

TEST_F(ResourceMgrTest, DeletingTheManagerReturnsEverythingItHolds)
{
    resources->AddImage(L"images/red-3x2.png");
    resources->AddFont(L"body", L"Sans", false, 10, false, false, false);
    resources->AddFonts(L"group", L"A,B", false, 10, false, false, false);
    resources->GetDefault();
    // Destroying the manager returns the image, the font, both group fonts and the default font to
    // the backend.
    resources.reset();
    EXPECT_EQ(headless::Outstanding("Image"), 0u);
    EXPECT_EQ(headless::Outstanding("Font"), 0u);
}

TEST_F(ResourceMgrTest, ResourcesWithoutBackendObjectsAreSafe)
{
    // The faults make the backend hand back null fonts and images, so the manager must hold
    // entries with no backend object behind them.
    headless::SetFaults(headless::kNullFont | headless::kNullImage);
    EXPECT_FALSE(resources->AddImage(L"images/red-3x2.png"));
    ASSERT_TRUE(resources->AddFont(L"body", L"Sans", false, 10, false, false, false));
    ASSERT_TRUE(resources->AddFonts(L"group", L"A", false, 10, false, false, false));
    // A font with no backend object reports height 0.
    EXPECT_EQ(resources->GetFontHeight(L"body"), 0);
    resources->SetScale(3.0);
    resources->Clear();
    resources.reset();
    // The prefix "Font." covers both create and destroy, and none are recorded.
    EXPECT_TRUE(headless::JournalOf("Font.").empty());
}

TEST(ResourceMgrDeathTest, EmptyClassNamesAndListsAreProgrammingErrors)
{
    CResourceMgr resources;
    EXPECT_DEATH(resources.AddClass(L"", L"width=\"1\" "),
                 "CResourceMgr::AddClass.*Assertion `!strClassName.empty\\(\\)' failed");
    EXPECT_DEATH(resources.AddClass(L"big", L""),
                 "CResourceMgr::AddClass.*Assertion `!strControlAttrList.empty\\(\\)' failed");
}

}  // namespace
