/*
 * Exercises the table that ties dialog controls to CDataMgr fields, with maps in place of real
 * windows. Loading sends stored settings through the OptionControls callbacks into the maps;
 * storing reads them back through the same callbacks. Changing a map entry between the two
 * imitates a user moving a control. A control cannot show every stored number, so much of the
 * checking is about when the old setting survives a store.
 */
#include "dialogs/OptionBindings.h"
#include "settings/KeyList.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Stand-in controls: one value or text per (page, identifier); a missing control reads 0 / "".
struct FakePages
{
    // The key is page plus identifier, the same pair that EveryControlOnceAndEveryFieldOnce
    // requires to be unique in the table.
    std::map<std::pair<int, int>, int> values;
    std::map<std::pair<int, int>, std::string> texts;

    // The struct carries this object's raw address as context, which Of casts back, so the
    // FakePages must outlive every load or store using it.
    OptionControls Controls()
    {
        OptionControls c = {this, GetValue, SetValue, GetText, SetText};
        return c;
    }
    static FakePages* Of(void* p) { return static_cast<FakePages*>(p); }
    static int GetValue(void* p, const OptionBinding& b)
    {
        auto it = Of(p)->values.find({b.nPage, b.nId});
        // Looks up with find, not operator[], so reading a missing control does not create an
        // entry for it.
        return it == Of(p)->values.end() ? 0 : it->second;
    }
    static void SetValue(void* p, const OptionBinding& b, int v) { Of(p)->values[{b.nPage, b.nId}] = v; }
    static void GetText(void* p, const OptionBinding& b, char* s, int n)
    {
        auto it = Of(p)->texts.find({b.nPage, b.nId});
        std::string t = it == Of(p)->texts.end() ? "" : it->second;
        // Cuts the text to n - 1 characters and terminates it, so the caller's n bytes are never
        // overrun.
        snprintf(s, (size_t)n, "%s", t.c_str());
    }
    static void SetText(void* p, const OptionBinding& b, const char* s) { Of(p)->texts[{b.nPage, b.nId}] = s; }
};

// Uses values the controls can show, both spin limits -9 and 9 among them, so that a load and
// store returns them exactly. Fields not named here, such as KeyByTitle, keep what the constructor
// gave them.
void Fill(CDataMgr& r)
{
    r.PlaySound_0 = 1;
    r.PlaySound_1 = 0;
    snprintf(r.SoundFileName_0, sizeof(r.SoundFileName_0), "C:\\start.wav");
    snprintf(r.SoundFileName_1, sizeof(r.SoundFileName_1), "C:\\end.wav");
    r.SmoothDrag = 1;
    r.ToolTip = 0;
    r.ChangeTextColor = 1;
    r.BackColor = 5;
    r.IconOffsetX = -3;
    r.IconOffsetY = 9;
    r.TextOffsetX = -9;
    r.TextOffsetY = 2;
    r.Language = 1;
    r.NoTrayIcon = 1;
    r.VerCheck = 0;
    r.Proxy = 1;
    r.TraceLevel = 4;
    r.OrderKeep = 0;
    r.OrderBeside = 1;
    r.KeyMoveLeft = 0x0A25;
    r.KeyUndo = 0x025A;
}

// A miss records a failure but does not stop the test: the first row is returned because a
// reference must name something, so later expectations then concern the wrong binding.
const OptionBinding& BindingOf(int nPage, int nId)
{
    for (int i = 0; i < g_nOptionBindings; i++) {
        if (g_OptionBindings[i].nPage == nPage && g_OptionBindings[i].nId == nId)
            return g_OptionBindings[i];
    }
    ADD_FAILURE() << "no binding for page " << nPage << " id " << nId;
    return g_OptionBindings[0];
}

} // namespace

TEST(OptionBindings, ControlsShowTheNearestTheyCanAndGiveBackTheStoredValueUntilMoved)
{
    struct Case
    {
        const char* name;
        // A reading equal to what was shown counts as untouched and keeps the stored value: -25
        // shows as -9, reading -9 keeps -25, reading -8 stores -8. A list reading -1 has no
        // selection and also keeps the stored value, while a check box reading 2 stores 1.
        int nPage, nId, stored, shown, read, result;
    };
    const Case cases[] = {
        {"spin below its range, untouched", OPTION_PAGE_GUI, 1027, -25, -9, -9, -25},
        {"spin below its range, moved up", OPTION_PAGE_GUI, 1027, -25, -9, -8, -8},
        {"spin above its range, untouched", OPTION_PAGE_GUI, 1030, 30, 9, 9, 30},
        {"spin above its range, moved down", OPTION_PAGE_GUI, 1030, 30, 9, 8, 8},
        {"spin in range, moved", OPTION_PAGE_GUI, 1028, -3, -3, -4, -4},
        {"shade without an entry, untouched", OPTION_PAGE_GUI, 1024, 20, -1, -1, 20},
        {"shade without an entry, chosen", OPTION_PAGE_GUI, 1024, 20, -1, 0, 0},
        {"shade in the list, chosen", OPTION_PAGE_GUI, 1024, 2, 2, 6, 6},
        {"list that lost its selection", OPTION_PAGE_GUI, 1024, 2, 2, -1, 2},
        {"level in the list, chosen", OPTION_PAGE_ETC, 1040, 3, 3, 5, 5},
        {"language chosen", OPTION_PAGE_ETC, 1041, 1, 1, 0, 0},
        {"check box cleared", OPTION_PAGE_GEN, 1035, 1, 1, 0, 0},
        {"check box in its third state", OPTION_PAGE_GEN, 1036, 0, 0, 2, 1},
        {"order kept, cleared", OPTION_PAGE_ORDER, 1050, 1, 1, 0, 0},
        {"beside, out of range and untouched", OPTION_PAGE_ORDER, 1051, 5, 1, 1, 5},
        {"key chosen", OPTION_PAGE_ORDER, 1060, 0, 0, 0x0A25, 0x0A25},
        {"key cleared", OPTION_PAGE_ORDER, 1062, 0x0350, 0x0350, 0, 0},
        {"key naming none shows none, untouched", OPTION_PAGE_ORDER, 1064, 0x0A10, 0, 0, 0x0A10},
    };
    for (const Case& c : cases) {
        const OptionBinding& b = BindingOf(c.nPage, c.nId);
        EXPECT_EQ(c.shown, OptionShownValue(b, c.stored)) << c.name;
        EXPECT_EQ(c.result, OptionStoredValue(b, c.stored, c.read)) << c.name;
    }
}

TEST(OptionBindings, UntouchedControlsKeepStoredValuesTheyCannotShow)
{
    CDataMgr r;
    Fill(r);
    // None of these three can be shown: 20 has no shade entry, and -25 and 30 lie outside the
    // spins' -9 to 9.
    r.BackColor = 20;
    r.IconOffsetX = -25;
    r.TextOffsetY = 30;
    FakePages pages;
    LoadOptionBindings(r, pages.Controls());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(-1, (pages.values[{OPTION_PAGE_GUI, 1024}]));
    EXPECT_EQ(-9, (pages.values[{OPTION_PAGE_GUI, 1027}]));
    EXPECT_EQ(9, (pages.values[{OPTION_PAGE_GUI, 1030}]));

    // Stores into the object that was loaded, because the old values are needed to recognise an
    // untouched control; a fresh CDataMgr would have no -25 to keep.
    StoreOptionBindings(r, pages.Controls());
    EXPECT_EQ(20, r.BackColor);
    EXPECT_EQ(-25, r.IconOffsetX);
    EXPECT_EQ(30, r.TextOffsetY);
    EXPECT_EQ(9, r.IconOffsetY);

    // Only two controls move here. The one for TextOffsetY still reads 9, so its 30 must survive a
    // second store too.
    pages.values[{OPTION_PAGE_GUI, 1027}] = -8;
    pages.values[{OPTION_PAGE_GUI, 1024}] = 0;
    StoreOptionBindings(r, pages.Controls());
    EXPECT_EQ(0, r.BackColor);
    EXPECT_EQ(-8, r.IconOffsetX);
    EXPECT_EQ(30, r.TextOffsetY);
}

TEST(OptionBindings, EveryControlOnceAndEveryFieldOnce)
{
    std::set<std::pair<int, int>> controls;
    CDataMgr sample;
    // Pointers to members have no ordering for a set, so each is applied to one sample object and
    // the resulting addresses are compared.
    std::set<const int*> fields;
    int texts = 0;
    for (int i = 0; i < g_nOptionBindings; i++) {
        const OptionBinding& b = g_OptionBindings[i];
        EXPECT_TRUE(controls.insert({b.nPage, b.nId}).second) << "page " << b.nPage << " id " << b.nId;
        if (b.kind == OPTCTL_TEXT)
            texts++;
        else
            EXPECT_TRUE(fields.insert(&(sample.*b.pnValue)).second) << "id " << b.nId;
    }
    // The totals catch a row added or dropped: two sound file names here, and below 17 integer
    // settings, as many as Fill sets besides the keys.
    EXPECT_EQ(2, texts);
    // The settings of the pages, and a key per command of resources/CommandTable.h that has one.
    EXPECT_EQ(17u + static_cast<size_t>(KEYCMD_COUNT), fields.size());
}

TEST(OptionBindings, StoreGivesBackWhatLoadShowed)
{
    // Storing into a second object means that a value differing from its default can only have
    // come through the pages.
    CDataMgr in, out;
    Fill(in);
    FakePages pages;
    LoadOptionBindings(in, pages.Controls());
    StoreOptionBindings(out, pages.Controls());
    EXPECT_EQ(1, out.PlaySound_0);
    EXPECT_EQ(0, out.PlaySound_1);
    EXPECT_STREQ("C:\\start.wav", out.SoundFileName_0);
    EXPECT_STREQ("C:\\end.wav", out.SoundFileName_1);
    EXPECT_EQ(1, out.SmoothDrag);
    EXPECT_EQ(0, out.ToolTip);
    EXPECT_EQ(1, out.ChangeTextColor);
    EXPECT_EQ(5, out.BackColor);
    EXPECT_EQ(-3, out.IconOffsetX);
    EXPECT_EQ(9, out.IconOffsetY);
    EXPECT_EQ(-9, out.TextOffsetX);
    EXPECT_EQ(2, out.TextOffsetY);
    EXPECT_EQ(1, out.Language);
    EXPECT_EQ(1, out.NoTrayIcon);
    EXPECT_EQ(0, out.VerCheck);
    EXPECT_EQ(1, out.Proxy);
    EXPECT_EQ(4, out.TraceLevel);
    EXPECT_EQ(0, out.OrderKeep);
    EXPECT_EQ(1, out.OrderBeside);
    EXPECT_EQ(0x0A25, out.KeyMoveLeft);
    EXPECT_EQ(0x025A, out.KeyUndo);
    EXPECT_EQ(0, out.KeyByTitle);
}

TEST(OptionBindings, StoreWithoutControlsGivesZerosAndEmptyNames)
{
    CDataMgr r;
    Fill(r);
    r.TextColor = 0x123456; // written by the colour chooser, never by the pages
    // Nothing is loaded first, so each control reads 0 or "". IconOffsetX holds -3, which would
    // show as -3; the reading 0 differs, counts as a change and is stored.
    FakePages none;
    StoreOptionBindings(r, none.Controls());
    EXPECT_EQ(0, r.PlaySound_0);
    EXPECT_STREQ("", r.SoundFileName_0);
    EXPECT_EQ(0, r.IconOffsetX);
    EXPECT_EQ(0, r.NoTrayIcon);
    EXPECT_EQ(0x123456, r.TextColor);
}

TEST(OptionBindings, LongEditTextIsCutToTheEntry)
{
    CDataMgr r;
    FakePages pages;
    // Of the 400 characters 259 remain, the last byte of the entry going to the terminator.
    pages.texts[{OPTION_PAGE_GEN, 1037}] = std::string(400, 'a');
    pages.values[{OPTION_PAGE_GUI, 1017}] = 2; // a check box in its third state
    StoreOptionBindings(r, pages.Controls());
    EXPECT_EQ(259u, strlen(r.SoundFileName_0));
    EXPECT_EQ(1, r.ChangeTextColor);
}
