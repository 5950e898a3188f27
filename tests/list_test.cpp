// The list and its body: the header and the items that markup gives it, the indexes and
// the one selection through insertions, moves and removals, keys and the wheel, scrolling
// that keeps the header over its columns, sorting, and the item settings of markup.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <headless.h>
#include <vonk-ui.h>

#include "test_support.h"
#include "user_actions.h"
#include "widget_support.h"

namespace {

using vonktest::Lines;
using vonktest::Narrow;
using vonktest::Text;

// Fixture for lists built from markup. OpenList must run first: every helper below reads `list`,
// which stays null until a skin has been opened and its control named "list" found.
class ListTest : public vonktest::MarkupTest {
protected:
    void OpenList(const wchar_t* skin)
    {
        Open(skin);
        list = Find<CListUI>(L"list");
        // An ASSERT inside a void helper returns only from the helper, so a skin without a "list"
        // leaves `list` null and the calling test goes on unless it checks.
        ASSERT_NE(list, nullptr);
        // Lays the list out once more after Open, then takes the notes gathered while opening, so
        // each later notes.Take() sees only what the test itself caused.
        Relayout();
        notes.Take(true);
    }

    // Lays the list out again and paints. Opening needs one: the first pass shows the
    // vertical bar after the items were placed.
    void Relayout()
    {
        list->NeedUpdate();
        PaintAll();
    }

    // The names of the items, in order, one blank after each.
    std::string Names() const
    {
        // Builds one string so a whole order can be compared at once; the blank after each name
        // lets a prefix such as the first 12 characters, "i1 i2 i3 i0 ", cover exactly four names.
        std::string names;
        for (int i = 0; i < list->GetCount(); ++i)
            names += Narrow(list->GetItemAt(i)->GetName()) + " ";
        return names;
    }

    // Whether every item's index is its position.
    bool Numbered() const
    {
        // Stops at the first item whose index differs from its position; an empty list counts as
        // numbered.
        for (int i = 0; i < list->GetCount(); ++i) {
            if (ItemAt(i)->GetIndex() != i)
                return false;
        }
        return true;
    }

    IListItemUI* ItemAt(int i) const
    {
        // Precondition: every body item answers the "ListItem" interface; the static_cast does not
        // check, so a control that answers null here would be dereferenced by the caller.
        return static_cast<IListItemUI*>(list->GetItemAt(i)->GetInterface(L"ListItem"));
    }

    IListItemUI* Named(const wchar_t* name)
    {
        // The named control must exist in the window and be a list item, for the same reason as
        // ItemAt.
        return static_cast<IListItemUI*>(Find<CUIControl>(name)->GetInterface(L"ListItem"));
    }

    void Key(uint32_t key)
    {
        // The key-down goes straight to the list's Event, not through the window's handler, so
        // focus plays no part. Codes used below: 40 Down, 38 Up, 36 Home, 35 End, 34 Page Down, 33
        // Page Up, 13 Return.
        TEventUI event = vonktest::MakeEvent(EVENT_KEYDOWN);
        event.chKey = key;
        list->Event(event);
    }

    std::string Columns() const
    {
        std::string columns;
        // Reads the rectangles the list keeps per column in its list info, as many as nColumns
        // says, not the header controls themselves.
        const tagTListInfoUI* info = list->GetListInfo();
        for (int i = 0; i < info->nColumns; ++i)
            columns += Text(info->rcColumn[i]) + " ";
        return columns;
    }

    std::string HeaderItems() const
    {
        // Positions of the header's own controls; tests compare this with Columns() to show that
        // the header items and the stored column rectangles move together.
        std::string places;
        for (int i = 0; i < list->GetHeader()->GetCount(); ++i)
            places += Text(list->GetHeader()->GetItemAt(i)->GetPos()) + " ";
        return places;
    }

    // Owned by the window's tree once OpenList has set it; tests that build a list by hand use
    // their own local list instead.
    CListUI* list = nullptr;
};

TEST_F(ListTest, AFreshListHoldsAnEmptyHeaderAndABodyAndNothingElse)
{
    // OwnedTree deletes the hand-built list with its tree at the end of the test, since no window
    // owns it.
    const vonktest::OwnedTree<CListUI> owned(new CListUI);
    CListUI& fresh = *owned;
    EXPECT_EQ(Narrow(fresh.GetClass()), "ListUI");
    EXPECT_EQ(fresh.GetInterface(L"List"), &fresh);
    EXPECT_EQ(fresh.GetInterface(L"IList"), static_cast<IListUI*>(&fresh));
    EXPECT_EQ(fresh.GetInterface(L"IListOwner"), static_cast<IListOwnerUI*>(&fresh));
    // The qualified CUIControl::GetCount counts the list's direct children, the header and the
    // body, while the list's own GetCount counts only the body's items, 0 here.
    EXPECT_EQ(fresh.CUIControl::GetCount(), 2);
    EXPECT_EQ(fresh.CUIControl::GetItemAt(0), fresh.GetHeader());
    EXPECT_EQ(fresh.CUIControl::GetItemAt(1), fresh.GetList());
    EXPECT_EQ(fresh.GetHeader()->GetCount(), 0);
    EXPECT_EQ(Narrow(fresh.GetList()->GetClass()), "VerticalLayoutUI");
    EXPECT_EQ(fresh.GetCount(), 0);
    EXPECT_EQ(fresh.GetCurSel(), -1);
    EXPECT_EQ(fresh.GetExpandedItem(), -1);
    EXPECT_EQ(fresh.GetControlFlags(), 1u);

    const tagTListInfoUI& info = *fresh.GetListInfo();
    EXPECT_EQ(info.nColumns, 0);
    EXPECT_EQ(info.uTextStyle, TEXTSTYLE_VCENTER);
    EXPECT_EQ(info.dwTextColor, 0xFF000000u);
    EXPECT_EQ(info.dwSelectedBkColor, 0xFFC1E3FFu);
    EXPECT_EQ(info.dwHotBkColor, 0xFFE9F5FFu);
    EXPECT_EQ(info.dwDisabledTextColor, 0xFFCCCCCCu);
    EXPECT_EQ(info.dwDisabledBkColor, 0xFFFFFFFFu);
    EXPECT_EQ(info.dwLineColor, 0u);

    // The builder maps each markup class name to the control class of the same name with "UI"
    // appended, for example "ListHeader" to "ListHeaderUI".
    for (const wchar_t* name : {L"List", L"ListHeader", L"ListHeaderItem", L"ListLabelElement", L"ListTextElement",
                                L"ListContainerElement"}) {
        const vonktest::OwnedTree<CUIControl> made(CDialogBuilder::CreateControlByClass(name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClass(), CUIString(name) + L"UI");
    }
}

TEST_F(ListTest, MarkupGivesTheHeaderItsColumnsAndTheItemsTheirList)
{
    OpenList(L"lists.xml");
    CUIControl* header = Find<CUIControl>(L"header");
    EXPECT_EQ(list->GetHeader(), header);  // the list's own empty header gave way
    EXPECT_EQ(list->CUIControl::GetCount(), 2);
    EXPECT_EQ(list->CUIControl::GetItemAt(0), header);
    EXPECT_EQ(list->GetListInfo()->nColumns, 3);
    // As high as the font and 14, as wide as the columns.
    EXPECT_EQ(Text(header->GetPos()), "0,0,260,24");
    EXPECT_EQ(Columns(), "0,0,80,24 80,0,200,24 200,0,260,24 ");
    // The body starts right under the 24-high header and runs to the list's bottom at 200, leaving
    // it 176 pixels high.
    EXPECT_EQ(Text(list->GetList()->GetPos()), "0,24,300,200");
    EXPECT_EQ(list->GetCount(), 12);
    EXPECT_TRUE(Numbered());
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(ItemAt(i)->GetOwner(), static_cast<IListOwnerUI*>(list));
    // Items are 20 high, so item 1 starts at 24 + 20 = 44 and ends at 64; its right edge at 296
    // leaves 4 pixels of the 300 for the bar.
    EXPECT_EQ(Text(list->GetItemAt(1)->GetPos()), "0,44,296,64");  // beside the vertical bar
    // GetItemIndex answers for header columns and body items alike: c2 by its place among the
    // columns, i4 by its place in the body, and the header as 0.
    EXPECT_EQ(list->GetItemIndex(header), 0);
    EXPECT_EQ(list->GetItemIndex(Find<CUIControl>(L"c2")), 2);
    EXPECT_EQ(list->GetItemIndex(Find<CUIControl>(L"i4")), 4);
}

TEST_F(ListTest, TheColumnsStopAtThirtyTwo)
{
    const vonktest::OwnedTree<CListUI> owned(new CListUI);
    CListUI& wide = *owned;
    // Columns given to the list's Add go to its header, which keeps all 40 while the list info
    // tracks at most 32.
    for (int i = 0; i < 40; ++i) {
        auto* column = new CListHeaderItemUI;
        column->SetFixedWidth(20);
        wide.Add(column);
    }
    EXPECT_EQ(wide.GetHeader()->GetCount(), 40);
    EXPECT_EQ(wide.GetListInfo()->nColumns, 32);
    wide.SetPos(CUIRect(0, 0, 500, 100));
    // Columns keep their fixed widths instead of being fitted to the 500-pixel list: column 31
    // starts at 31 × 20 = 620 and ends at 640.
    EXPECT_EQ(wide.GetListInfo()->rcColumn[31].left, 620);
    EXPECT_EQ(wide.GetListInfo()->rcColumn[31].right, 640);
}

TEST_F(ListTest, InsertingAndRemovingKeepTheIndexesAndTheSelection)
{
    OpenList(L"lists.xml");
    list->SelectItem(2, false);
    // The test keeps ownership through unique_ptr, since removal from the list does not delete the
    // item.
    auto added = std::make_unique<CListLabelElementUI>();
    added->SetName(L"added");
    ASSERT_TRUE(list->AddAt(added.get(), 0));
    EXPECT_TRUE(Numbered());
    // Inserting at 0 pushes every item down one, so the selection follows i2 from index 2 to 3;
    // RemoveAt(0) below brings it back to 2.
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_TRUE(Named(L"i2")->IsSelected());

    ASSERT_TRUE(list->RemoveAt(0));
    EXPECT_TRUE(Numbered());
    EXPECT_EQ(list->GetCurSel(), 2);
    // A removed item leaves the list.
    EXPECT_EQ(added->GetOwner(), nullptr);
    EXPECT_EQ(added->GetIndex(), -1);

    // The selected item's removal selects its neighbour, silently.
    std::unique_ptr<CUIControl> two(Find<CUIControl>(L"i2"));
    ASSERT_TRUE(list->Remove(two.get()));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(Named(L"i3")->IsSelected());
    EXPECT_FALSE(static_cast<IListItemUI*>(two->GetInterface(L"ListItem"))->IsSelected());
    EXPECT_EQ(notes.Take(), Lines{});
    // A second removal fails because i2 is no longer in the list, and RemoveAt(11) fails because
    // only indexes 0 to 10 remain.
    EXPECT_FALSE(list->Remove(two.get()));
    EXPECT_FALSE(list->RemoveAt(11));

    const vonktest::OwnedTree<CListUI> owned(new CListUI);
    CListUI& solo = *owned;
    CListLabelElementUI only;
    solo.Add(&only);
    // With a single item there is no neighbour to take over, so removing the selected item leaves
    // no selection at all.
    EXPECT_TRUE(solo.SelectItem(0, false));
    EXPECT_TRUE(solo.Remove(&only));
    EXPECT_EQ(solo.GetCurSel(), -1);
}

TEST_F(ListTest, MovingTheSelectedItemKeepsItSelected)
{
    OpenList(L"lists.xml");
    list->SelectItem(0, false);
    CUIControl* zero = Find<CUIControl>(L"i0");
    // Moving i0 from 0 to 3 shifts i1, i2 and i3 up by one, and the selection follows i0 to index
    // 3.
    ASSERT_TRUE(list->SetItemIndex(zero, 3));
    EXPECT_EQ(Names().substr(0, 12), "i1 i2 i3 i0 ");
    EXPECT_TRUE(Numbered());
    EXPECT_EQ(list->GetCurSel(), 3);

    // An index beyond the items is refused with nothing moved or lost.
    EXPECT_FALSE(list->SetItemIndex(zero, 12));
    EXPECT_FALSE(list->SetItemIndex(zero, -1));
    EXPECT_EQ(list->GetCount(), 12);
    EXPECT_EQ(list->GetItemIndex(zero), 3);
    EXPECT_TRUE(Numbered());
    CListLabelElementUI stranger;
    // An item that is not in this list cannot be moved, even to index 0.
    EXPECT_FALSE(list->SetItemIndex(&stranger, 0));
}

TEST_F(ListTest, NullControlsAreRefused)
{
    OpenList(L"lists.xml");
    // Each null argument is answered with false or -1 and leaves all twelve items in place.
    EXPECT_FALSE(list->Add(nullptr));
    EXPECT_FALSE(list->AddAt(nullptr, 0));
    EXPECT_FALSE(list->Remove(nullptr));
    EXPECT_FALSE(list->SetItemIndex(nullptr, 0));
    EXPECT_EQ(list->GetItemIndex(nullptr), -1);
    EXPECT_EQ(list->GetCount(), 12);
}

TEST_F(ListTest, SelectingNotifiesOnlyAChangeAskedToNotify)
{
    OpenList(L"lists.xml");
    EXPECT_TRUE(list->SelectItem(1, true));
    // Selecting the index already selected still returns true but sends no second note. A note
    // carries the list's name, the new index, then the previous one, -1 for none.
    EXPECT_TRUE(list->SelectItem(1, true));
    EXPECT_EQ(notes.Take(), (Lines{"itemselect list 1,-1"}));
    EXPECT_TRUE(list->SelectItem(2, false));
    EXPECT_EQ(notes.Take(), Lines{});
    EXPECT_FALSE(Named(L"i1")->IsSelected());

    // A disabled item refuses, and the previous selection is gone all the same.
    Find<CUIControl>(L"i3")->SetEnabled(false);
    // The refusal still clears the old selection, which is why the current selection reads -1
    // afterwards and i2 is no longer selected.
    EXPECT_FALSE(list->SelectItem(3, true));
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_FALSE(Named(L"i2")->IsSelected());
    // Index 40 lies beyond the twelve items and is refused without a note.
    EXPECT_FALSE(list->SelectItem(40, true));
    EXPECT_TRUE(list->SelectItem(-1, true));  // already nothing
    EXPECT_EQ(notes.Take(), Lines{});

    // A selected item that is disabled afterwards still lets go of its selection.
    list->SelectItem(4, false);
    Find<CUIControl>(L"i4")->SetEnabled(false);
    // i4 was disabled while selected; selecting i5 must still take the selected state away from
    // i4.
    list->SelectItem(5, false);
    EXPECT_FALSE(Named(L"i4")->IsSelected());
    EXPECT_TRUE(Named(L"i5")->IsSelected());

    // Expanding fails for these label items and leaves the expanded index at -1, while asking to
    // collapse is answered with true.
    EXPECT_FALSE(list->ExpandItem(5, true));  // these items never expand
    EXPECT_EQ(list->GetExpandedItem(), -1);
    EXPECT_TRUE(list->ExpandItem(5, false));
}

TEST_F(ListTest, KeysMoveTheSelectionAndActivateIt)
{
    OpenList(L"lists.xml");
    Find<CUIControl>(L"i11")->SetEnabled(false);
    // One row of the table: the key sent, an index selected silently before it or -2 to keep the
    // current selection, the expected selection afterwards, and the expected notes.
    struct Step {
        uint32_t key;
        int before;  // selected silently first, unless -2
        int after;
        Lines notified;
    };
    const Step steps[] = {
        {40, -2, 0, {"itemselect list 0,-1"}},    // Down with nothing selected: the first item
        {38, -2, 0, {}},                          // Up on the first stays
        {36, 5, 0, {"itemselect list 0,5"}},      // Home
        {40, 10, 10, {}},                         // Down before a disabled last item stays
        {35, 10, -1, {}},                         // End on a disabled last item clears
        {38, 3, 2, {"itemselect list 2,3"}},      // Up
        {13, -2, 2, {"itemactivate i2 0,0"}},     // Return activates the selected item
    };
    // The rows run in order on the same list, so a row whose `before` is -2 starts from the
    // previous row's result. Examples: Home from 5 lands on 0 with the note "0,5"; End clears the
    // selection because i11 is disabled.
    for (const Step& step : steps) {
        if (step.before != -2)
            list->SelectItem(step.before, false);
        Key(step.key);
        EXPECT_EQ(list->GetCurSel(), step.after) << "key " << step.key;
        EXPECT_EQ(notes.Take(), step.notified) << "key " << step.key;
    }
    // Content is 12 × 20 = 240 pixels high and the body 176, so Page Down stops at the end of the
    // range, 240 − 176 = 64.
    Key(34);  // Page Down scrolls the body by its height, up to the end
    EXPECT_EQ(list->GetScrollPos().cy, 64);
    Key(33);
    // Page Up scrolls back to 0 and does not touch the selection left by the table, index 2.
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    EXPECT_EQ(list->GetCurSel(), 2);
}

TEST_F(ListTest, TheWheelScrollsALineOrMovesTheSelection)
{
    OpenList(L"lists.xml");
    // The last argument gives the wheel's direction: 1 scrolls down and 0 scrolls up, as the
    // checks below show.
    vonktest::Wheel(handler, 50, 100, 1);  // over an item, which hands the wheel to its list
    EXPECT_EQ(list->GetScrollPos().cy, 18);  // the font's height and 8
    // Item 0 moves up by the 18 scrolled: 24 − 18 = 6.
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,6,296,26");
    vonktest::Wheel(handler, 50, 100, 0);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    // Without scrollselect the wheel only scrolls and never selects.
    EXPECT_EQ(list->GetCurSel(), -1);

    list->SetAttribute(L"scrollselect", L"true");
    list->SelectItem(7, false);
    // With scrollselect the wheel moves the selection instead and scrolls only as far as the new
    // item needs.
    vonktest::Wheel(handler, 50, 100, 1);
    EXPECT_EQ(list->GetCurSel(), 8);
    // Item 8 spans 24 + 8 × 20 = 184 to 204 against a body ending at 200, hence the scroll of 4.
    EXPECT_EQ(list->GetScrollPos().cy, 4);  // item 8 ends 4 pixels below the body
    vonktest::Wheel(handler, 50, 100, 0);
    EXPECT_EQ(list->GetCurSel(), 7);
    // Item 7 already shows at 160 to 180 after the scroll of 4, so the position stays.
    EXPECT_EQ(list->GetScrollPos().cy, 4);
    EXPECT_EQ(notes.Take(), (Lines{"itemselect list 8,7", "itemselect list 7,8"}));
}

TEST_F(ListTest, EnsureVisibleScrollsOnlyWhileSomethingIsSelected)
{
    OpenList(L"lists.xml");
    // With nothing selected EnsureVisible does nothing, even for an item below the body.
    list->EnsureVisible(11);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    list->SelectItem(0, false);
    // Index 40 does not exist, so nothing scrolls.
    list->EnsureVisible(40);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    list->EnsureVisible(11);
    // Bringing the last item into view scrolls to the end: its bottom at 240 minus the body's 176
    // is 64.
    EXPECT_EQ(list->GetScrollPos().cy, 64);
    list->EnsureVisible(1);
    // Item 1 starts 20 pixels into the content, and scrolling up to show it puts it at the body's
    // top, a position of 20.
    EXPECT_EQ(list->GetScrollPos().cy, 20);
}

TEST_F(ListTest, AHorizontalScrollMovesTheHeaderAlongAndARelayoutKeepsIt)
{
    OpenList(L"list_columns.xml");
    EXPECT_TRUE(list->GetHorizontalScrollBar()->IsVisible());
    // The columns of list_columns.xml add up to 140 + 140 + 100 = 380 against 296 visible pixels,
    // so the horizontal range is 380 − 296 = 84.
    EXPECT_EQ(list->GetScrollRange().cx, 84);
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,24,380,44");  // as wide as the header

    list->SetScrollPos({30, 0});
    // Each column shifted left by 30: 0 becomes -30, 140 becomes 110, 280 becomes 250 and 380
    // becomes 350.
    const std::string shifted = "-30,0,110,24 110,0,250,24 250,0,350,24 ";
    EXPECT_EQ(HeaderItems(), shifted);
    EXPECT_EQ(Columns(), shifted);
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "-30,24,350,44");
    // A new layout must keep the horizontal position and must not put the header back at 0.
    Relayout();
    EXPECT_EQ(list->GetScrollPos().cx, 30);
    EXPECT_EQ(HeaderItems(), shifted);
    EXPECT_EQ(Columns(), shifted);
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "-30,24,350,44");

    // Vertically only the items move.
    list->SetScrollPos({30, 10});
    EXPECT_EQ(Columns(), shifted);
    // A vertical scroll of 10 moves item 0 from 24 to 14 while the columns stay shifted
    // horizontally only.
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "-30,14,350,34");
    list->SetScrollPos({0, 10});
    EXPECT_EQ(Columns(), "0,0,140,24 140,0,280,24 280,0,380,24 ");

    // What the bars clamp to where they are moves nothing; only the bar asked repaints.
    list->SetScrollPos({0, 10});
    headless::ClearJournal();
    // -5 clamps to 0, where the horizontal bar already is, so nothing moves; only that bar's strip
    // along the body's bottom, 196 to 200 and 296 wide, is invalidated.
    list->SetScrollPos({-5, 10});
    EXPECT_EQ(headless::JournalOf("Window.Invalidate"), (Lines{"Window.Invalidate(0,196,296,200)"}));
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,14,380,34");
}

TEST_F(ListTest, AHiddenHorizontalBarLeavesTheItemsWhereTheyAre)
{
    OpenList(L"lists.xml");
    // In lists.xml the 260 pixels of columns fit the body, so there is no horizontal bar and the
    // asked 50 is dropped to 0.
    list->SetScrollPos({50, 0});
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,24,296,44");
    EXPECT_EQ(list->GetScrollPos().cx, 0);
}

TEST_F(ListTest, AHiddenHeaderStillGivesTheColumnsTheirWidths)
{
    OpenList(L"lists.xml");
    list->SetAttribute(L"header", L"hidden");
    // c1 is made 100 wide, so the columns become 80, 100 and 60 wide: 0–80, 80–180, 180–240.
    Find<CUIControl>(L"c1")->SetFixedWidth(100);
    Relayout();
    EXPECT_FALSE(list->GetHeader()->IsVisible());
    // The hidden header keeps the list's width but gets no height, and the body takes the whole
    // 200.
    EXPECT_EQ(Text(list->GetHeader()->GetPos()), "0,0,300,0");
    EXPECT_EQ(Columns(), "0,0,80,24 80,0,180,24 180,0,240,24 ");
    EXPECT_EQ(Text(list->GetList()->GetPos()), "0,0,300,200");
    // The caption text must not appear in anything drawn while the header is hidden.
    for (const std::string& text : vonktest::DrawnTexts())
        EXPECT_EQ(text.find("Name"), std::string::npos) << text;

    list->SetAttribute(L"header", L"shown");
    Relayout();
    EXPECT_EQ(Text(list->GetList()->GetPos()), "0,24,300,200");
}

TEST_F(ListTest, ARemovedHeaderIsUnlinkedButStaysTheHeader)
{
    OpenList(L"lists.xml");
    CListHeaderUI* header = list->GetHeader();
    // Removal only unlinks the header: GetHeader still answers it, and the columns are still
    // measured from it after the next layout.
    EXPECT_TRUE(list->Remove(header));
    EXPECT_EQ(list->CUIControl::GetCount(), 1);
    EXPECT_EQ(list->GetHeader(), header);
    Relayout();
    EXPECT_EQ(Columns(), "0,0,80,24 80,0,200,24 200,0,260,24 ");
    EXPECT_EQ(Text(list->GetList()->GetPos()), "0,0,300,200");

    // Linked again, once however often it is added.
    EXPECT_TRUE(list->Add(header));
    EXPECT_TRUE(list->AddAt(header, 1));
    EXPECT_EQ(list->CUIControl::GetCount(), 2);
    EXPECT_EQ(list->CUIControl::GetItemAt(0), header);

    // A header while the present one has columns is linked but does not take its place.
    auto* second = new CListHeaderUI;  // deleted with the window's tree
    // Add accepts the second header and puts it first among the children, ahead of the header, yet
    // GetHeader keeps the header that has columns.
    EXPECT_TRUE(list->Add(second));
    EXPECT_EQ(list->GetHeader(), header);
    EXPECT_EQ(list->CUIControl::GetItemAt(0), second);
}

TEST_F(ListTest, ScrollingAndTheChildPaddingAreTheBodys)
{
    OpenList(L"lists.xml");
    // Padding set on the list goes to the body, so it spaces the items but not the header from the
    // body.
    list->SetAttribute(L"childpadding", L"5");
    list->SetScrollPos({0, 10});
    Relayout();
    EXPECT_EQ(list->GetList()->GetChildPadding(), 5);
    EXPECT_EQ(list->GetChildPadding(), 5);
    // The list lays its header and body out with its own gap and bars: none.
    EXPECT_EQ(Text(list->GetHeader()->GetPos()), "0,0,260,24");
    EXPECT_EQ(Text(list->GetList()->GetPos()), "0,24,300,200");
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,14,296,34");
    // Item 1 follows item 0 (14 to 34) after the 5-pixel gap: 34 + 5 = 39 to 59.
    EXPECT_EQ(Text(list->GetItemAt(1)->GetPos()), "0,39,296,59");
    EXPECT_EQ(list->GetVerticalScrollBar(), list->GetList()->GetVerticalScrollBar());
    EXPECT_EQ(list->GetHorizontalScrollBar(), list->GetList()->GetHorizontalScrollBar());

    list->SetAttribute(L"vscrollbarshow", L"false");
    EXPECT_FALSE(list->GetList()->GetVerticalScrollBar()->IsShowScroll());

    // Hiding the list returns the body to the top, unless that was switched off.
    list->SetVisible(false);
    // Hiding the list resets the body's vertical position from 10 to 0.
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    list->SetVisible(true);
    list->SetAttribute(L"resetscrollpos", L"false");
    list->GetList()->GetVerticalScrollBar()->SetScrollPos(10);
    list->SetVisible(false);
    // With resetscrollpos switched off, the position of 10 survives hiding.
    EXPECT_EQ(list->GetScrollPos().cy, 10);
}

TEST_F(ListTest, EventsThatReachTheBodyGoToTheList)
{
    OpenList(L"lists.xml");
    // With the body's mouse input switched off, the test sends the wheel event straight to the
    // body; the scroll of 18 shows that the list handled it as its own.
    list->GetList()->SetMouseEnabled(false);
    TEventUI wheel = vonktest::MakeEvent(EVENT_SCROLLWHEEL, 50, 100, 1);
    list->GetList()->Event(wheel);
    EXPECT_EQ(list->GetScrollPos().cy, 18);
}

TEST_F(ListTest, ItemSettingsComeFromMarkup)
{
    OpenList(L"lists.xml");
    const tagTListInfoUI& info = *list->GetListInfo();
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        std::function<bool()> holds;
    };
    // The cases run in order on one list, and a refused value is checked against the value the row
    // before it left. Colours need the leading '#', padding needs four numbers, and
    // itemendellipsis is set only by "true".
    const Case cases[] = {
        {L"itemtextcolor", L"#FF112233", [&] { return list->GetItemTextColor() == 0xFF112233; }},
        {L"itemtextcolor", L"FF445566", [&] { return list->GetItemTextColor() == 0xFF112233; }},  // refused
        {L"itembkcolor", L"#FF000001", [&] { return list->GetItemBkColor() == 0xFF000001; }},
        {L"itemselectedtextcolor", L"#FF000002", [&] { return list->GetSelectedItemTextColor() == 0xFF000002; }},
        {L"itemselectedbkcolor", L"#FF000003", [&] { return list->GetSelectedItemBkColor() == 0xFF000003; }},
        {L"itemhottextcolor", L"#FF000004", [&] { return list->GetHotItemTextColor() == 0xFF000004; }},
        {L"itemhotbkcolor", L"#FF000005", [&] { return list->GetHotItemBkColor() == 0xFF000005; }},
        {L"itemdisabledtextcolor", L"#FF000006", [&] { return list->GetDisabledItemTextColor() == 0xFF000006; }},
        {L"itemdisabledbkcolor", L"#FF000007", [&] { return list->GetDisabledItemBkColor() == 0xFF000007; }},
        {L"itemlinecolor", L"#FF000008", [&] { return list->GetItemLineColor() == 0xFF000008; }},
        {L"itembkimage", L"a.png", [&] { return list->GetItemBkImage() == L"a.png"; }},
        {L"itemselectedimage", L"b.png", [&] { return list->GetSelectedItemImage() == L"b.png"; }},
        {L"itemhotimage", L"c.png", [&] { return list->GetHotItemImage() == L"c.png"; }},
        {L"itemdisabledimage", L"d.png", [&] { return list->GetDisabledItemImage() == L"d.png"; }},
        {L"itemaltbk", L"true", [&] { return list->IsAlternateBk(); }},
        {L"itemshowhtml", L"true", [&] { return list->IsItemShowHtml(); }},
        {L"itemtextpadding", L"1,2,3,4", [&] { return Text(list->GetItemTextPadding()) == "1,2,3,4"; }},
        {L"itemtextpadding", L"5,6,7", [&] { return Text(list->GetItemTextPadding()) == "1,2,3,4"; }},  // refused
        {L"itemfont", L"bold", [&] { return info.sFont == L"bold"; }},
        {L"itemfonts", L"group", [&] { return info.sFonts == L"group"; }},
        {L"itemalign", L"left right", [&] { return info.uTextStyle == (TEXTSTYLE_VCENTER | TEXTSTYLE_RIGHT); }},
        {L"itemalign", L"center bottom", [&] { return info.uTextStyle == (TEXTSTYLE_VCENTER | TEXTSTYLE_CENTER); }},
        {L"itemendellipsis", L"true", [&] { return (info.uTextStyle & TEXTSTYLE_END_ELLIPSIS) != 0; }},
        {L"itemendellipsis", L"yes", [&] { return (info.uTextStyle & TEXTSTYLE_END_ELLIPSIS) == 0; }},
        {L"itemsize", L"30,22", [&] { return Text(CUIRect(0, 0, info.szItem.cx, info.szItem.cy)) == "0,0,30,22"; }},
        {L"itemsize", L"7", [&] { return info.szItem.cx == 7 && info.szItem.cy == 22; }},  // what there is
        {L"multiexpanding", L"true", [&] { return info.bMultiExpandable; }},
        {L"scrollselect", L"true", [&] { return list->GetScrollSelect(); }},
        {L"headerbkimage", L"e.png", [&] { return list->GetHeader()->GetBkImage() == L"e.png"; }},
        {L"header", L"hidden", [&] { return !list->GetHeader()->IsVisible(); }},
    };
    for (const Case& c : cases) {
        list->SetAttribute(c.name, c.value);
        EXPECT_TRUE(c.holds()) << Narrow(c.name) << "=" << Narrow(c.value);
    }
}

int ByTextDescending(void* a, void* b, void*)
{
    // Negates the text comparison so that larger texts come first; the third argument, the
    // caller's data, is unused.
    return -static_cast<CUIControl*>(a)->GetText().Compare(static_cast<CUIControl*>(b)->GetText());
}

TEST_F(ListTest, SortingOrdersNumbersAndDeselectsTheItems)
{
    OpenList(L"lists.xml");
    list->SelectItem(3, false);
    const std::string before = Names();
    // A null comparison is refused with the order and the selection left unchanged.
    EXPECT_FALSE(list->SortItems(nullptr, nullptr));
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(list->GetCurSel(), 3);

    ASSERT_TRUE(list->SortItems(&ByTextDescending, nullptr));
    // Sorting moves the controls, renumbers them, clears every selection without a note, and lays
    // the items out again from the body's top at 24.
    EXPECT_EQ(Names(), "i0 i2 i3 i10 i6 i7 i1 i9 i4 i5 i11 i8 ");
    EXPECT_TRUE(Numbered());
    EXPECT_EQ(list->GetCurSel(), -1);
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_FALSE(ItemAt(i)->IsSelected());
    EXPECT_EQ(notes.Take(), Lines{});
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,24,296,44");
}

TEST_F(ListTest, AComparisonThatIsNoOrderLosesNoItem)
{
    OpenList(L"lists.xml");
    // 200 more items make 212, enough for the sort to meet the random answers many times.
    for (int i = 0; i < 200; ++i)
        list->Add(new CListLabelElementUI);
    std::set<CUIControl*> before;
    for (int i = 0; i < list->GetCount(); ++i)
        before.insert(list->GetItemAt(i));
    // Fixed seed, so every run sees the same sequence of answers; the generator reaches the
    // comparison through the sort's data pointer.
    std::mt19937 coin(7);
    // Below, level with or above, at random.
    auto random = [](void*, void*, void* data) {
        return static_cast<int>((*static_cast<std::mt19937*>(data))() % 3) - 1;
    };
    // Sorted through the body directly, with &coin handed on as the comparison's data.
    ASSERT_TRUE(list->GetList()->SortItems(random, &coin));
    std::set<CUIControl*> after;
    for (int i = 0; i < list->GetCount(); ++i)
        after.insert(list->GetItemAt(i));
    // Comparing sets of pointers checks that the same controls remain, none lost or duplicated,
    // whatever order they ended in.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Numbered());
    // The body's own comparison, given nulls and the body, answers 0.
    EXPECT_EQ(CListBodyUI::ItemComareFunc(nullptr, nullptr, list->GetList()), 0);
}

TEST_F(ListTest, AfterASortTheItemsAreAsWideAsTheHeader)
{
    OpenList(L"list_columns.xml");
    ASSERT_TRUE(list->SortItems(&ByTextDescending, nullptr));
    // After the sort item 0 is 380 wide again, as wide as the columns, and the horizontal bar
    // stays visible.
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,24,380,44");
    EXPECT_TRUE(list->GetHorizontalScrollBar()->IsVisible());
}

// A list deletes none of its parts: whoever made them, or got them from GetHeader and
// GetList, deletes them, in any order, once each.
TEST_F(ListTest, TheHeaderAndTheBodyOutliveTheListForTheirOwner)
{
    // The six controls of one built list. The list deletes none of them, so each case must delete
    // all six itself.
    struct Made {
        CListUI* list;
        CListHeaderUI* made;  // the list's own empty header, replaced by header
        CListHeaderUI* header;
        CListBodyUI* body;
        CListHeaderItemUI* column;
        CListLabelElementUI* row;
    };
    struct Case {
        const char* name;
        std::function<void(const Made&)> drop;
    };
    const Case cases[] = {
        {"the list, then the columns that the caller made",
         [](const Made& m) {
             // The list is deleted first and leaves its header, body and their children alive for
             // the calls that follow.
             delete m.list;
             delete m.column;
             for (CUIControl* rest : std::initializer_list<CUIControl*>{m.row, m.header, m.body, m.made})
                 delete rest;
         }},
        {"the list, then the header and the body that it handed out",
         [](const Made& m) {
             delete m.list;
             EXPECT_EQ(m.header->GetParent(), nullptr);
             // Deleting the list leaves the header's own child in place; only the link to the list
             // is gone.
             EXPECT_EQ(m.header->GetItemAt(0), m.column);  // the header still holds its column
             delete m.header;
             delete m.body;
             for (CUIControl* rest : std::initializer_list<CUIControl*>{m.column, m.row, m.made})
                 delete rest;
         }},
        {"the whole tree, children first",
         [](const Made& m) {
             // Children are deleted before their parents in this case.
             for (CUIControl* each :
                  std::initializer_list<CUIControl*>{m.column, m.header, m.row, m.body, m.list, m.made})
                 delete each;
         }},
        {"the header that Add replaced, after the list",
         [](const Made& m) {
             delete m.list;
             delete m.made;
             // The tree deleter frees the header together with its column and the body together
             // with its row.
             DeleteControlTree(m.header);
             DeleteControlTree(m.body);
         }},
        {"the public deleter, then the replaced header",
         [](const Made& m) {
             // The tree deleter frees everything linked under the list, but not `made`, which Add
             // unlinked when header took its place.
             DeleteControlTree(m.list);
             delete m.made;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* list = new CListUI;
        CListHeaderUI* made = list->GetHeader();
        auto* header = new CListHeaderUI;
        auto* column = new CListHeaderItemUI;
        auto* row = new CListLabelElementUI;
        // The list starts with its own empty header, which an added header replaces; the column
        // added next goes into the header, the row into the body.
        ASSERT_TRUE(list->Add(header));  // takes the place of the empty one
        ASSERT_EQ(list->GetHeader(), header);
        ASSERT_TRUE(list->Add(column));
        ASSERT_TRUE(list->Add(row));
        const Made parts{list, made, header, list->GetList(), column, row};
        // One watch per part, so the loop below can check that each of them was deleted.
        std::vector<CWatched<CUIControl>> watches;
        for (CUIControl* each : std::initializer_list<CUIControl*>{list, made, header, parts.body, column, row})
            watches.emplace_back(each);

        c.drop(parts);
        for (const CWatched<CUIControl>& watch : watches)
            EXPECT_EQ(watch.Get(), nullptr);
    }
}

TEST_F(ListTest, ADeletedListLeavesItsPartsAndItsItemsWithoutAList)
{
    auto* doomed = new CListUI;
    CListLabelElementUI kept;
    // `kept` lives on the stack and enters the body, while the header and body are handed to
    // OwnedTree to delete after the list is gone.
    doomed->Add(&kept);
    const vonktest::OwnedTree<CListHeaderUI> header(doomed->GetHeader());
    const vonktest::OwnedTree<CListBodyUI> body(doomed->GetList());
    EXPECT_EQ(kept.GetOwner(), static_cast<IListOwnerUI*>(doomed));
    delete doomed;
    EXPECT_EQ(header->GetParent(), nullptr);
    EXPECT_EQ(body->GetParent(), nullptr);
    EXPECT_EQ(body->GetItemAt(0), &kept);
    EXPECT_EQ(kept.GetOwner(), nullptr);
    EXPECT_EQ(kept.GetIndex(), -1);
    // The body answers to no list now: its events stay with it.
    TEventUI wheel = vonktest::MakeEvent(EVENT_SCROLLWHEEL, 0, 0, 1);
    // Neither the body nor the item may pass the wheel on to the deleted list.
    body->Event(wheel);
    kept.Event(wheel);
    // Taken out of the body before the body is deleted at the end of the test, because `kept`
    // lives on the stack.
    body->Remove(&kept);
}

// The body is the application's: once it deleted it, the list is an empty list under its
// header, which lays out, paints and takes input without reading the body.
TEST_F(ListTest, AListWhoseBodyWasDeletedIsAnEmptyListUnderItsHeader)
{
    OpenList(L"lists.xml");
    list->SetAttribute(L"bkcolor", L"#FF123456");
    list->SelectItem(2, false);
    std::vector<std::unique_ptr<CUIControl>> items;  // left without a body, so the test's
    for (int i = 0; i < list->GetCount(); ++i)
        items.emplace_back(list->GetItemAt(i));
    // Plain delete of the body that GetList handed out; the list must notice and stop using it.
    delete list->GetList();

    EXPECT_EQ(list->GetList(), nullptr);
    EXPECT_EQ(list->CUIControl::GetCount(), 1);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetItemAt(0), nullptr);
    EXPECT_EQ(list->GetCurSel(), -1);
    for (const auto& item : items) {
        auto* asItem = static_cast<IListItemUI*>(item->GetInterface(L"ListItem"));
        EXPECT_EQ(asItem->GetOwner(), nullptr);
        EXPECT_EQ(asItem->GetIndex(), -1);
        EXPECT_FALSE(asItem->IsSelected());
    }

    Relayout();
    EXPECT_EQ(Text(list->GetHeader()->GetPos()), "0,0,260,24");
    EXPECT_EQ(Columns(), "0,0,80,24 80,0,200,24 200,0,260,24 ");
    // The list still paints its own background colour over its full 300 × 200.
    EXPECT_EQ(headless::JournalOf("Render.DrawColor(0,0,300,200,"), (Lines{"Render.DrawColor(0,0,300,200,ff123456)"}));
    EXPECT_EQ(vonktest::DrawnTexts().size(), 3u);  // the three captions, no item

    // Every operation answers as the list without items would; nothing reaches the items.
    CUIControl* three = items[3].get();
    // A fresh item is refused and gets no owner, since there is no body to take it.
    CListLabelElementUI extra;
    EXPECT_FALSE(list->Add(&extra));
    EXPECT_FALSE(list->AddAt(&extra, 0));
    EXPECT_EQ(extra.GetOwner(), nullptr);
    EXPECT_FALSE(list->Remove(three));
    EXPECT_FALSE(list->RemoveAt(0));
    EXPECT_EQ(list->GetItemIndex(three), -1);
    EXPECT_FALSE(list->SetItemIndex(three, 0));
    EXPECT_FALSE(list->SelectItem(0, true));
    EXPECT_FALSE(list->ExpandItem(0, true));
    EXPECT_FALSE(list->SortItems(&ByTextDescending, nullptr));
    list->RemoveAll();
    list->EnsureVisible(0);
    list->SetScrollPos({0, 10});
    list->LineDown();
    list->Scroll(0, 20);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    EXPECT_EQ(list->GetScrollRange().cy, 0);
    EXPECT_EQ(list->GetChildPadding(), 0);
    // The list still answers a vertical bar, so code that reads its bars finds one.
    ASSERT_NE(list->GetVerticalScrollBar(), nullptr);  // the list's own, which never shows
    for (const wchar_t* name : {L"vscrollbarshow", L"resetscrollpos", L"childpadding"})
        list->SetAttribute(name, L"false");
    for (uint32_t key : {40u, 35u, 13u, 34u})  // Down, End, Return, Page Down
        Key(key);
    // Keys, a click and a wheel over where the items were must select nothing and notify nothing.
    vonktest::Click(handler, 50, 100);
    vonktest::Wheel(handler, 50, 100, 1);
    Relayout();
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(notes.Take(), Lines{});
    EXPECT_FALSE(static_cast<IListItemUI*>(three->GetInterface(L"ListItem"))->IsSelected());
}

// The header is the application's too: without it the body takes the whole list, there are
// no columns, the items still select, and the next header given takes its place.
TEST_F(ListTest, AListWhoseHeaderWasDeletedHasNoColumnsUntilItIsGivenOne)
{
    OpenList(L"list_columns.xml");
    list->SetScrollPos({30, 0});
    // The header is deleted with its columns after the body was scrolled 30 to the right.
    DeleteControlTree(list->GetHeader());
    EXPECT_EQ(list->GetHeader(), nullptr);
    // Two passes, as whenever the columns grow narrower than the body: the first hides the
    // horizontal bar after it placed the items.
    Relayout();
    Relayout();
    EXPECT_EQ(list->GetListInfo()->nColumns, 0);
    // With no header the body starts at the list's top and fills all 300 × 200.
    EXPECT_EQ(Text(list->GetList()->GetPos()), "0,0,300,200");
    // No longer as wide as columns: the horizontal bar has nothing left to scroll.
    EXPECT_FALSE(list->GetHorizontalScrollBar()->IsVisible());
    // Item 1 now sits at 20 to 40 because the body starts at 0.
    EXPECT_EQ(Text(list->GetItemAt(1)->GetPos()), "0,20,300,40");

    // The click at y 30 falls on item 1, at 20 to 40, which notifies a click and then a select
    // from -1.
    vonktest::Click(handler, 50, 30);
    EXPECT_EQ(notes.Take(), (Lines{"itemclick t1 1,0", "itemselect list 1,-1"}));
    Key(40);  // Down
    EXPECT_EQ(list->GetCurSel(), 2);
    list->SetScrollPos({30, 0});
    // With no header these settings must have nothing to act on and must not fail.
    list->SetAttribute(L"header", L"hidden");
    list->SetAttribute(L"headerbkimage", L"e.png");

    CListHeaderItemUI column;
    // A column has no header to go to, so every operation on it is refused and nColumns stays 0.
    EXPECT_FALSE(list->Add(&column));
    EXPECT_FALSE(list->AddAt(&column, 0));
    EXPECT_EQ(list->GetItemIndex(&column), -1);
    EXPECT_FALSE(list->SetItemIndex(&column, 0));
    EXPECT_FALSE(list->Remove(&column));
    EXPECT_EQ(list->GetListInfo()->nColumns, 0);

    auto* header = new CListHeaderUI;  // deleted with the window's tree
    auto* wide = new CListHeaderItemUI;
    wide->SetFixedWidth(400);
    // One 400-wide column: the next layout gives columns 0 to 400, wider than the body, so the
    // horizontal bar shows and the items become 400 wide.
    header->Add(wide);
    ASSERT_TRUE(list->Add(header));
    EXPECT_EQ(list->GetHeader(), header);
    Relayout();
    EXPECT_EQ(Columns(), "0,0,400,24 ");
    EXPECT_TRUE(list->GetHorizontalScrollBar()->IsVisible());
    EXPECT_EQ(Text(list->GetItemAt(0)->GetPos()), "0,24,400,44");
}

// An item whose list went, however it went, is an item that was never in one: it selects
// itself, tells no list, measures and paints as nothing, and takes events as its base.
TEST_F(ListTest, AnItemWhoseListIsGoneBehavesAsAnItemWithNone)
{
    OpenList(L"lists.xml");
    struct Parts {
        CListUI* list;
        CListHeaderUI* header;
        CListBodyUI* body;
    };
    struct Way {
        const char* name;
        // Deletes what the way deletes and answers what is left for the test to delete.
        std::function<std::vector<CUIControl*>(const Parts&)> drop;
    };
    // Five ways an item can end up without a list; each drop returns what is left for the test to
    // delete, so nothing leaks and nothing is deleted twice.
    const Way ways[] = {
        {"never in a list", [](const Parts& p) { DeleteControlTree(p.list); return std::vector<CUIControl*>{}; }},
        {"removed from the list",
         [](const Parts& p) {
             p.list->RemoveAt(0);
             DeleteControlTree(p.list);
             return std::vector<CUIControl*>{};
         }},
        {"its body deleted",
         [](const Parts& p) {
             delete p.body;
             return std::vector<CUIControl*>{p.list};
         }},
        {"its list deleted",
         [](const Parts& p) {
             delete p.list;
             return std::vector<CUIControl*>{p.header, p.body};
         }},
        {"its body, then its list deleted",
         [](const Parts& p) {
             delete p.body;
             delete p.list;
             return std::vector<CUIControl*>{p.header};
         }},
    };
    // The three list item kinds, each run through every way: fifteen combinations in all.
    const std::function<CUIControl*()> kinds[] = {
        [] { return new CListLabelElementUI; },
        [] { return new CListTextElementUI; },
        [] { return new CListContainerElementUI; },
    };
    for (const Way& way : ways) {
        for (const auto& make : kinds) {
            CUIControl* control = make();
            SCOPED_TRACE(std::string(way.name) + ", " + Narrow(control->GetClass()));
            auto* item = static_cast<IListItemUI*>(control->GetInterface(L"ListItem"));
            control->SetText(L"row");
            auto* owner = new CListUI;
            // The first way must leave the item out of the list, so the item is added, and
            // selected silently, in all the other ways only.
            if (std::string(way.name) != "never in a list") {
                ASSERT_TRUE(owner->Add(control));
                owner->SelectItem(0, false);
            }
            const std::vector<CUIControl*> left = way.drop({owner, owner->GetHeader(), owner->GetList()});

            EXPECT_EQ(item->GetOwner(), nullptr);
            EXPECT_EQ(item->GetIndex(), -1);
            EXPECT_FALSE(item->IsSelected());
            // With no list, Select works on the item alone and returns true in both directions.
            EXPECT_TRUE(item->Select(true));
            EXPECT_TRUE(item->IsSelected());
            EXPECT_TRUE(item->Select(false));
            TEventUI press = vonktest::MakeEvent(EVENT_BUTTONDOWN, 10, 10);
            control->Event(press);
            // A press does not clear the item's own selection once no list is behind it.
            EXPECT_TRUE(item->IsSelected());
            TEventUI wheel = vonktest::MakeEvent(EVENT_SCROLLWHEEL, 10, 10, 1);
            control->Event(wheel);
            EXPECT_TRUE(control->Activate());
            if (auto* text = static_cast<CListTextElementUI*>(control->GetInterface(L"ListTextElement"))) {
                // A cell text set on an item without a list is not kept: reading cell 0 answers
                // null.
                text->SetText(0, L"cell");
                EXPECT_EQ(text->GetText(0), nullptr);
            }
            control->SetPos(CUIRect(0, 0, 100, 20));
            headless::ClearJournal();
            control->DoPaint(window->GetPaintContext(), CUIRect(0, 0, 300, 200));
            // Painting an item without a list draws nothing and blends nothing.
            EXPECT_EQ(headless::JournalOf("Render.Draw"), Lines{});
            EXPECT_EQ(headless::JournalOf("Render.AlphaBlend"), Lines{});
            // Container elements are excluded from the size check; the other kinds measure 0 × 0.
            if (control->GetInterface(L"ListContainerElement") == nullptr) {
                const tagSIZE size = control->EstimateSize({300, 200});
                EXPECT_EQ(size.cx, 0);
                EXPECT_EQ(size.cy, 0);
            }

            // The item was never deleted by any way, so the test deletes it, then whatever each
            // way left.
            delete control;
            for (CUIControl* rest : left)
                DeleteControlTree(rest);
        }
    }
    EXPECT_EQ(notes.Take(), Lines{});
}

// A list in markup deletes nothing: the window's tree goes whole through the tree deleter,
// the header and body and the empty header that markup replaced included.
TEST_F(ListTest, TheTreeDeleterFreesAListWithItsPartsAndItems)
{
    OpenList(L"lists.xml");
    std::vector<CWatched<CUIControl>> watches;
    // Watches the list, its header and body, the first column and the last item, so the tree
    // deletion can be checked on each of them.
    for (CUIControl* part : {static_cast<CUIControl*>(list), static_cast<CUIControl*>(list->GetHeader()),
                             static_cast<CUIControl*>(list->GetList()), list->GetHeader()->GetItemAt(0),
                             list->GetItemAt(11)})
        watches.emplace_back(part);
    auto* extra = new CListHeaderUI;  // linked beside the header, which has columns
    ASSERT_TRUE(list->Add(extra));
    watches.emplace_back(extra);
    CListHeaderUI* header = list->GetHeader();
    // Unlinked from the list, the header must still be freed by the window's tree deletion.
    ASSERT_TRUE(list->Remove(header));  // unlinked, yet still the header
    // After the whole tree goes, the window has no root and every watched control must be gone.
    vonktest::DeleteTree(*window);
    EXPECT_EQ(window->GetRoot(), nullptr);
    for (const CWatched<CUIControl>& watch : watches)
        EXPECT_EQ(watch.Get(), nullptr);
}

// Empty headers of markup give way one after the other; the ones that gave way are nobody's,
// and the build deletes them (the sanitized run reports any left over).
TEST_F(ListTest, EmptyHeadersOfMarkupGiveWayAndAreDeleted)
{
    OpenList(L"list_empty_headers.xml");
    CListHeaderUI* header = list->GetHeader();
    // Each empty header in the markup gave way to the next, and the last one, named "header",
    // holds the single column.
    EXPECT_STREQ(header->GetName().GetData(), L"header");
    EXPECT_EQ(header->GetCount(), 1);
    EXPECT_EQ(list->CUIControl::GetCount(), 2) << "the header and the body, and no header beside them";
    EXPECT_EQ(list->GetCount(), 1);
}

TEST(ListBodyDeathTest, ABodyWithoutItsListIsAProgrammingError)
{
    // The body's constructor asserts its owner; a null owner must abort with that assertion's
    // message.
    EXPECT_DEATH(CListBodyUI(nullptr), "CListBodyUI.*Assertion `m_pOwner' failed");
}

}  // namespace
