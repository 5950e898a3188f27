// Event sources calling their delegates, and the DPI holder's conversions.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "UIDelegate.h"
#include "UIDpi.h"
#include "test_support.h"

// A copied source would delete its delegates twice.
static_assert(!std::is_copy_constructible_v<CEventSource> && !std::is_copy_assignable_v<CEventSource>);

namespace {

// What the callbacks of one test wrote, in order.
std::string g_calls;
// The source that Scripted, AppendsAnother, DestroysTheSource and CallsTheSourceAgain act on; each
// test that uses it sets it first and leaves it null afterwards.
CEventSource* g_source = nullptr;

// Each callback appends its mark to g_calls and answers through the comma operator, so the mark is
// written even when the answer is false.
bool First(void*) { return g_calls += "1", true; }
bool Second(void*) { return g_calls += "2", true; }
bool Refuses(void*) { return g_calls += "x", false; }
// param must point to NUL-terminated text, which is appended as the mark.
bool Records(void* param) { return g_calls += static_cast<const char*>(param), true; }

TEST(EventSource, CallsInOrderAndStopsAtTheFirstFalse)
{
    g_calls.clear();
    CEventSource source;
    // An empty source reads as false, yet calling it answers true, since no callback refused.
    EXPECT_FALSE(static_cast<bool>(source));
    EXPECT_TRUE(source(nullptr));

    source += First;
    source += Refuses;
    source += Second;
    EXPECT_TRUE(static_cast<bool>(source));
    // Refuses answers false, so the walk stops there: Second is not called and the call answers
    // false.
    EXPECT_FALSE(source(nullptr));
    EXPECT_EQ("1x", g_calls);

    // Removing by the plain function finds the entry that was added from that function.
    source -= Refuses;
    g_calls.clear();
    EXPECT_TRUE(source(nullptr));
    EXPECT_EQ("12", g_calls);
}

TEST(EventSource, EqualCallbackIsHeldOnceAndTheCallerKeepsItsOwn)
{
    g_calls.clear();
    CEventSource source;
    {
        // The three additions are equal, so one entry is held and the call below writes "p" once;
        // the entry outlives this local delegate.
        const CDelegateStatic delegate = MakeDelegate(Records);
        source += delegate;
        source += delegate;
        source += Records;
    }
    char text[] = "p";
    EXPECT_TRUE(source(text));
    EXPECT_EQ("p", g_calls);

    // An equal temporary delegate is enough to remove the entry.
    source -= MakeDelegate(Records);
    EXPECT_FALSE(static_cast<bool>(source));
    source -= Records;  // no longer held: nothing happens
    EXPECT_FALSE(static_cast<bool>(source));
}

// What each lettered callback does as it runs, read left to right: "-x" removes x, "+x"
// appends x, "*" clears the source, "^" calls the source again (from the outermost call
// only) and "!" answers false.
std::map<char, std::string> g_script;
// How deep the '^' re-entry is; because only a depth of 0 re-enters, a nested call never nests
// again.
int g_nesting = 0;

// Declared ahead because Scripted needs it before its definition.
CEventSource::FnType Lettered(char letter);

template <char Letter>
bool Scripted(void*)
{
    g_calls += Letter;
    // operator[] gives letters without a script an empty one, so they only record themselves.
    const std::string script = g_script[Letter];
    bool answer = true;
    for (size_t i = 0; i < script.size(); ++i) {
        switch (script[i]) {
        // ++i takes the letter after the sign, so "-c+c" removes c and then appends an equal c.
        case '-': *g_source -= Lettered(script[++i]); break;
        case '+': *g_source += Lettered(script[++i]); break;
        case '*': g_source->Clear(); break;
        case '!': answer = false; break;
        case '^':
            // In "nested call of the same source", a re-enters and the nested walk calls a (no
            // re-entry at depth 1), b (which removes a) and c; the outer walk then goes on with b
            // and c, giving "aabcbc".
            if (g_nesting == 0) {
                ++g_nesting;
                (*g_source)(nullptr);
                --g_nesting;
            }
            break;
        }
    }
    return answer;
}

CEventSource::FnType Lettered(char letter)
{
    // Only the letters 'a' to 'd' index this table.
    static const CEventSource::FnType callbacks[] = {Scripted<'a'>, Scripted<'b'>, Scripted<'c'>, Scripted<'d'>};
    return callbacks[letter - 'a'];
}

// Every callback held when a call begins and not removed before its turn is called once, and
// one appended meanwhile is called in the same call; the entries left keep their order.
TEST(EventSource, CallbacksAddedAndRemovedDuringACall)
{
    // In "re-add an equal one after its turn", b removes a, which has already run, and appends an
    // equal a, which this call then reaches at the end: "abca", leaving "bca".
    const struct {
        const char* name;
        const char* held;
        std::map<char, std::string> script;
        const char* calls;
        bool answer;
        const char* heldAfter;  // called in order once the scripts are gone
    } cases[] = {
        {"remove self", "abc", {{'a', "-a"}}, "abc", true, "bc"},
        {"remove an earlier one", "abc", {{'b', "-a"}}, "abc", true, "bc"},
        {"remove a later one", "abc", {{'a', "-b"}}, "ac", true, "ac"},
        {"remove all", "abc", {{'b', "*"}}, "ab", true, ""},
        {"remove all, then append", "abc", {{'b', "*+d"}}, "abd", true, "d"},
        {"append during the call", "ab", {{'a', "+c"}}, "abc", true, "abc"},
        {"append, then remove it before its turn", "ab", {{'a', "+c"}, {'b', "-c"}}, "ab", true, "ab"},
        {"append, then remove an earlier one", "abc", {{'a', "+d"}, {'b', "-b"}}, "abcd", true, "acd"},
        {"re-add an equal one before its turn", "abc", {{'a', "-c+c"}}, "abc", true, "abc"},
        {"re-add an equal one after its turn", "abc", {{'b', "-a+a"}}, "abca", true, "bca"},
        {"stop at the first false", "abc", {{'b', "!"}}, "ab", false, "abc"},
        {"stop at the first false behind a removal", "abc", {{'a', "-a"}, {'b', "!"}}, "ab", false, "bc"},
        {"nested call of the same source", "abc", {{'a', "^"}, {'b', "-a"}}, "aabcbc", true, "bc"},
        {"nested call that removes its caller's next", "abc", {{'a', "^"}, {'b', "-b"}}, "aabcc", true, "ac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEventSource source;
        // Scripted reads the source through g_source, so it must point at this case's source
        // before the call.
        g_source = &source;
        for (const char* letter = c.held; *letter; ++letter)
            source += Lettered(*letter);
        g_script = c.script;
        g_calls.clear();
        EXPECT_EQ(c.answer, source(nullptr));
        EXPECT_EQ(c.calls, g_calls);

        g_script.clear();
        g_calls.clear();
        // With the scripts cleared, this second call shows the entries that are left, in order.
        EXPECT_TRUE(source(nullptr));
        EXPECT_EQ(c.heldAfter, g_calls);
        // The source reads true exactly when some entry is left.
        EXPECT_EQ(*c.heldAfter != '\0', static_cast<bool>(source));
    }
    g_source = nullptr;
}

// Appends another delegate like itself, a new one each time (the object is only compared).
class AppendsAnother : public CDelegateBase {
public:
    // The serial is carried as the object pointer, so delegates with different serials are not
    // equal.
    explicit AppendsAnother(uintptr_t serial) : CDelegateBase(reinterpret_cast<void*>(serial), nullptr) {}
    // Returns a new heap copy, which the source can hold as its own entry.
    CDelegateBase* Copy() const override { return new AppendsAnother(*this); }
    bool Invoke(void*) override
    {
        g_calls += "a";
        *g_source += AppendsAnother(reinterpret_cast<uintptr_t>(GetObject()) + 1);
        return true;
    }
};

// A callback that appends one more on every call cannot make a call endless.
TEST(EventSource, ACallReachesAtMost64DelegatesMoreThanItBeganWith)
{
    CEventSource source;
    g_source = &source;
    // Each Invoke appends a delegate with the next serial, so every append is a new entry and,
    // without a limit, the walk would never end.
    source += AppendsAnother(1);
    g_calls.clear();
    vonktest::LogCapture log;
    EXPECT_TRUE(source(nullptr));
    const std::vector<std::string> messages = log.Messages();
    // The first delegate plus the 64 appended ones.
    EXPECT_EQ(g_calls.size(), 1u + 64u);
    ASSERT_FALSE(messages.empty());
    const std::string line = "ERROR: delegates added during one call past 64: the rest are not called";
    ASSERT_GE(messages.back().size(), line.size());
    // Only the end of the last message is compared, as whatever stands before the text is not
    // checked.
    EXPECT_EQ(messages.back().substr(messages.back().size() - line.size()), line);
    g_source = nullptr;
}

bool DestroysTheSource(void*)
{
    g_calls += "d";
    // The source is deleted from inside its own walk; the test expects the walk to end here, so
    // First never runs.
    delete g_source;
    g_source = nullptr;
    return true;
}

// Calls the source once more from inside its first call.
bool CallsTheSourceAgain(void*)
{
    g_calls += "c";
    // On the first entry g_calls is "c" (size 1), so the source is called again; the nested entry
    // sees size 2 and answers true without re-entering.
    return g_calls.size() > 1 || (*g_source)(nullptr);
}

// A control deleted by its own handler takes its sources along: the walk ends there.
TEST(EventSource, CallbackMayDestroyTheSource)
{
    g_calls.clear();
    g_source = new CEventSource;
    *g_source += DestroysTheSource;
    *g_source += First;
    EXPECT_TRUE((*g_source)(nullptr));
    EXPECT_EQ("d", g_calls);
    EXPECT_EQ(nullptr, g_source);
}

TEST(EventSource, SourceDestroyedInsideANestedCall)
{
    g_calls.clear();
    g_source = new CEventSource;
    *g_source += CallsTheSourceAgain;
    *g_source += DestroysTheSource;
    *g_source += First;
    // The outer walk calls the nested walk, which destroys the source; both end.
    EXPECT_TRUE((*g_source)(nullptr));
    EXPECT_EQ("ccd", g_calls);
    EXPECT_EQ(nullptr, g_source);
}

TEST(EventSource, ClearDeletesEveryEntry)
{
    CEventSource source;
    source += First;
    source += Second;
    // After Clear the source can take new entries.
    source.Clear();
    EXPECT_FALSE(static_cast<bool>(source));
    source += First;
    EXPECT_TRUE(static_cast<bool>(source));
}

TEST(Delegate, EqualityAndAccessors)
{
    CDelegateStatic first(First);
    const CDelegateStatic again = MakeDelegate(First);
    EXPECT_TRUE(first.Equals(again));
    EXPECT_FALSE(first.Equals(MakeDelegate(Second)));
    EXPECT_EQ(nullptr, first.GetObject());
    // A static delegate has no object, and its function is the one it was made from.
    EXPECT_EQ(reinterpret_cast<void*>(&First), first.GetFn());

    // The copy is the caller's to delete.
    CDelegateBase* copy = first.Copy();
    EXPECT_TRUE(copy->Equals(first));
    g_calls.clear();
    EXPECT_TRUE((*copy)(nullptr));
    EXPECT_EQ("1", g_calls);
    delete copy;
}

TEST(UIDpi, FactorIsRefusedAtOrBelowOneTenth)
{
    CUIDpi dpi;
    EXPECT_EQ(1.0, dpi.GetDPI());
    // Factors above 0.1 are accepted; 0.1, negatives, NaN and infinity are refused and leave the
    // old factor in place.
    EXPECT_TRUE(dpi.SetDpi(0.11));
    EXPECT_EQ(0.11, dpi.GetDPI());
    EXPECT_FALSE(dpi.SetDpi(0.1));
    EXPECT_FALSE(dpi.SetDpi(-2));
    EXPECT_FALSE(dpi.SetDpi(NAN));
    EXPECT_FALSE(dpi.SetDpi(INFINITY));
    EXPECT_EQ(0.11, dpi.GetDPI());
}

TEST(UIDpi, IntegerConversions)
{
    // The expected values follow adding one half to value × factor (value ÷ factor for ScaleBack),
    // dropping the fraction toward zero and clamping to int: 1.5 × 3 + 0.5 = 5, 1.0 × −2 + 0.5 =
    // −1.5 → −1, INT_MAX ÷ 2 + 0.5 → 1073741824.
    const struct {
        double factor;
        int value;
        int scaled;
        int scaledBack;
    } cases[] = {
        {1.5, 1, 2, 1},
        {1.5, 3, 5, 2},
        {1.0, 0, 0, 0},
        {1.0, 7, 7, 7},
        {1.0, -1, 0, 0},
        {1.0, -2, -1, -1},
        {1.2, -1, 0, 0},
        {2.0, INT_MAX, INT_MAX, 1073741824},
        {2.0, INT_MIN, INT_MIN, -1073741823},
        {0.5, INT_MAX, 1073741824, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " " << c.value);
        CUIDpi dpi;
        dpi.SetDpi(c.factor);
        EXPECT_EQ(c.scaled, dpi.Scale(c.value));
        EXPECT_EQ(c.scaledBack, dpi.ScaleBack(c.value));
    }
}

TEST(UIDpi, RectangleEdgesFollowTheScaledWidthAndHeight)
{
    CUIDpi dpi;
    dpi.SetDpi(1.5);
    // left 1 scales to 2 and width 1 scales to 2 (1.5 + 0.5), so right is 2 + 2 = 4, not 2 scaled
    // on its own.
    const tagRECT scaled = dpi.Scale(tagRECT{1, 1, 2, 2});
    EXPECT_EQ((std::vector<int64_t>{2, 2, 4, 4}),
              (std::vector<int64_t>{scaled.left, scaled.top, scaled.right, scaled.bottom}));

    tagRECT rc{3, 3, 6, 9};
    // left 3 ÷ 1.5 = 2 and width 3 → 2 give right 4; height 6 → 4 gives bottom 2 + 4 = 6.
    dpi.ScaleBack(&rc);
    EXPECT_EQ((std::vector<int64_t>{2, 2, 4, 6}), (std::vector<int64_t>{rc.left, rc.top, rc.right, rc.bottom}));

    tagRECT inPlace{10, 20, 30, 40};
    // Width 20 → 30 from left 15 gives right 45; height 20 → 30 from top 30 gives bottom 60.
    dpi.Scale(&inPlace);
    EXPECT_EQ((std::vector<int64_t>{15, 30, 45, 60}),
              (std::vector<int64_t>{inPlace.left, inPlace.top, inPlace.right, inPlace.bottom}));
}

TEST(UIDpi, CoordinatesBeyondThirtyTwoBitsAreClamped)
{
    CUIDpi dpi;
    dpi.SetDpi(2.0);
    // The scaled left clamps to INT_MIN; bottom is top 0 plus height 10 doubled, 20.
    tagRECT rc{INT64_MIN, 0, INT64_MAX, 10};
    dpi.Scale(&rc);
    EXPECT_EQ(INT_MIN, rc.left);
    EXPECT_EQ(-1, rc.right);  // INT_MIN plus the clamped width INT_MAX
    EXPECT_EQ(20, rc.bottom);

    // x clamps to INT_MAX; y is −3 × 2 + 0.5 = −5.5 → −5.
    const tagPOINT pt = dpi.Scale(tagPOINT{INT64_MAX, -3});
    EXPECT_EQ(INT_MAX, pt.x);
    EXPECT_EQ(-5, pt.y);
    tagSIZE size{5, INT64_MIN};
    dpi.Scale(&size);
    EXPECT_EQ(10, size.cx);
    EXPECT_EQ(INT_MIN, size.cy);
}

TEST(UIDpi, PointsAndSizesConvertEachComponent)
{
    CUIDpi dpi;
    dpi.SetDpi(1.5);
    tagPOINT pt{2, 3};
    // x 2 × 1.5 = 3, and y 3 × 1.5 + 0.5 = 5; in the size below, 4 → 6 and 1 → 1.5 + 0.5 = 2.
    dpi.Scale(&pt);
    EXPECT_EQ(3, pt.x);
    EXPECT_EQ(5, pt.y);
    const tagSIZE size = dpi.Scale(tagSIZE{4, 1});
    EXPECT_EQ(6, size.cx);
    EXPECT_EQ(2, size.cy);
}

}  // namespace
