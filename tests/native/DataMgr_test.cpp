/*
 * Checks the CDataMgr settings record from construction to its lists: zeroed fields, clamping by
 * Validate, the suspension and order arrays, and assignment between records. The checks of each
 * test sit in a free function, where NO_VPTR_CHECK can be attached, and the TEST of the same name
 * only calls it. Two tables of member pointers drive the field checks, so one loop can read, write
 * or compare fields by name. Validate is given a file-exists function, and the two stubs here fix
 * its answer without touching a disk. Records are local to a test, so the tests share nothing but
 * constant tables and can run in any order.
 */
#include "settings/DataMgr.h"

#include <gtest/gtest.h>

#include <new>
#include <string.h>
#include <string>
#include <vector>

// The core is built without RTTI, so the sanitizer has no type record of CDataMgr to check
// member accesses against.
#define NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))

namespace {

// The one path that OnlyWaveExists accepts; a case that needs an existing sound has to use exactly
// this text.
const char kWave[] = "C:\\Sounds\\start.wav";

// Non-zero means the file exists. The comparison is exact, so the same path in another letter case
// counts as missing.
int OnlyWaveExists(const char* path)
{
    return strcmp(path, kWave) == 0;
}

// For tests where no sound is set or where the sounds do not matter: with this stub a non-empty
// sound name is cleared by Validate.
int NothingExists(const char*)
{
    return 0;
}

// Every integer field, so that a table can name the field it checks.
struct IntField
{
    const char* name;
    // A member pointer rather than an address, so one table serves several records, as in
    // src.*f.field against copy.*f.field.
    int CDataMgr::*field;
};

// A new integer setting has to be added here, or the tests for zeroing, for leaving valid values
// alone and for copying will not notice it. The key fields come in by themselves through the
// command table. OrderNum is left out and checked by hand next to its array, while Num is in the
// table, which matters to Fill.
const IntField kIntFields[] = {{"TraceLevel", &CDataMgr::TraceLevel},
                               {"TraceSize", &CDataMgr::TraceSize},
                               {"BackupLevel", &CDataMgr::BackupLevel},
                               {"Language", &CDataMgr::Language},
                               {"NoNeedGloom", &CDataMgr::NoNeedGloom},
                               {"NoTrayIcon", &CDataMgr::NoTrayIcon},
                               {"NoNeedCompatible", &CDataMgr::NoNeedCompatible},
                               {"SmoothDrag", &CDataMgr::SmoothDrag},
                               {"ToolTip", &CDataMgr::ToolTip},
                               {"ChangeTextColor", &CDataMgr::ChangeTextColor},
                               {"TextColor", &CDataMgr::TextColor},
                               {"BackColor", &CDataMgr::BackColor},
                               {"IconOffsetX", &CDataMgr::IconOffsetX},
                               {"IconOffsetY", &CDataMgr::IconOffsetY},
                               {"TextOffsetX", &CDataMgr::TextOffsetX},
                               {"TextOffsetY", &CDataMgr::TextOffsetY},
                               {"PlaySound_0", &CDataMgr::PlaySound_0},
                               {"PlaySound_1", &CDataMgr::PlaySound_1},
                               {"Num", &CDataMgr::Num},
                               {"VerCheck", &CDataMgr::VerCheck},
                               {"Proxy", &CDataMgr::Proxy},
                               {"OrderKeep", &CDataMgr::OrderKeep},
                               {"OrderBeside", &CDataMgr::OrderBeside},
// The keys' fields, one per command of resources/CommandTable.h with a key.
#define KEY_FIELD(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(KEY_FIELD_, key)
#define KEY_FIELD_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) {"Key" #Name, &CDataMgr::Key##Name},
#define KEY_FIELD_CMD_NO_KEY
                               KESTREL_COMMANDS(KEY_FIELD)
#undef KEY_FIELD
#undef KEY_FIELD_CMD_KEY
#undef KEY_FIELD_CMD_NO_KEY
};

// The settings start-up reads before the save, each with the accessor it reads it through.
struct ValidAccessor
{
    int CDataMgr::*field;
    // A const member function: it computes the valid value and returns it, and the stored field
    // keeps what it had.
    int (CDataMgr::*accessor)() const;
};

// The position in this table is also the index into clampedBy in ClampsEveryFieldToItsRange. An
// accessor added here needs at least one case there whose stored and saved values differ, or that
// test fails.
const ValidAccessor kValidAccessors[] = {
    {&CDataMgr::TraceLevel, &CDataMgr::ValidTraceLevel},
    {&CDataMgr::TraceSize, &CDataMgr::ValidTraceSize},
    {&CDataMgr::BackupLevel, &CDataMgr::ValidBackupLevel},
    {&CDataMgr::Language, &CDataMgr::ValidLanguage},
    {&CDataMgr::NoNeedGloom, &CDataMgr::ValidNoNeedGloom},
    {&CDataMgr::NoTrayIcon, &CDataMgr::ValidNoTrayIcon},
    {&CDataMgr::NoNeedCompatible, &CDataMgr::ValidNoNeedCompatible},
    {&CDataMgr::VerCheck, &CDataMgr::ValidVerCheck},
    {&CDataMgr::Proxy, &CDataMgr::ValidProxy},
    {&CDataMgr::OrderKeep, &CDataMgr::ValidOrderKeep},
    {&CDataMgr::OrderBeside, &CDataMgr::ValidOrderBeside},
};

} // namespace

NO_VPTR_CHECK static void NewRecordIsEmptyEvenOnDirtyMemory()
{
    alignas(CDataMgr) unsigned char storage[sizeof(CDataMgr)];
    // A constructor that forgets a field would leave 0xCCCCCCCC in it, which is not 0. On fresh
    // memory, which is often zero already, the omission could go unseen.
    memset(storage, 0xCC, sizeof(storage));
    // Without parentheses on purpose of the check: new (storage) CDataMgr() could zero the storage
    // first if the constructor were not user-provided, and the dirty bytes would be gone before it
    // ran.
    CDataMgr* lpData = new (storage) CDataMgr;
    for (const IntField& f : kIntFields)
        EXPECT_EQ(0, lpData->*f.field) << f.name;
    EXPECT_STREQ("", lpData->SoundFileName_0);
    EXPECT_STREQ("", lpData->SoundFileName_1);
    EXPECT_EQ(NULL, lpData->lpSuspension);
    EXPECT_EQ(0, lpData->OrderNum);
    EXPECT_EQ(NULL, lpData->lpOrder);
    // Placement new has no matching delete, so the destructor is called by hand; the storage
    // itself belongs to the stack.
    lpData->~CDataMgr();
}
TEST(DataMgr, NewRecordIsEmptyEvenOnDirtyMemory)
{
    NewRecordIsEmptyEvenOnDirtyMemory();
}

// Each case goes through two paths that must agree: the accessor that reads a valid value from an
// unclean record, and Validate, which writes that value back.
NO_VPTR_CHECK static void ClampsEveryFieldToItsRange()
{
    struct Case
    {
        int CDataMgr::*field;
        const char* name;
        int stored;
        // Expected both from the accessor, where the field has one, and in the field after
        // Validate.
        int saved;
    };
    // Out-of-range values do not all go to the nearest end. TraceSize and TextColor treat a
    // negative as a very large number, so -1 becomes 0x7FFFFFFF and 0xFFFFFF, while TraceLevel or
    // BackColor turn -1 into 0. A key is not clamped at all: 0x1A25 has a bit that no key may
    // have, and the result is 0, no key.
    const Case cases[] = {
        {&CDataMgr::TraceLevel, "TraceLevel", -1, 0},
        {&CDataMgr::TraceLevel, "TraceLevel", 5, 5},
        {&CDataMgr::TraceLevel, "TraceLevel", 6, 5},
        {&CDataMgr::TraceSize, "TraceSize", 1000, 0x100000},
        {&CDataMgr::TraceSize, "TraceSize", 0, 0x100000},
        {&CDataMgr::TraceSize, "TraceSize", 0x100000, 0x100000},
        {&CDataMgr::TraceSize, "TraceSize", 0x7FFFFFFF, 0x7FFFFFFF},
        {&CDataMgr::TraceSize, "TraceSize", -1, 0x7FFFFFFF},
        {&CDataMgr::TraceSize, "TraceSize", (int)0x80000000u, 0x7FFFFFFF},
        {&CDataMgr::BackupLevel, "BackupLevel", -1, 0},
        {&CDataMgr::BackupLevel, "BackupLevel", 9, 9},
        {&CDataMgr::BackupLevel, "BackupLevel", 10, 9},
        {&CDataMgr::BackupLevel, "BackupLevel", 2147483647, 9},
        {&CDataMgr::Language, "Language", 5, 1},
        {&CDataMgr::Language, "Language", 2, 1},
        {&CDataMgr::Language, "Language", -1, 0},
        {&CDataMgr::NoNeedGloom, "NoNeedGloom", 7, 1},
        {&CDataMgr::NoNeedCompatible, "NoNeedCompatible", -7, 0},
        {&CDataMgr::NoTrayIcon, "NoTrayIcon", 2, 1},
        {&CDataMgr::SmoothDrag, "SmoothDrag", -1, 0},
        {&CDataMgr::ToolTip, "ToolTip", 2, 1},
        {&CDataMgr::ChangeTextColor, "ChangeTextColor", 2, 1},
        {&CDataMgr::TextColor, "TextColor", 0xFFFFFF, 0xFFFFFF},
        {&CDataMgr::TextColor, "TextColor", 0x1000000, 0xFFFFFF},
        {&CDataMgr::TextColor, "TextColor", -1, 0xFFFFFF},
        {&CDataMgr::TextColor, "TextColor", 0x123456, 0x123456},
        {&CDataMgr::BackColor, "BackColor", 31, 30},
        {&CDataMgr::BackColor, "BackColor", -1, 0},
        {&CDataMgr::BackColor, "BackColor", 6, 6},
        {&CDataMgr::IconOffsetX, "IconOffsetX", -45, -30},
        {&CDataMgr::IconOffsetY, "IconOffsetY", 31, 30},
        {&CDataMgr::TextOffsetX, "TextOffsetX", -30, -30},
        {&CDataMgr::TextOffsetY, "TextOffsetY", 100, 30},
        {&CDataMgr::Num, "Num", -3, 0},
        {&CDataMgr::Num, "Num", 9999, 9999},
        {&CDataMgr::VerCheck, "VerCheck", 2, 1},
        {&CDataMgr::Proxy, "Proxy", -1, 0},
        {&CDataMgr::OrderKeep, "OrderKeep", 2, 1},
        {&CDataMgr::OrderKeep, "OrderKeep", 1, 1},
        {&CDataMgr::OrderBeside, "OrderBeside", -1, 0},
        {&CDataMgr::KeyMoveLeft, "KeyMoveLeft", 0x0A25, 0x0A25},
        {&CDataMgr::KeyByTitle, "KeyByTitle", 0x1A25, 0},
        {&CDataMgr::KeyUndo, "KeyUndo", -1, 0},
    };
    // One flag per accessor, kept across all cases, because a single field's cases are spread over
    // several rounds of the loop.
    bool clampedBy[sizeof(kValidAccessors) / sizeof(kValidAccessors[0])] = {};
    for (const Case& c : cases) {
        CDataMgr data;
        // A new record has TraceSize 0, which is below its minimum. Setting it first leaves the
        // case's own field as the one out of range, and a TraceSize case overwrites it on the next
        // line.
        data.TraceSize = 0x100000;
        data.*c.field = c.stored;
        // Start-up's reading before the save gives what the save will store, and changes nothing.
        for (size_t i = 0; i < sizeof(kValidAccessors) / sizeof(kValidAccessors[0]); i++) {
            const ValidAccessor& a = kValidAccessors[i];
            // Fields without an accessor, such as SmoothDrag or the keys, match nothing here and
            // are checked through Validate alone.
            if (a.field == c.field) {
                EXPECT_EQ(c.saved, (data.*a.accessor)()) << c.name << " stored as " << c.stored;
                EXPECT_EQ(c.stored, data.*c.field) << c.name;
                // Only a case that changes the value counts. TraceLevel 5 saved as 5 would pass
                // even if the accessor returned the raw field; 6 saved as 5 would not.
                clampedBy[i] = clampedBy[i] || c.stored != c.saved;
            }
        }
        // Has to come after the accessor checks, since it overwrites the stored value they start
        // from.
        data.Validate(NothingExists);
        EXPECT_EQ(c.saved, data.*c.field) << c.name << " stored as " << c.stored;
    }
    // Guards the table of cases itself: an accessor listed without a clamping case fails here, and
    // the number printed is its index in kValidAccessors.
    for (size_t i = 0; i < sizeof(clampedBy) / sizeof(clampedBy[0]); i++)
        EXPECT_TRUE(clampedBy[i]) << "accessor " << i << " is never seen clamping";
}
TEST(DataMgrValidate, ClampsEveryFieldToItsRange)
{
    ClampsEveryFieldToItsRange();
}

NO_VPTR_CHECK static void InRangeRecordIsLeftAlone()
{
    CDataMgr data;
    data.TraceLevel = 3;
    // Must be set, unlike the fields left at 0: the 0 of a new record is outside the range of
    // TraceSize and Validate would raise it to 0x100000.
    data.TraceSize = 2000000;
    data.BackupLevel = 4;
    data.Language = 1;
    data.SmoothDrag = 1;
    data.TextColor = 0xABCDEF;
    // This and the two offsets below sit exactly on the ends of their ranges, 30 and -30, so a
    // comparison that is off by one would change them.
    data.BackColor = 30;
    data.IconOffsetX = -30;
    data.TextOffsetY = 30;
    CDataMgr before;
    before = data;
    data.Validate(NothingExists);
    for (const IntField& f : kIntFields)
        EXPECT_EQ(before.*f.field, data.*f.field) << f.name;
}
TEST(DataMgrValidate, InRangeRecordIsLeftAlone)
{
    InRangeRecordIsLeftAlone();
}

// A sound is played only if its name is an existing file. Without one the name becomes empty and
// the flag 0; with one the name stays and the flag is just clamped to 0 or 1.
NO_VPTR_CHECK static void SoundNeedsAnExistingFile()
{
    struct Case
    {
        const char* name;
        int play;
        const char* savedName;
        int savedPlay;
    };
    const Case cases[] = {
        {"", 1, "", 0},             // nothing to play
        {kWave, 1, kWave, 1},       // kept
        {kWave, 0, kWave, 0},       // kept, still off
        {kWave, 5, kWave, 1},       // flag clamped first
        {"C:\\gone.wav", 1, "", 0}, // vanished file: name cleared
        {"C:\\gone.wav", 0, "", 0}, // cleared even when not played
    };
    for (const Case& c : cases) {
        // Every case runs once for each sound, with the roles of tested and untouched sound
        // swapped.
        for (int which = 0; which < 2; which++) {
            CDataMgr data;
            char* lpszName = which == 0 ? data.SoundFileName_0 : data.SoundFileName_1;
            // References and pointers into the record, not copies, so the checks after Validate
            // see what it wrote.
            int& play = which == 0 ? data.PlaySound_0 : data.PlaySound_1;
            char* lpszOther = which == 0 ? data.SoundFileName_1 : data.SoundFileName_0;
            int& otherPlay = which == 0 ? data.PlaySound_1 : data.PlaySound_0;
            strcpy(lpszName, c.name);
            play = c.play;
            // The other sound is made valid and switched on, so a Validate that cleared or
            // switched off the wrong one would show up below.
            strcpy(lpszOther, kWave);
            otherPlay = 1;
            data.Validate(OnlyWaveExists);
            EXPECT_STREQ(c.savedName, lpszName) << "sound " << which << " '" << c.name << "' " << c.play;
            EXPECT_EQ(c.savedPlay, play) << "sound " << which << " '" << c.name << "' " << c.play;
            // The two sounds are checked independently.
            EXPECT_STREQ(kWave, lpszOther);
            EXPECT_EQ(1, otherPlay);
        }
    }
}
TEST(DataMgrValidate, SoundNeedsAnExistingFile)
{
    SoundNeedsAnExistingFile();
}

// Validate lowers the count from 10001 to the maximum of 9999 without reallocating. Entry 9998 is
// therefore the last one still counted, and it must keep its name. Afterwards Num can be smaller
// than the number of entries the array was made with.
NO_VPTR_CHECK static void LoweringNumKeepsTheArray()
{
    CDataMgr data;
    ASSERT_TRUE(data.SetSuspensionCount(10001));
    strcpy(data.lpSuspension[9998].szFileName, "C:\\last.exe");
    SUSPENSION_ITEM* lpBefore = data.lpSuspension;
    data.Validate(NothingExists);
    EXPECT_EQ(9999, data.Num);
    EXPECT_EQ(lpBefore, data.lpSuspension);
    EXPECT_STREQ("C:\\last.exe", data.lpSuspension[9998].szFileName);
}
TEST(DataMgrValidate, LoweringNumKeepsTheArray)
{
    LoweringNumKeepsTheArray();
}

NO_VPTR_CHECK static void NegativeZeroAndSome()
{
    CDataMgr data;
    ASSERT_TRUE(data.SetSuspensionCount(2));
    // One entry is disabled and the other named, so that both differ from a fresh entry when the
    // count is set again below.
    data.lpSuspension[0].bEnabled = 0;
    strcpy(data.lpSuspension[1].szFileName, "C:\\a.exe");
    SUSPENSION_ITEM* lpBefore = data.lpSuspension;

    // A refused count changes nothing: count, array and entries stay as they were.
    EXPECT_FALSE(data.SetSuspensionCount(-1));
    EXPECT_EQ(2, data.Num);
    EXPECT_EQ(lpBefore, data.lpSuspension);
    EXPECT_STREQ("C:\\a.exe", data.lpSuspension[1].szFileName);

    // Every entry comes back fresh: enabled, no name.
    ASSERT_TRUE(data.SetSuspensionCount(3));
    // Setting a count replaces the list rather than extending it: going from 2 to 3 also resets
    // the two entries that were there.
    ASSERT_EQ(3, data.Num);
    ASSERT_NE(nullptr, data.lpSuspension);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(1, data.lpSuspension[i].bEnabled) << i;
        EXPECT_STREQ("", data.lpSuspension[i].szFileName) << i;
    }

    // Zero is a valid count, not a failure; it releases the array and leaves a null pointer.
    EXPECT_TRUE(data.SetSuspensionCount(0));
    EXPECT_EQ(0, data.Num);
    EXPECT_EQ(NULL, data.lpSuspension);
}
TEST(DataMgrSetSuspensionCount, NegativeZeroAndSome)
{
    NegativeZeroAndSome();
}

namespace {

// Gives a record distinct contents derived from seed, so two records filled with distant seeds
// differ in every integer of the table. The values ignore the valid ranges, so a filled record
// suits assignment tests, not Validate. A failing ASSERT_TRUE leaves only this function, and the
// caller carries on.
NO_VPTR_CHECK void Fill(CDataMgr& data, int seed)
{
    int i = seed;
    // Consecutive values, so fields mixed up in a copy are noticed: seed 100 gives TraceLevel 101
    // and TraceSize 102. Num is in the table too and briefly gets a count with no array behind it,
    // so SetSuspensionCount has to come after this loop.
    for (const IntField& f : kIntFields)
        data.*f.field = ++i;
    strcpy(data.SoundFileName_0, "C:\\in.wav");
    strcpy(data.SoundFileName_1, "C:\\out.wav");
    ASSERT_TRUE(data.SetSuspensionCount(3));
    for (int n = 0; n < 3; n++) {
        // Gives 0, 1, 0, where a fresh entry has 1, so a copy that only allocated new entries
        // would differ.
        data.lpSuspension[n].bEnabled = n % 2;
        snprintf(data.lpSuspension[n].szFileName, DATAMGR_PATH_SIZE, "C:\\app%d.exe", n + seed);
    }
    ASSERT_TRUE(data.SetOrderCount(2));
    for (int n = 0; n < 2; n++) {
        snprintf(data.lpOrder[n].szFileName, DATAMGR_PATH_SIZE, "C:\\ranked%d.exe", n + seed);
        data.lpOrder[n].nPin = n == 0 ? ORDER_PIN_LAST : ORDER_PIN_NONE;
    }
}

} // namespace

// Assigns over a record that already has lists of its own, then alters and releases the source's
// lists to show that the copy does not depend on them.
NO_VPTR_CHECK static void CopiesEverythingDeeply()
{
    CDataMgr src;
    Fill(src, 100);
    CDataMgr copy;
    Fill(copy, 500); // its own array must be released, not leaked
    copy = src;

    for (const IntField& f : kIntFields)
        EXPECT_EQ(src.*f.field, copy.*f.field) << f.name;
    EXPECT_STREQ("C:\\in.wav", copy.SoundFileName_0);
    EXPECT_STREQ("C:\\out.wav", copy.SoundFileName_1);
    ASSERT_EQ(3, copy.Num);
    ASSERT_NE(nullptr, copy.lpSuspension);
    EXPECT_NE(src.lpSuspension, copy.lpSuspension);
    // Compares the entries byte for byte, including what follows the terminator of each name, so
    // it expects whole entries to be copied.
    EXPECT_EQ(0, memcmp(src.lpSuspension, copy.lpSuspension, 3 * sizeof(SUSPENSION_ITEM)));

    // Changing or replacing the source's list leaves the copy alone.
    strcpy(src.lpSuspension[0].szFileName, "C:\\changed.exe");
    // The source's entry 1 was filled with 1 % 2 = 1, and the copy must still have that 1.
    src.lpSuspension[1].bEnabled = 7;
    EXPECT_STREQ("C:\\app100.exe", copy.lpSuspension[0].szFileName);
    EXPECT_EQ(1, copy.lpSuspension[1].bEnabled);
    // Releases the source's array. Had the copy shared it, the next check would read freed memory.
    ASSERT_TRUE(src.SetSuspensionCount(0));
    EXPECT_STREQ("C:\\app102.exe", copy.lpSuspension[2].szFileName);

    // The ranking too.
    ASSERT_EQ(2, copy.OrderNum);
    ASSERT_NE(nullptr, copy.lpOrder);
    EXPECT_NE(src.lpOrder, copy.lpOrder);
    strcpy(src.lpOrder[0].szFileName, "C:\\changed.exe");
    EXPECT_STREQ("C:\\ranked100.exe", copy.lpOrder[0].szFileName);
    EXPECT_STREQ("C:\\ranked101.exe", copy.lpOrder[1].szFileName);
    EXPECT_EQ(ORDER_PIN_LAST, copy.lpOrder[0].nPin) << "a pin goes with its program";
    EXPECT_EQ(ORDER_PIN_NONE, copy.lpOrder[1].nPin);
}
TEST(DataMgrAssign, CopiesEverythingDeeply)
{
    CopiesEverythingDeeply();
}

// The source has no lists, so assignment must release those the target had and leave null pointers
// and zero counts, not keep old entries.
NO_VPTR_CHECK static void EmptyListAndUnterminatedNames()
{
    CDataMgr src;
    memset(src.SoundFileName_0, 'a', DATAMGR_PATH_SIZE); // no terminator at all
    CDataMgr copy;
    Fill(copy, 1);
    copy = src;
    EXPECT_EQ(0, copy.Num);
    EXPECT_EQ(NULL, copy.lpSuspension);
    EXPECT_EQ(0, copy.OrderNum);
    EXPECT_EQ(NULL, copy.lpOrder);
    // The copy holds one character less than the buffer, with the terminator in the last place. A
    // copy that looked for the end of the string would have run on past the source's array.
    EXPECT_EQ(std::string(DATAMGR_PATH_SIZE - 1, 'a'), copy.SoundFileName_0);
    EXPECT_STREQ("", copy.SoundFileName_1);
}
TEST(DataMgrAssign, EmptyListAndUnterminatedNames)
{
    EmptyListAndUnterminatedNames();
}

// An assignment that released its own list before copying would read freed memory here. The
// pointer must even stay the same, so the list is not rebuilt either.
NO_VPTR_CHECK static void SelfAssignmentKeepsTheList()
{
    CDataMgr data;
    Fill(data, 10);
    SUSPENSION_ITEM* lpBefore = data.lpSuspension;
    // Assigning through a reference performs the same self-assignment without the warning that
    // some compilers give for data = data.
    CDataMgr& same = data;
    data = same;
    EXPECT_EQ(lpBefore, data.lpSuspension);
    ASSERT_EQ(3, data.Num);
    EXPECT_STREQ("C:\\app12.exe", data.lpSuspension[2].szFileName);
    EXPECT_STREQ("C:\\in.wav", data.SoundFileName_0);
}
TEST(DataMgrAssign, SelfAssignmentKeepsTheList)
{
    SelfAssignmentKeepsTheList();
}

namespace {

// Replaces the whole ranking with these names in order. Pins are not written, and a name longer
// than DATAMGR_PATH_SIZE - 1 is cut by snprintf.
NO_VPTR_CHECK void SetRanking(CDataMgr& data, const std::vector<std::string>& names)
{
    ASSERT_TRUE(data.SetOrderCount((int)names.size()));
    for (size_t i = 0; i < names.size(); i++)
        snprintf(data.lpOrder[i].szFileName, DATAMGR_PATH_SIZE, "%s", names[i].c_str());
}

NO_VPTR_CHECK std::vector<std::string> RankingOf(const CDataMgr& data)
{
    std::vector<std::string> names;
    // The null test comes first, so a record whose count is set but whose array is missing reads
    // as an empty ranking.
    for (int i = 0; data.lpOrder != NULL && i < data.OrderNum; i++)
        names.push_back(data.lpOrder[i].szFileName);
    return names;
}

} // namespace

NO_VPTR_CHECK static void CountWithinItsBound()
{
    CDataMgr data;
    SetRanking(data, {"C:\\a.exe", "C:\\b.exe"});
    ORDER_ITEM* lpBefore = data.lpOrder;
    // The two values just outside 0 to ORDER_RANK_MAX; both must be refused with the array and
    // names intact.
    for (int n : {-1, ORDER_RANK_MAX + 1}) {
        EXPECT_FALSE(data.SetOrderCount(n)) << n;
        EXPECT_EQ(lpBefore, data.lpOrder) << n;
        EXPECT_EQ((std::vector<std::string>{"C:\\a.exe", "C:\\b.exe"}), RankingOf(data)) << n;
    }
    ASSERT_TRUE(data.SetOrderCount(ORDER_RANK_MAX));
    EXPECT_EQ(ORDER_RANK_MAX, data.OrderNum);
    EXPECT_STREQ("", data.lpOrder[ORDER_RANK_MAX - 1].szFileName) << "fresh entries have no name";
    EXPECT_TRUE(data.SetOrderCount(0));
    EXPECT_EQ(0, data.OrderNum);
    EXPECT_EQ(NULL, data.lpOrder);
}
TEST(DataMgrOrder, CountWithinItsBound)
{
    CountWithinItsBound();
}

// Validate closes up the ranking: entries with an empty name go, the others keep their order, and
// the count follows. When nothing remains, the array is released as well.
NO_VPTR_CHECK static void ValidateDropsEntriesWithoutAName()
{
    struct Case
    {
        const char* name;
        std::vector<std::string> ranking;
        int num;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"empty names close up", {"", "C:\\a.exe", "", "", "C:\\b.exe", ""}, 6, {"C:\\a.exe", "C:\\b.exe"}},
        {"only empty names", {"", ""}, 2, {}},
        {"a count lowered keeps the first", {"C:\\a.exe", "C:\\b.exe", "C:\\c.exe"}, 2, {"C:\\a.exe", "C:\\b.exe"}},
        {"a negative count", {"C:\\a.exe"}, -5, {}},
    };
    for (const Case& c : cases) {
        CDataMgr data;
        SetRanking(data, c.ranking);
        // Set directly, bypassing SetOrderCount, to make count and array disagree. In a new case
        // keep num no higher than the number of names, since the array was requested with only
        // that many entries.
        data.OrderNum = c.num;
        data.Validate(NothingExists);
        EXPECT_EQ(c.kept, RankingOf(data)) << c.name;
        EXPECT_EQ((int)c.kept.size(), data.OrderNum) << c.name;
        EXPECT_EQ(c.kept.empty(), data.lpOrder == NULL) << c.name;
    }
    // A pin that is neither first nor last is none; it stays with its program as names close up.
    CDataMgr pinned;
    SetRanking(pinned, {"", "C:\\a.exe", "C:\\b.exe", "C:\\c.exe", "C:\\d.exe"});
    // The first pin belongs to the nameless entry and must vanish with it. The remaining LAST, 3,
    // -1, FIRST become LAST, NONE, NONE, FIRST for a, b, c and d. If only names moved up, a.exe
    // would wrongly show FIRST.
    const int anPins[] = {ORDER_PIN_FIRST, ORDER_PIN_LAST, 3, -1, ORDER_PIN_FIRST};
    for (int i = 0; i < 5; i++)
        pinned.lpOrder[i].nPin = anPins[i];
    pinned.ValidateOrder();
    ASSERT_EQ(4, pinned.OrderNum);
    EXPECT_EQ((std::vector<int>{ORDER_PIN_LAST, ORDER_PIN_NONE, ORDER_PIN_NONE, ORDER_PIN_FIRST}),
              (std::vector<int>{pinned.lpOrder[0].nPin, pinned.lpOrder[1].nPin, pinned.lpOrder[2].nPin,
                                pinned.lpOrder[3].nPin}));
    EXPECT_STREQ("C:\\a.exe", pinned.lpOrder[0].szFileName);

    // A count without its array, and one beyond the bound.
    CDataMgr bare;
    // A count of 3 with a null array must become 0 without any entry being read.
    bare.OrderNum = 3;
    bare.ValidateOrder();
    EXPECT_EQ(0, bare.OrderNum);
    CDataMgr full;
    ASSERT_TRUE(full.SetOrderCount(ORDER_RANK_MAX));
    for (int i = 0; i < ORDER_RANK_MAX; i++)
        snprintf(full.lpOrder[i].szFileName, DATAMGR_PATH_SIZE, "C:\\p%d.exe", i);
    // The array has ORDER_RANK_MAX entries, so the count has to be cut to that bound before the
    // entries are walked; the extra 40 do not exist.
    full.OrderNum = ORDER_RANK_MAX + 40;
    full.ValidateOrder();
    EXPECT_EQ(ORDER_RANK_MAX, full.OrderNum);
    // An unterminated name is cut, not read past its end.
    memset(full.lpOrder[0].szFileName, 'z', DATAMGR_PATH_SIZE);
    full.ValidateOrder();
    EXPECT_EQ(std::string(DATAMGR_PATH_SIZE - 1, 'z'), full.lpOrder[0].szFileName);
}
TEST(DataMgrOrder, ValidateDropsEntriesWithoutAName)
{
    ValidateDropsEntriesWithoutAName();
}

// The second index of a move is where the entry stands afterwards, and the entries between shift
// by one: 0 to 3 turns A B C D into B C D A. Moving an entry onto itself succeeds, while an index
// outside the ranking fails and changes nothing.
NO_VPTR_CHECK static void MovesAndRemovals()
{
    const std::vector<std::string> abcd = {"A", "B", "C", "D"};
    struct Case
    {
        const char* name;
        // Removals use only from; their to is a 0 that nothing reads.
        int from, to;
        bool ok;
        std::vector<std::string> after;
    };
    const Case moves[] = {
        {"down one", 1, 2, true, {"A", "C", "B", "D"}},
        {"up one", 2, 1, true, {"A", "C", "B", "D"}},
        {"first to last", 0, 3, true, {"B", "C", "D", "A"}},
        {"last to first", 3, 0, true, {"D", "A", "B", "C"}},
        {"in place", 2, 2, true, abcd},
        {"above the first", 0, -1, false, abcd},
        {"below the last", 3, 4, false, abcd},
        {"from outside", 4, 0, false, abcd},
    };
    for (const Case& c : moves) {
        CDataMgr data;
        SetRanking(data, abcd);
        // Compared with 0 so that any non-zero result counts as success.
        EXPECT_EQ(c.ok, data.MoveOrder(c.from, c.to) != 0) << c.name;
        EXPECT_EQ(c.after, RankingOf(data)) << c.name;
    }
    const Case removals[] = {
        {"the first", 0, 0, true, {"B", "C", "D"}},
        {"the last", 3, 0, true, {"A", "B", "C"}},
        {"outside", 4, 0, false, abcd},
        {"negative", -1, 0, false, abcd},
    };
    for (const Case& c : removals) {
        CDataMgr data;
        SetRanking(data, abcd);
        EXPECT_EQ(c.ok, data.RemoveOrder(c.from) != 0) << c.name;
        EXPECT_EQ(c.after, RankingOf(data)) << c.name;
        EXPECT_EQ((int)c.after.size(), data.OrderNum) << c.name;
    }
    CDataMgr one;
    // Removing the only entry also releases the array. Index 0 is then outside the ranking, so
    // even the move in place is refused.
    SetRanking(one, {"A"});
    EXPECT_TRUE(one.RemoveOrder(0));
    EXPECT_EQ(0, one.OrderNum);
    EXPECT_EQ(NULL, one.lpOrder);
    EXPECT_FALSE(one.MoveOrder(0, 0));
    EXPECT_FALSE(one.RemoveOrder(0));
}
TEST(DataMgrOrder, MovesAndRemovals)
{
    MovesAndRemovals();
}

// Copies the ranking from one record into another that has edits of its own; the flags, keys and
// colors of the target must survive.
NO_VPTR_CHECK static void AssignOrderTakesOnlyTheRanking()
{
    CDataMgr live, work;
    SetRanking(live, {"C:\\learnt.exe", "C:\\meanwhile.exe"});
    // The two records differ in this flag, so a copy of more than the ranking would turn the 0 in
    // work into 1.
    live.OrderKeep = 1;
    SetRanking(work, {"C:\\old.exe"});
    work.OrderKeep = 0;
    work.KeyUndo = 0x025A;
    work.TextColor = 0x123456;
    ASSERT_TRUE(work.AssignOrder(live));
    EXPECT_EQ((std::vector<std::string>{"C:\\learnt.exe", "C:\\meanwhile.exe"}), RankingOf(work));
    EXPECT_NE(live.lpOrder, work.lpOrder);
    EXPECT_EQ(0, work.OrderKeep) << "the flags are the dialog's";
    EXPECT_EQ(0x025A, work.KeyUndo);
    EXPECT_EQ(0x123456, work.TextColor);
    // Self-assignment must keep both entries rather than release them before copying.
    ASSERT_TRUE(work.AssignOrder(work));
    EXPECT_EQ(2, work.OrderNum);
    CDataMgr empty;
    // An empty source counts as success and empties the target, releasing its array.
    ASSERT_TRUE(work.AssignOrder(empty));
    EXPECT_EQ(0, work.OrderNum);
    EXPECT_EQ(NULL, work.lpOrder);
}
TEST(DataMgrOrder, AssignOrderTakesOnlyTheRanking)
{
    AssignOrderTakesOnlyTheRanking();
}
