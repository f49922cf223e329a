/*
 * Exercises CDataMgr's loading and saving of its INI file against real files on disk. A typical
 * test writes exact bytes into a folder of its own, loads them into a record, changes fields or
 * lists, and saves with Save, SaveOrder or SavePending. The result is then read back through the
 * Windows profile functions, as raw bytes, or by loading a second record. The trace object and the
 * save-failure handler are process-wide, so a test that installs one takes it out again before it
 * ends. One test starts this same executable a second time and kills it in the middle of its
 * saves.
 */
#include "misc/Trace.h"
#include "settings/DataMgr.h"
#include "settings/KeyList.h"
#include "tests/win32/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// A folder of its own per test, with the INI files written as plain text.
class DataMgrIni : public ::testing::Test
{
protected:
    // Only the folder is made here. The INI file itself is left absent, which DefaultsWithoutAFile
    // and FreshSaveWritesSectionsAndKeysInOrder rely on.
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        char dir[MAX_PATH];
        // No separator stands before the name because GetTempPathA returns a path that ends in a
        // backslash. The process id keeps apart two runs at the same time, including the child
        // process that the kill test starts.
        snprintf(dir, sizeof(dir), "%skestrel-settings-%lu-%s", temp, GetCurrentProcessId(), info->name());
        m_dir = dir;
        CreateDirectoryA(m_dir.c_str(), NULL);
        m_ini = m_dir + "\\Kestrel.ini";
    }

    // RemoveDirectoryA removes only an empty folder, so a file made in any other way than through
    // Create has to be put into m_files by its test: trace logs, files made by a save, a leftover
    // ".tmp". A path listed twice does no harm, since the second delete merely fails.
    void TearDown() override
    {
        for (const std::string& file : m_files)
            DeleteFileA(file.c_str());
        // Deleted by its own name because a save may have made it without Create ever listing it.
        DeleteFileA(m_ini.c_str());
        RemoveDirectoryA(m_dir.c_str());
    }

    // Binary mode keeps line ends, byte order marks and zero bytes exactly as given, and an
    // existing file of that name is replaced as a whole. The open is checked with EXPECT because
    // gtest's ASSERT macros need a function that returns void; the path is returned even if the
    // open failed.
    std::string Create(const char* name, const std::string& text)
    {
        std::string path = m_dir + "\\" + name;
        FILE* fp = fopen(path.c_str(), "wb");
        EXPECT_NE((FILE*)NULL, fp) << path;
        if (fp != NULL) {
            fwrite(text.data(), 1, text.size(), fp);
            fclose(fp);
        }
        m_files.push_back(path);
        return path;
    }

    void WriteIni(const std::string& text) { Create("Kestrel.ini", text); }

    // Reads as any other program would, through the system's profile call. The default text tells
    // an absent key ("<missing>") from one that is present with an empty value (""), and several
    // tests depend on that difference.
    std::string Key(const char* section, const char* key, const char* missing = "<missing>")
    {
        char value[300];
        GetPrivateProfileStringA(section, key, missing, value, sizeof(value), m_ini.c_str());
        return value;
    }

    std::string m_dir;
    std::string m_ini;
    // Paths for TearDown to delete; repeated WriteIni calls list the same one again.
    std::vector<std::string> m_files;
};

// Save as it always was: every key through its own profile write. Only the entries differ from
// CDataMgr::Save, so the two files must come out the same.
void SaveKeyByKey(CDataMgr& data, const std::string& path)
{
    // The list is taken off the record for this one Save, which then has no entries to write, and
    // is put back before the loop reads it. Num stays as it is, so the loop still knows the count.
    SUSPENSION_ITEM* lpItems = data.lpSuspension;
    data.lpSuspension = NULL;
    data.Save(path.c_str());
    data.lpSuspension = lpItems;
    for (int n = 0; lpItems != NULL && n < data.Num; n++) {
        char key[32];
        // The width of three is a minimum: entry 7 is Enabled_007, entry 1000 is Enabled_1000.
        snprintf(key, sizeof(key), "Enabled_%03d", n);
        data.WriteProfileInt("SUSPENSION", key, lpItems[n].bEnabled, path.c_str(), "%d");
        snprintf(key, sizeof(key), "FileName_%03d", n);
        WritePrivateProfileStringA("SUSPENSION", key, lpItems[n].szFileName, path.c_str());
    }
}

// "[name]" and its lines up to the next section.
// The KEYS lines a save writes, a command's key in the order of settings/KeyList.h; the keys
// are those of lpnKeys (NULL: none).
std::vector<std::string> KeyLines(const int* lpnKeys = NULL)
{
    // MoveKeys=0 is fixed here, so the result fits only records whose two move keys are not the
    // Ctrl+Win+Left and Right pair; for that pair a save writes 1. An array passed in needs
    // KEYCMD_COUNT values in the order of g_lpszKeyNames. With 0x0654 at KEYCMD_BY_TITLE the
    // matching line is "ByTitle=0x0654".
    std::vector<std::string> lines = {"MoveKeys=0"};
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        char szLine[64];
        snprintf(szLine, sizeof(szLine), "%s=0x%04x", g_lpszKeyNames[n], lpnKeys != NULL ? lpnKeys[n] : 0);
        lines.push_back(szLine);
    }
    return lines;
}

// The header must match in case and be followed by CRLF. The section ends at the first line that
// begins with a bracket, or at the end of the file.
std::string SectionText(const std::string& file, const char* name)
{
    size_t at = file.find(std::string("[") + name + "]\r\n");
    if (at == std::string::npos)
        return "<no section>";
    size_t end = file.find("\r\n[", at);
    // The 2 keeps the last line's CRLF and leaves out the next bracket. In "[A]\r\nx=1\r\n[B]" the
    // break before [B] is at 8, so 10 characters are returned: "[A]\r\nx=1\r\n".
    return file.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
}

// As a file of an earlier run: Wine reads a file written in the last moments again at every call.
void MakeOld(const std::string& path)
{
    // Access to the attributes is enough for SetFileTime, so the contents are not opened for
    // writing.
    HANDLE hFile = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile) << path;
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    // A FILETIME counts units of 100 nanoseconds, so this goes back 3600 seconds of 10000000
    // units, one hour. The subtraction is made on the joined 64-bit value because it may borrow
    // from the high half.
    t.QuadPart -= 3600ull * 10000000ull;
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    // The two NULLs leave the creation and access times alone; the last write time is the one that
    // changes.
    SetFileTime(hFile, NULL, NULL, &ft);
    CloseHandle(hFile);
}

// KEY=VALUE appended under SECTION; a header is written only when the section changes, since a
// repeated header is not read. lpszLast holds the section of the last entry.
void AppendEntry(std::string& text, const char*& lpszLast, const char* section, const char* key,
                 const std::string& value)
{
    // Callers begin with "" so that the first entry gets its header, and they must keep the
    // entries of one section next to each other, or its header would be repeated. The pointer is
    // kept and not the text, so the section names have to outlive the calls; here they are
    // literals.
    if (strcmp(lpszLast, section) != 0)
        text += std::string("[") + section + "]\r\n";
    lpszLast = section;
    text += std::string(key) + "=" + value + "\r\n";
}

// Works out the expected default of Language from the machine's own locale, so
// DefaultsWithoutAFile holds wherever it runs: 0 for country code 81, 1 for another code or when
// the locale cannot be read.
int LocaleLanguage()
{
    char country[128];
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY, country, sizeof(country)) == 0)
        return 1;
    return atoi(country) == 81 ? 0 : 1;
}

} // namespace

// A missing file is no failure: Load returns TRUE and leaves the defaults, with no suspension list
// allocated.
TEST_F(DataMgrIni, DefaultsWithoutAFile)
{
    CDataMgr data;
    EXPECT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(1, data.SmoothDrag);
    EXPECT_EQ(1048576, data.TraceSize);
    EXPECT_EQ(LocaleLanguage(), data.Language);
    // Fields whose default is 0, held as pointers so that one loop can check them. A failure
    // prints the index in this table, counted from 0: "field 15" is Num.
    const int* others[] = {&data.TraceLevel,       &data.BackupLevel, &data.NoNeedGloom,     &data.NoTrayIcon,
                           &data.NoNeedCompatible, &data.ToolTip,     &data.ChangeTextColor, &data.TextColor,
                           &data.BackColor,        &data.IconOffsetX, &data.IconOffsetY,     &data.TextOffsetX,
                           &data.TextOffsetY,      &data.PlaySound_0, &data.PlaySound_1,     &data.Num,
                           &data.VerCheck,         &data.Proxy};
    for (size_t i = 0; i < sizeof(others) / sizeof(others[0]); i++)
        EXPECT_EQ(0, *others[i]) << "field " << i;
    EXPECT_STREQ("", data.SoundFileName_0);
    EXPECT_STREQ("", data.SoundFileName_1);
    EXPECT_EQ(NULL, data.lpSuspension);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_ini.c_str())) << "loading creates no file";
}

// Load keeps a number as it finds it, even outside its range. Save brings it into range, writes
// that and stores it in the record as well: a TraceLevel of 9 is 9 after the load and 5 after the
// save, while a TextOffsetY of -7 is in range and stays.
TEST_F(DataMgrIni, ValuesAreUsedAsReadUntilSaveClampsThem)
{
    struct Case
    {
        const char* section;
        const char* key;
        // A pointer to member lets one row name both the INI key and the field it must land in.
        int CDataMgr::*field;
        int loaded;
        const char* saved;
    };
    // Rows of one section stand together because AppendEntry writes a header at each change of
    // section.
    const Case cases[] = {
        {"TRACE", "TraceSize", &CDataMgr::TraceSize, 1000, "1048576"},
        {"TRACE", "TraceLevel", &CDataMgr::TraceLevel, 9, "5"},
        {"GENERAL", "Language", &CDataMgr::Language, 7, "1"},
        {"GUI", "IconOffsetX", &CDataMgr::IconOffsetX, -45, "-30"},
        {"GUI", "TextOffsetY", &CDataMgr::TextOffsetY, -7, "-7"},
        {"GUI", "BackColor", &CDataMgr::BackColor, 31, "30"},
        {"GUI", "TextColor", &CDataMgr::TextColor, -1, "16777215"},
        {"ETC", "Proxy", &CDataMgr::Proxy, 2, "1"},
    };
    std::string text;
    const char* lpszSection = "";
    for (const Case& c : cases)
        AppendEntry(text, lpszSection, c.section, c.key, std::to_string(c.loaded));
    WriteIni(text);

    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    for (const Case& c : cases)
        EXPECT_EQ(c.loaded, data.*c.field) << c.key;

    EXPECT_TRUE(data.Save(m_ini.c_str()));
    for (const Case& c : cases) {
        EXPECT_EQ(c.saved, Key(c.section, c.key)) << c.key;
        EXPECT_EQ(atoi(c.saved), data.*c.field) << c.key << ": the live record is validated too";
    }
}

// Values below the range do not all go to its lower end: 1000 is raised to 1048576 in the test
// above, but -1 becomes the upper end, 2147483647. TextColor does the same there, from -1 to
// 16777215. A rewrite of the limits with a plain signed comparison would break this.
TEST_F(DataMgrIni, NegativeTraceSizeIsSavedAsTheLargest)
{
    WriteIni("[TRACE]\r\nTraceSize=-1\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(-1, data.TraceSize);
    data.Save(m_ini.c_str());
    EXPECT_EQ("2147483647", Key("TRACE", "TraceSize"));
}

// The existence of a sound file is checked by the save and not by the load. After Load the
// vanished name is still in the record; Save then clears both the flag and the name. The keys are
// written with an empty value, not left out, which is why "" is expected and not "<missing>".
TEST_F(DataMgrIni, SoundNeedsAnExistingFile)
{
    // Four bytes are enough, since the file only has to exist for its name to be kept.
    std::string wave = Create("start.wav", "RIFF");
    std::string gone = m_dir + "\\gone.wav";

    // No name for the start sound, a vanished file for the end sound.
    WriteIni("[SOUND]\r\nPlaySound_0=1\r\nPlaySound_1=1\r\nSoundFileName_1=" + gone + "\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(gone, data.SoundFileName_1);
    data.Save(m_ini.c_str());
    EXPECT_EQ("0", Key("SOUND", "PlaySound_0"));
    EXPECT_EQ("", Key("SOUND", "SoundFileName_0"));
    EXPECT_EQ("0", Key("SOUND", "PlaySound_1"));
    EXPECT_EQ("", Key("SOUND", "SoundFileName_1"));

    // An existing file keeps its name and its flag.
    WriteIni("[SOUND]\r\nPlaySound_0=1\r\nSoundFileName_0=" + wave + "\r\n");
    // A fresh record, so nothing of the first half can be what keeps the name and the flag.
    CDataMgr kept;
    ASSERT_TRUE(kept.Load(m_ini.c_str()));
    kept.Save(m_ini.c_str());
    EXPECT_EQ("1", Key("SOUND", "PlaySound_0"));
    EXPECT_EQ(wave, Key("SOUND", "SoundFileName_0"));
}

// Num decides how many entries there are, not the keys found. Entry 1 has a flag but no name,
// entry 2 has neither; what is missing is filled in as enabled with an empty name.
TEST_F(DataMgrIni, MissingEntryKeysGiveFreshEntries)
{
    WriteIni("[SUSPENSION]\r\nNum=3\r\nEnabled_000=0\r\nFileName_000=C:\\Games\\game.exe\r\nEnabled_001=0\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    ASSERT_EQ(3, data.Num);
    ASSERT_NE(nullptr, data.lpSuspension);
    EXPECT_EQ(0, data.lpSuspension[0].bEnabled);
    EXPECT_STREQ("C:\\Games\\game.exe", data.lpSuspension[0].szFileName);
    EXPECT_EQ(0, data.lpSuspension[1].bEnabled);
    EXPECT_STREQ("", data.lpSuspension[1].szFileName);
    EXPECT_EQ(1, data.lpSuspension[2].bEnabled);
    EXPECT_STREQ("", data.lpSuspension[2].szFileName);

    // A disabled entry survives a save; every entry is written back.
    data.Save(m_ini.c_str());
    EXPECT_EQ("0", Key("SUSPENSION", "Enabled_001"));
    EXPECT_EQ("1", Key("SUSPENSION", "Enabled_002"));
    EXPECT_EQ("", Key("SUSPENSION", "FileName_002"));
}

// An entry's buffer is 260 bytes: 259 characters and the terminating zero. The longer name is cut
// and the load still succeeds, for a sound's name as for a suspension entry.
TEST_F(DataMgrIni, LongValuesAreCutTo259Characters)
{
    std::string longName(300, 'x');
    WriteIni("[SOUND]\r\nSoundFileName_0=" + longName + "\r\n[SUSPENSION]\r\nNum=1\r\nFileName_000=" + longName +
             "\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(std::string(259, 'x'), data.SoundFileName_0);
    ASSERT_EQ(1, data.Num);
    EXPECT_EQ(std::string(259, 'x'), data.lpSuspension[0].szFileName);
}

// Num alone limits what the next load reads, so the keys of dropped entries can stay in the file
// without coming back: FileName_004 is still there after the list went from 5 to 2. The [ORDER]
// section differs, for its surplus names are removed, as BadOrderValuesAreValidatedLikeTheOthers
// checks.
TEST_F(DataMgrIni, ShrinkingTheListLeavesTheOldKeys)
{
    std::string text = "[SUSPENSION]\r\nNum=5\r\n";
    for (int n = 0; n < 5; n++)
        text += "Enabled_00" + std::to_string(n) + "=1\r\nFileName_00" + std::to_string(n) + "=C:\\app" +
                std::to_string(n) + ".exe\r\n";
    WriteIni(text);

    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    ASSERT_EQ(5, data.Num);
    // As the options dialog does: a new count, then the names.
    ASSERT_TRUE(data.SetSuspensionCount(2));
    strcpy(data.lpSuspension[0].szFileName, "C:\\new0.exe");
    strcpy(data.lpSuspension[1].szFileName, "C:\\new1.exe");
    data.Save(m_ini.c_str());

    EXPECT_EQ("2", Key("SUSPENSION", "Num"));
    EXPECT_EQ("C:\\new1.exe", Key("SUSPENSION", "FileName_001"));
    EXPECT_EQ("C:\\app4.exe", Key("SUSPENSION", "FileName_004"));

    // Loading into the same record replaces its list.
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    ASSERT_EQ(2, data.Num);
    EXPECT_STREQ("C:\\new0.exe", data.lpSuspension[0].szFileName);
    EXPECT_STREQ("C:\\new1.exe", data.lpSuspension[1].szFileName);
}

TEST_F(DataMgrIni, FreshSaveWritesSectionsAndKeysInOrder)
{
    // The file has to exist, or the save would clear PlaySound_1 and the name set below.
    std::string wave = Create("end.wav", "RIFF");
    CDataMgr data;
    // The values set here lie within their ranges, so the expected lines show them unclamped.
    // Numbers come out in decimal, so the colour 0x0000FF is written as 255.
    data.TraceLevel = 3;
    data.TraceSize = 2000000;
    data.BackupLevel = 2;
    data.Language = 1;
    data.SmoothDrag = 1;
    data.TextColor = 0x0000FF;
    data.IconOffsetX = -3;
    data.TextOffsetY = 4;
    data.PlaySound_1 = 1;
    strcpy(data.SoundFileName_1, wave.c_str());
    data.VerCheck = 1;
    ASSERT_TRUE(data.SetSuspensionCount(2));
    // The second entry's flag is left untouched; the expected Enabled_001=1 shows that
    // SetSuspensionCount makes new entries enabled.
    data.lpSuspension[0].bEnabled = 0;
    strcpy(data.lpSuspension[0].szFileName, "C:\\a.exe");
    strcpy(data.lpSuspension[1].szFileName, "C:\\b.exe");
    data.OrderKeep = 1;
    ASSERT_TRUE(data.SetOrderCount(2));
    strcpy(data.lpOrder[0].szFileName, "C:\\Mail\\Mail.exe");
    strcpy(data.lpOrder[1].szFileName, "C:\\Editor\\Editor.exe");
    EXPECT_TRUE(data.Save(m_ini.c_str()));

    std::vector<std::string> expected = {
        "[TRACE]",
        "TraceLevel=3",
        "TraceSize=2000000",
        "BackupLevel=2",
        "[GENERAL]",
        "Language=1",
        "NoNeedGloom=0",
        "NoNeedCompatible=0",
        "NoTrayIcon=0",
        "[GUI]",
        "SmoothDrag=1",
        "ToolTip=0",
        "ChangeTextColor=0",
        "TextColor=255",
        "BackColor=0",
        "IconOffsetX=-3",
        "IconOffsetY=0",
        "TextOffsetX=0",
        "TextOffsetY=4",
        "[SOUND]",
        "PlaySound_0=0",
        "PlaySound_1=1",
        "SoundFileName_0=",
        "SoundFileName_1=" + wave,
        "[SUSPENSION]",
        "Num=2",
        "Enabled_000=0",
        "FileName_000=C:\\a.exe",
        "Enabled_001=1",
        "FileName_001=C:\\b.exe",
        "[ETC]",
        "VerCheck=1",
        "Proxy=0",
        "[ORDER]",
        "KeepOrder=1",
        "PlaceBeside=0",
        "Num=2",
        "FileName_000=C:\\Mail\\Mail.exe",
        "FileName_001=C:\\Editor\\Editor.exe",
        "[KEYS]",
    };
    for (const std::string& line : KeyLines())
        expected.push_back(line);
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(m_ini);
    size_t at = 0;
    // Splits at CR and at LF alike. A CRLF gives an empty piece between its two characters, which
    // is skipped, and so is a blank line: the comparison covers content and order, not spacing.
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(expected, lines) << text;
}

// A failed allocation makes Load return FALSE, but it must leave a record that can be used: Num 0,
// no list, and the other keys read as usual. The sizes in the trace come from 264 bytes an entry:
// 16000000 entries make 4224000000 bytes, which still fits in 32 bits, and 2147483647 make
// 566935682808.
TEST_F(DataMgrIni, ListThatCannotBeAllocatedIsTracedAndLeftEmpty)
{
    std::string log = m_dir + "\\trace.txt";
    m_files.push_back(log);
    // Beyond the address space of the build (4.2 GB for the 32-bit one, 567 GB for the 64-bit
    // one); a negative count must fail the same way.
    const int nCount = sizeof(void*) == 8 ? INT_MAX : 16000000;
    char szIni[128];
    wsprintfA(szIni, "[GUI]\r\nSmoothDrag=0\r\n[SUSPENSION]\r\nNum=%d\r\n", nCount);
    WriteIni(szIni);
    // A negative count in [SUSPENSION] makes the load fail, whereas in [ORDER] it merely gives an
    // empty ranking (BadOrderValuesAreValidatedLikeTheOthers).
    std::string negative = Create("negative.ini", "[SUSPENSION]\r\nNum=-1\r\n");

    // Level 1 is enough here, as the expected line is traced at level 1. The tests that look for
    // warnings use level 2.
    g_lpTrace = new CTrace(log.c_str(), 1, 0x100000, 0);
    CDataMgr data;
    // The record already has a list, so the test also shows that a failed load drops the old
    // entries and does not keep them under a count of 0.
    ASSERT_TRUE(data.SetSuspensionCount(2));
    BOOL bHuge = data.Load(m_ini.c_str());
    int nHugeNum = data.Num;
    SUSPENSION_ITEM* lpHuge = data.lpSuspension;
    int nSmoothDrag = data.SmoothDrag;
    CDataMgr other;
    BOOL bNegative = other.Load(negative.c_str());
    // The trace goes before its log is read, and the global is cleared so that nothing later
    // writes through a pointer to a deleted object.
    delete g_lpTrace;
    g_lpTrace = NULL;

    EXPECT_FALSE(bHuge);
    EXPECT_EQ(0, nHugeNum);
    EXPECT_EQ(NULL, lpHuge);
    EXPECT_EQ(0, nSmoothDrag) << "the other keys are still read";
    EXPECT_FALSE(bNegative);
    EXPECT_EQ(0, other.Num);
    EXPECT_EQ(NULL, other.lpSuspension);

    std::string trace = ReadWholeFile(log);
    EXPECT_NE(std::string::npos,
              trace.find(std::string("  1:[CDataMgr::Load] ***ERROR*** : Failed to allocate memory. (size=") +
                         (sizeof(void*) == 8 ? "566935682808)" : "4224000000)")))
        << trace;
}

// The format is a printf pattern for a single int, so the caller chooses the form of the number:
// 255 with "0x%04X" gives 0x00FF. The file does not exist beforehand; the first write creates it.
TEST_F(DataMgrIni, WriteProfileIntUsesTheGivenFormat)
{
    CDataMgr data;
    EXPECT_TRUE(data.WriteProfileInt("ETC", "Hex", 255, m_ini.c_str(), "0x%04X"));
    EXPECT_TRUE(data.WriteProfileInt("ETC", "Minus", -12, m_ini.c_str(), "%d"));
    EXPECT_EQ("0x00FF", Key("ETC", "Hex"));
    EXPECT_EQ("-12", Key("ETC", "Minus"));
}

// Pins down how text becomes a number: an optional sign and digits up to the first other character
// ("12ab" is 12, "ab" is 0), hexadecimal after 0x, and no octal ("010" is 10). Surrounding quotes
// are dropped, and a number too large for an int stops at the nearest limit. An empty value counts
// as absent and gives the field's default.
TEST_F(DataMgrIni, NumbersAreReadFromTheirText)
{
    struct Case
    {
        const char* section;
        const char* key;
        int CDataMgr::*field;
        const char* text;
        int loaded;
    };
    const Case cases[] = {
        {"TRACE", "TraceSize", &CDataMgr::TraceSize, "-1", -1},
        {"TRACE", "BackupLevel", &CDataMgr::BackupLevel, "-99999999999", -2147483647 - 1},
        {"GENERAL", "Language", &CDataMgr::Language, "0x10", 16},
        {"GENERAL", "NoNeedGloom", &CDataMgr::NoNeedGloom, "010", 10},
        {"GUI", "SmoothDrag", &CDataMgr::SmoothDrag, "", 1}, // empty: the default
        {"GUI", "ToolTip", &CDataMgr::ToolTip, "\"-3\"", -3},
        {"GUI", "TextColor", &CDataMgr::TextColor, "99999999999", 2147483647},
        {"GUI", "IconOffsetX", &CDataMgr::IconOffsetX, "-30", -30},
        {"GUI", "IconOffsetY", &CDataMgr::IconOffsetY, "+5", 5},
        {"GUI", "TextOffsetX", &CDataMgr::TextOffsetX, "12ab", 12},
        {"GUI", "TextOffsetY", &CDataMgr::TextOffsetY, "ab", 0},
    };
    std::string text;
    const char* lpszSection = "";
    for (const Case& c : cases)
        AppendEntry(text, lpszSection, c.section, c.key, c.text);
    WriteIni(text);
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    for (const Case& c : cases) {
        EXPECT_EQ(c.loaded, data.*c.field) << c.key << "=" << c.text;
        // Within the int range, as the system's integer reading gives it here; beyond, that one
        // wraps round.
        if (c.loaded != 2147483647 && c.loaded != -2147483647 - 1)
            EXPECT_EQ(c.loaded, (int)GetPrivateProfileIntA(c.section, c.key, 1, m_ini.c_str())) << c.key;
    }
}

// The ValidXxx methods give the value a save would store without changing the record, so code that
// runs before the first save can already use it. TraceSize=abc shows the three stages: 0 in the
// record, 1048576 from ValidTraceSize, and 1048576 in the file after the save.
TEST_F(DataMgrIni, StartUpReadsOddValuesAsTheSaveWillStoreThem)
{
    WriteIni("[TRACE]\r\nTraceLevel=-2\r\nTraceSize=abc\r\nBackupLevel=2147483647\r\n"
             "[GENERAL]\r\nLanguage=5\r\nNoTrayIcon=-1\r\nNoNeedGloom=3\r\n[ETC]\r\nVerCheck=7\r\nProxy=-4\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(0, data.TraceSize) << "used as read";
    EXPECT_EQ(2147483647, data.BackupLevel);
    // Taken before Save, because Save validates the record in place and the comparison would then
    // show nothing. The order must match the keys table below, which is compared with it index by
    // index.
    const int used[] = {data.ValidTraceLevel(), data.ValidTraceSize(),   data.ValidBackupLevel(), data.ValidLanguage(),
                        data.ValidNoTrayIcon(), data.ValidNoNeedGloom(), data.ValidVerCheck(),    data.ValidProxy()};
    EXPECT_EQ(std::vector<int>({0, 1048576, 9, 1, 0, 1, 1, 0}), std::vector<int>(std::begin(used), std::end(used)));

    data.Save(m_ini.c_str());
    const char* keys[][2] = {{"TRACE", "TraceLevel"}, {"TRACE", "TraceSize"},    {"TRACE", "BackupLevel"},
                             {"GENERAL", "Language"}, {"GENERAL", "NoTrayIcon"}, {"GENERAL", "NoNeedGloom"},
                             {"ETC", "VerCheck"},     {"ETC", "Proxy"}};
    for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); i++)
        EXPECT_EQ(std::to_string(used[i]), Key(keys[i][0], keys[i][1])) << keys[i][1];
}

TEST_F(DataMgrIni, SectionSaveLeavesWhatKeyWritesWould)
{
    // Cases that a section written in one go could get wrong: a key in other case (enabled_001), a
    // foreign key, a quoted value, a repeated key whose first line counts, a name without the
    // three digits, and entries beyond Num.
    const std::string text = "[TRACE]\r\nTraceLevel=3\r\n"
                             "[SUSPENSION]\r\nNum=5\r\nenabled_001=0\r\nOther=kept\r\n"
                             "FileName_000=\"C:\\old.exe\"\r\nFileName_000=C:\\second.exe\r\nFileName_7=C:\\odd.exe\r\n"
                             "Enabled_006=0\r\nFileName_006=C:\\stale.exe\r\n"
                             "[ETC]\r\nProxy=1\r\n";
    WriteIni(text);
    std::string keyWise = Create("keywise.ini", text);

    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    ASSERT_EQ(5, data.Num);
    EXPECT_STREQ("C:\\old.exe", data.lpSuspension[0].szFileName);
    EXPECT_EQ(0, data.lpSuspension[1].bEnabled);
    data.lpSuspension[0].bEnabled = 0;
    strcpy(data.lpSuspension[3].szFileName, "C:\\new.exe");
    // Copied after the edits and before either save, so both ways of saving start from the same
    // values; Save changes the record it is called on.
    CDataMgr copy;
    copy = data;

    data.Save(m_ini.c_str());
    SaveKeyByKey(copy, keyWise);
    EXPECT_EQ(ReadWholeFile(keyWise), ReadWholeFile(m_ini));
    EXPECT_EQ("C:\\stale.exe", Key("SUSPENSION", "FileName_006")) << ReadWholeFile(m_ini);

    // Shrunk, as the options dialog leaves it: the keys of the dropped entries stay in both.
    ASSERT_TRUE(data.SetSuspensionCount(2));
    ASSERT_TRUE(copy.SetSuspensionCount(2));
    data.Save(m_ini.c_str());
    SaveKeyByKey(copy, keyWise);
    EXPECT_EQ(ReadWholeFile(keyWise), ReadWholeFile(m_ini));
}

TEST_F(DataMgrIni, ALongListLoadsAndSavesInOneGo)
{
    // With one profile call per key 9999 entries took minutes here; the bound only says "not
    // minutes" (figures: bench/run_settings.sh).
    const int nNum = 9999;
    std::string text = "[GENERAL]\r\nLanguage=1\r\n[SUSPENSION]\r\nNum=" + std::to_string(nNum) + "\r\n";
    for (int n = 0; n < nNum; n++) {
        char line[128];
        // Odd entries are enabled and even ones disabled, so a shift by one entry would show in
        // the flags as well as in the numbered paths.
        snprintf(line, sizeof(line), "Enabled_%03d=%d\r\nFileName_%03d=C:\\Programs\\Tool %d\\tool.exe\r\n", n, n % 2,
                 n, n);
        text += line;
    }
    text += "[ETC]\r\nVerCheck=0\r\n";
    WriteIni(text);
    MakeOld(m_ini);
    std::string fresh = m_dir + "\\fresh.ini";
    m_files.push_back(fresh);

    // Ticks 0 to 1 time the first start, 2 to 3 a later start, 3 to 4 the save of a change, and 4
    // to 5 the save into a new file. Between 1 and 2 the file is read and made old again, outside
    // the printed times but inside the 30 second bound. Unsigned differences stay right if the
    // tick count wraps.
    DWORD dwTicks[6];
    dwTicks[0] = GetTickCount();
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    data.Save(m_ini.c_str()); // a first start: the entries unchanged, the other keys added
    dwTicks[1] = GetTickCount();
    std::string saved = ReadWholeFile(m_ini);
    MakeOld(m_ini);
    dwTicks[2] = GetTickCount();
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    data.Save(m_ini.c_str()); // every later start
    dwTicks[3] = GetTickCount();
    EXPECT_EQ(saved, ReadWholeFile(m_ini));
    strcpy(data.lpSuspension[5000].szFileName, "C:\\changed.exe");
    data.Save(m_ini.c_str()); // after the options dialog: the section written
    dwTicks[4] = GetTickCount();
    data.Save(fresh.c_str()); // into a new file
    dwTicks[5] = GetTickCount();
    printf("[   INFO   ] %d entries, load and save: first start %lu ms, later start %lu ms; save of a change %lu ms, "
           "save into a new file %lu ms\n",
           nNum, (unsigned long)(dwTicks[1] - dwTicks[0]), (unsigned long)(dwTicks[3] - dwTicks[2]),
           (unsigned long)(dwTicks[4] - dwTicks[3]), (unsigned long)(dwTicks[5] - dwTicks[4]));
    EXPECT_LT(dwTicks[5] - dwTicks[0], 30000u);

    ASSERT_EQ(nNum, data.Num);
    // The two ends of the list, an early odd entry, and both sides of 999 to 1000, where the key
    // names grow from three digits to four.
    for (int n : {0, 1, 998, 999, 1000, 9998}) {
        char name[64];
        snprintf(name, sizeof(name), "C:\\Programs\\Tool %d\\tool.exe", n);
        EXPECT_EQ(n % 2, data.lpSuspension[n].bEnabled) << n;
        EXPECT_STREQ(name, data.lpSuspension[n].szFileName) << n;
    }
    // Saved back unchanged; the change lands in its place; the new file reads back the same.
    EXPECT_EQ(SectionText(text, "SUSPENSION"), SectionText(saved, "SUSPENSION"));
    std::string changed = SectionText(text, "SUSPENSION");
    const std::string was = "FileName_5000=C:\\Programs\\Tool 5000\\tool.exe";
    changed.replace(changed.find(was), was.size(), "FileName_5000=C:\\changed.exe");
    EXPECT_EQ(changed, SectionText(ReadWholeFile(m_ini), "SUSPENSION"));
    EXPECT_EQ(changed, SectionText(ReadWholeFile(fresh), "SUSPENSION"));
    CDataMgr back;
    ASSERT_TRUE(back.Load(fresh.c_str()));
    ASSERT_EQ(nNum, back.Num);
    for (int n = 0; n < nNum; n++) {
        ASSERT_EQ(data.lpSuspension[n].bEnabled, back.lpSuspension[n].bEnabled) << n;
        ASSERT_STREQ(data.lpSuspension[n].szFileName, back.lpSuspension[n].szFileName) << n;
    }
}

namespace {

// Gives a record's ranking as a vector that one comparison can check. A record without a list
// gives an empty vector and is not read through a NULL pointer.
std::vector<std::string> RankingOf(const CDataMgr& data)
{
    std::vector<std::string> names;
    for (int i = 0; data.lpOrder != NULL && i < data.OrderNum; i++)
        names.push_back(data.lpOrder[i].szFileName);
    return names;
}

} // namespace

// Without the section the order is kept (1), nothing is placed beside (0) and there is no list.
// The values set afterwards are the opposite of these defaults, so the second load cannot pass by
// falling back to them.
TEST_F(DataMgrIni, OrderDefaultsWithoutTheSectionAndARoundTrip)
{
    WriteIni("[GUI]\r\nSmoothDrag=0\r\n[ETC]\r\nProxy=1\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(1, data.OrderKeep);
    EXPECT_EQ(0, data.OrderBeside);
    EXPECT_EQ(0, data.OrderNum);
    EXPECT_EQ(NULL, data.lpOrder);

    data.OrderKeep = 0;
    data.OrderBeside = 1;
    ASSERT_TRUE(data.SetOrderCount(3));
    strcpy(data.lpOrder[0].szFileName, "C:\\Tools\\Paint.exe");
    strcpy(data.lpOrder[1].szFileName, "C:\\Program Files\\Mail\\Mail.exe");
    // The second byte of the first character, 0x5c, is also the code of a backslash. Code that
    // takes each such byte for a path separator or an escape would spoil the name.
    strcpy(data.lpOrder[2].szFileName, "D:\\\x83\x5c\x83\x74\x83\x67\\Editor.exe"); // a code page 932 name
    data.Save(m_ini.c_str());
    EXPECT_EQ("0", Key("ORDER", "KeepOrder"));
    EXPECT_EQ("1", Key("ORDER", "PlaceBeside"));
    EXPECT_EQ("3", Key("ORDER", "Num"));
    // The section comes after the ones the file had, followed only by the keys' section.
    std::string text = ReadWholeFile(m_ini);
    EXPECT_LT(text.find("[ETC]"), text.find("[ORDER]")) << text;
    // The first bracket after the [ORDER] header must open [KEYS], and the next line finds no
    // further one. This works because no value written here contains a bracket.
    EXPECT_EQ(text.find("[KEYS]"), text.find("[", text.find("[ORDER]") + 1)) << text;
    EXPECT_EQ(std::string::npos, text.find("[", text.find("[KEYS]") + 1)) << text;

    CDataMgr back;
    ASSERT_TRUE(back.Load(m_ini.c_str()));
    EXPECT_EQ(0, back.OrderKeep);
    EXPECT_EQ(1, back.OrderBeside);
    EXPECT_EQ(RankingOf(data), RankingOf(back));
}

// The flags follow the usual pattern, kept as read until a save, but the ranking is put right
// while loading. A name's pin must move with it when nameless entries before it are closed up.
TEST_F(DataMgrIni, BadOrderValuesAreValidatedLikeTheOthers)
{
    std::string text = "[ORDER]\r\nKeepOrder=5\r\nPlaceBeside=-1\r\nNum=300\r\n";
    for (int n = 0; n < 300; n++) {
        // Entries 1 and 3 have no name; entry 4's is too long for an entry.
        std::string name = n == 1 || n == 3 ? ""
                           : n == 4         ? std::string(300, 'x')
                                            : "C:\\p" + std::to_string(n) + ".exe";
        char key[32];
        snprintf(key, sizeof(key), "FileName_%03d", n);
        text += std::string(key) + "=" + name + "\r\n";
    }
    // Pins: a known one, one no Kestrel writes, one behind entries that close up.
    text += "Pin_000=2\r\nPin_002=9\r\nPin_005=1\r\n";
    WriteIni(text);
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    // The flags as read until the save, the ranking bounded at once.
    EXPECT_EQ(5, data.OrderKeep);
    EXPECT_EQ(-1, data.OrderBeside);
    EXPECT_EQ(1, data.ValidOrderKeep());
    EXPECT_EQ(0, data.ValidOrderBeside());
    // Of the 300 entries the first 256 count, 0 to 255, and two of those have no name, which
    // leaves 254. The others close up: p2 moves to 1, the long name to 2, p5 to 3 and p255 to 253.
    // The pin read from Pin_005 is therefore saved as Pin_003.
    ASSERT_EQ(ORDER_RANK_MAX - 2, data.OrderNum);
    EXPECT_STREQ("C:\\p0.exe", data.lpOrder[0].szFileName);
    EXPECT_STREQ("C:\\p2.exe", data.lpOrder[1].szFileName);
    EXPECT_EQ(std::string(259, 'x'), data.lpOrder[2].szFileName);
    EXPECT_STREQ("C:\\p255.exe", data.lpOrder[ORDER_RANK_MAX - 3].szFileName);
    EXPECT_EQ(ORDER_PIN_LAST, data.lpOrder[0].nPin);
    EXPECT_EQ(ORDER_PIN_NONE, data.lpOrder[1].nPin) << "an unknown pin loads as none";
    EXPECT_EQ(ORDER_PIN_FIRST, data.lpOrder[3].nPin) << "C:\\p5.exe keeps its pin";

    data.Save(m_ini.c_str());
    EXPECT_EQ("2", Key("ORDER", "Pin_000"));
    EXPECT_EQ("<missing>", Key("ORDER", "Pin_002")) << "written only for a pinned program";
    EXPECT_EQ("<missing>", Key("ORDER", "Pin_005"));
    EXPECT_EQ("1", Key("ORDER", "Pin_003"));
    EXPECT_EQ("1", Key("ORDER", "KeepOrder"));
    EXPECT_EQ("0", Key("ORDER", "PlaceBeside"));
    EXPECT_EQ(std::to_string(ORDER_RANK_MAX - 2), Key("ORDER", "Num"));
    EXPECT_EQ("C:\\p2.exe", Key("ORDER", "FileName_001"));
    EXPECT_EQ("<missing>", Key("ORDER", "FileName_254")) << "the names beyond the ranking are gone";

    // Nothing readable: an empty ranking.
    WriteIni("[ORDER]\r\nKeepOrder=x\r\nNum=-4\r\nFileName_000=C:\\a.exe\r\n");
    // An unreadable KeepOrder becomes 0, not the default 1 that an absent key gives, and the name
    // is ignored because Num is below zero. The load still returns TRUE.
    CDataMgr none;
    ASSERT_TRUE(none.Load(m_ini.c_str()));
    EXPECT_EQ(0, none.OrderKeep) << "read as a number, as the others are";
    EXPECT_EQ(0, none.OrderNum);
    EXPECT_EQ(NULL, none.lpOrder);
}

TEST_F(DataMgrIni, KeysAreOffByDefaultAndTheirSectionComesLast)
{
    // A file of an earlier version: ORDER last, no KEYS.
    WriteIni("[GUI]\r\nSmoothDrag=0\r\n[ORDER]\r\nKeepOrder=0\r\nPlaceBeside=0\r\nNum=0\r\n");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(0, data.KeyMoveLeft);
    EXPECT_EQ(0, data.KeyUndo);

    data.KeyByTitle = 0x0654; // Ctrl+Alt+T
    data.Save(m_ini.c_str());
    std::string text = ReadWholeFile(m_ini);
    // Commands that are not set are still written, as 0x0000, so the expected section has a line
    // for every command.
    int anKeys[KEYCMD_COUNT] = {0};
    anKeys[KEYCMD_BY_TITLE] = 0x0654;
    std::string keys = "[KEYS]\r\n";
    for (const std::string& line : KeyLines(anKeys))
        keys += line + "\r\n";
    EXPECT_EQ(keys, SectionText(text, "KEYS")) << text;
    EXPECT_LT(text.find("[ORDER]"), text.find("[KEYS]")) << text;
    EXPECT_EQ(std::string::npos, text.find("[", text.find("[KEYS]") + 1)) << text;
    CDataMgr back;
    ASSERT_TRUE(back.Load(m_ini.c_str()));
    EXPECT_EQ(0x0654, back.KeyByTitle);

    // Saving the ranking alone leaves the keys as they are.
    back.KeyByTitle = 0;
    back.SaveOrder(m_ini.c_str());
    EXPECT_EQ("0x0654", Key("KEYS", "ByTitle"));
}

// An earlier version's MoveKeys stands for Ctrl+Win+Left and Right until the file has keys of
// its own; it is written back as 1 exactly while those are the move keys, for that version.
TEST_F(DataMgrIni, KeysReadFromEarlierAndOddFiles)
{
    struct Case
    {
        const char* lpszKeys;
        int anRead[KEYCMD_COUNT];
        const char* lpszMoveKeys; // as saved
        int anSaved[KEYCMD_COUNT];
    };
    // The low byte is the key, 0x25 for Left and 0x27 for Right, and the high byte holds the
    // modifiers, 0x0A for Ctrl+Win; the decimal 2597 is 0x0A25. The columns are MoveLeft,
    // MoveRight, ByProgram, ByTitle and Undo. In the fourth row MoveLeft has its own value 0,
    // while MoveRight still comes from MoveKeys; with half the pair gone, MoveKeys is saved as 0.
    const Case cases[] = {
        {"MoveKeys=1", {0x0A25, 0x0A27, 0, 0, 0}, "1", {0x0A25, 0x0A27, 0, 0, 0}},
        {"MoveKeys=2", {0x0A25, 0x0A27, 0, 0, 0}, "1", {0x0A25, 0x0A27, 0, 0, 0}}, // on for that version too
        {"MoveKeys=-1", {0, 0, 0, 0, 0}, "0", {0, 0, 0, 0, 0}},
        {"MoveKeys=1\r\nMoveLeft=0", {0, 0x0A27, 0, 0, 0}, "0", {0, 0x0A27, 0, 0, 0}},
        {"MoveKeys=0\r\nMoveRight=0x0a27\r\nMoveLeft=2597", {0x0A25, 0x0A27, 0, 0, 0}, "1", {0x0A25, 0x0A27, 0, 0, 0}},
        // One key for two commands stays with the first; odd values are no key.
        {"ByTitle=0x0a25\r\nUndo=0x0A25\r\nByProgram=x", {0, 0, 0, 0x0A25, 0x0A25}, "0", {0, 0, 0, 0x0A25, 0}},
        {"Undo=0x1a25\r\nByProgram=0x0a12", {0, 0, 0x0A12, 0, 0x1A25}, "0", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteIni(std::string("[KEYS]\r\n") + c.lpszKeys + "\r\n");
        CDataMgr odd;
        ASSERT_TRUE(odd.Load(m_ini.c_str()));
        for (int n = 0; n < KEYCMD_COUNT; n++) {
            // The field still holds what was read, even a value that is no key, while
            // ValidCommandKey gives what a save will store. A duplicate goes to the earlier
            // command: with 0x0A25 for both ByTitle and Undo, Undo yields 0.
            EXPECT_EQ(c.anRead[n], odd.*g_apKeyFields[n]) << c.lpszKeys << " " << g_lpszKeyNames[n];
            EXPECT_EQ(c.anSaved[n], odd.ValidCommandKey(n)) << c.lpszKeys << " " << g_lpszKeyNames[n];
        }
        odd.Save(m_ini.c_str());
        EXPECT_EQ(c.lpszMoveKeys, Key("KEYS", "MoveKeys")) << c.lpszKeys;
        CDataMgr back;
        ASSERT_TRUE(back.Load(m_ini.c_str()));
        for (int n = 0; n < KEYCMD_COUNT; n++)
            EXPECT_EQ(c.anSaved[n], back.*g_apKeyFields[n]) << c.lpszKeys << " " << g_lpszKeyNames[n];
    }
}

TEST_F(DataMgrIni, SaveOrderWritesTheOrderSectionAlone)
{
    const std::string before = "[TRACE]\r\nTraceLevel=3\r\n[GUI]\r\nSmoothDrag=0\r\n"
                               "[SUSPENSION]\r\nNum=1\r\nEnabled_000=0\r\nFileName_000=C:\\game.exe\r\n"
                               "[ETC]\r\nProxy=1\r\n";
    WriteIni(before);
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    // Settings the record holds but the file does not: SaveOrder must not write them.
    data.SmoothDrag = 1;
    data.TraceLevel = 9;
    data.OrderKeep = 3;
    // Entry 1 is left without a name on purpose. The save drops it and closes up, in the record as
    // well as in the file, so Paint.exe becomes FileName_001 and OrderNum goes from 3 to 2.
    ASSERT_TRUE(data.SetOrderCount(3));
    strcpy(data.lpOrder[0].szFileName, "C:\\Mail.exe");
    strcpy(data.lpOrder[2].szFileName, "C:\\Paint.exe");
    EXPECT_TRUE(data.SaveOrder(m_ini.c_str()));
    EXPECT_EQ(before + "[ORDER]\r\nKeepOrder=1\r\nPlaceBeside=0\r\nNum=2\r\nFileName_000=C:\\Mail.exe\r\n"
                       "FileName_001=C:\\Paint.exe\r\n",
              ReadWholeFile(m_ini));
    EXPECT_EQ(1, data.OrderKeep) << "validated in place";
    EXPECT_EQ(2, data.OrderNum);

    // Forgotten: the section keeps its settings and no program.
    ASSERT_TRUE(data.SetOrderCount(0));
    data.SaveOrder(m_ini.c_str());
    EXPECT_EQ(before + "[ORDER]\r\nKeepOrder=1\r\nPlaceBeside=0\r\nNum=0\r\n", ReadWholeFile(m_ini));
}

namespace {

// The failures told through the settings' handler, and whether the last was for an unread file.
int g_nTold = 0;
// Stays -1 until the first call in this process; then 0 means a failed write and 1 a file that
// could not be read. The tests reset g_nTold but not this, so its value means something only when
// the count is above 0.
int g_bToldUnread = -1;
void CountTold(int bUnread)
{
    g_nTold++;
    g_bToldUnread = bUnread;
}

// A ranking of n programs C:\P0.exe ...
void SetRanking(CDataMgr& data, int n)
{
    // An ASSERT in a helper leaves the helper alone and not the calling test, and it needs this
    // void return type. Three programs give C:\P0.exe to C:\P2.exe.
    ASSERT_TRUE(data.SetOrderCount(n));
    for (int i = 0; i < n; i++)
        snprintf(data.lpOrder[i].szFileName, DATAMGR_PATH_SIZE, "C:\\P%d.exe", i);
}

// The file held open by a handle that shares nothing, as another program can hold it.
HANDLE HoldUnshared(const std::string& path)
{
    // With a share mode of 0 a further attempt to open the file fails with a sharing violation,
    // the error=32 expected in the traces. The caller must close the handle before it reads the
    // file itself.
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
}

// Thread routine that takes over the handle and closes it after 800 ms, so the test that starts it
// must not close that handle too. The wait has to stay shorter than the time Load goes on trying.
DWORD WINAPI CloseLater(LPVOID lpHandle)
{
    Sleep(800);
    CloseHandle((HANDLE)lpHandle);
    return 0;
}

// SmoothDrag=0 is not the default, so a test can tell whether this file was read or the defaults
// were used.
const char kRanked[] = "[GUI]\r\nSmoothDrag=0\r\n[ORDER]\r\nKeepOrder=1\r\nPlaceBeside=0\r\nNum=2\r\n"
                       "FileName_000=C:\\Mail.exe\r\nFileName_001=C:\\Paint.exe\r\n[KEYS]\r\nMoveKeys=0\r\n";

} // namespace

// Two records each fail twice and the handler must be called once in total. The two blockers give
// different errors, 5 for the read-only file and 32 for the held one, and the trace is searched
// for both.
TEST_F(DataMgrIni, AFailedSaveIsTracedKeptToldOnceAndWrittenAgain)
{
    std::string log = m_dir + "\\trace.txt";
    m_files.push_back(log);
    g_lpTrace = new CTrace(log.c_str(), 2, 0x100000, 0);
    g_nTold = 0;
    CDataMgr::SetSaveFailureHandler(CountTold);
    const char* blockers[] = {"read-only", "held unshared"};
    for (const char* blocker : blockers) {
        SCOPED_TRACE(blocker);
        WriteIni(kRanked);
        CDataMgr data;
        ASSERT_TRUE(data.Load(m_ini.c_str()));
        SetRanking(data, 3);
        HANDLE hHeld = INVALID_HANDLE_VALUE;
        // Compares pointers, not text. That works because the loop variable is a copy of the
        // array's own element.
        if (blocker == blockers[0])
            ASSERT_TRUE(SetFileAttributesA(m_ini.c_str(), FILE_ATTRIBUTE_READONLY));
        else
            ASSERT_NE(INVALID_HANDLE_VALUE, hHeld = HoldUnshared(m_ini));

        EXPECT_FALSE(data.SaveOrder(m_ini.c_str()));
        // Both legacy move keys make a full save write MoveKeys=1, which SaveOrder would not
        // touch. The check for that 1 after SavePending therefore proves that the whole record was
        // written again, not just the ranking.
        data.KeyMoveLeft = LegacyMoveKey(KEYCMD_MOVE_LEFT);
        data.KeyMoveRight = LegacyMoveKey(KEYCMD_MOVE_RIGHT);
        EXPECT_FALSE(data.Save(m_ini.c_str())) << "a second failure";
        EXPECT_EQ(3, data.OrderNum) << "the ranking stays in memory";

        if (hHeld != INVALID_HANDLE_VALUE)
            CloseHandle(hHeld);
        SetFileAttributesA(m_ini.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(kRanked, ReadWholeFile(m_ini)) << "the file as it was";
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_ini + ".tmp").c_str())) << "no temporary file left";

        // Written again: the whole record, since a full save failed too.
        EXPECT_TRUE(data.SavePending(m_ini.c_str()));
        EXPECT_EQ("3", Key("ORDER", "Num"));
        EXPECT_EQ("C:\\P2.exe", Key("ORDER", "FileName_002"));
        EXPECT_EQ("1", Key("KEYS", "MoveKeys"));
        // The call before has cleared what was pending, so this one has nothing to write and
        // reports success.
        EXPECT_TRUE(data.SavePending(m_ini.c_str())) << "nothing left";
    }
    delete g_lpTrace;
    g_lpTrace = NULL;
    CDataMgr::SetSaveFailureHandler(NULL);

    EXPECT_EQ(1, g_nTold) << "the user is told once";
    EXPECT_EQ(0, g_bToldUnread);
    std::string trace = ReadWholeFile(log);
    EXPECT_NE(std::string::npos, trace.find("  2:[CDataMgr::SaveOrder] ***WARNING*** : Failed to write " + m_ini +
                                            " (error=5); the ranking is kept and written again at the next save"))
        << trace;
    EXPECT_NE(std::string::npos, trace.find("  2:[CDataMgr::Save] ***WARNING*** : Failed to write " + m_ini +
                                            " (error=32); the settings are kept and written again at the next save"))
        << trace;
}

TEST_F(DataMgrIni, AFileHeldAtStartIsNotTakenForAnEmptyOne)
{
    // Held for a moment: the load waits for it.
    WriteIni(kRanked);
    HANDLE hHeld = HoldUnshared(m_ini);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    // The thread owns the handle from here on. Load has to keep trying past the 800 ms; giving up
    // earlier would leave the defaults, and the two checks after the wait would fail.
    HANDLE hThread = CreateThread(NULL, 0, CloseLater, hHeld, 0, NULL);
    ASSERT_NE((HANDLE)NULL, hThread);
    CDataMgr data;
    EXPECT_TRUE(data.Load(m_ini.c_str()));
    WaitForSingleObject(hThread, 10000);
    CloseHandle(hThread);
    EXPECT_EQ(std::vector<std::string>({"C:\\Mail.exe", "C:\\Paint.exe"}), RankingOf(data));
    EXPECT_EQ(0, data.SmoothDrag);

    // Held throughout: the defaults, and nothing is ever written over the file.
    std::string log = m_dir + "\\trace.txt";
    m_files.push_back(log);
    g_lpTrace = new CTrace(log.c_str(), 2, 0x100000, 0);
    g_nTold = 0;
    CDataMgr::SetSaveFailureHandler(CountTold);
    hHeld = HoldUnshared(m_ini);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    CDataMgr unread;
    EXPECT_TRUE(unread.Load(m_ini.c_str()));
    // Released before the saves below, so they fail because the record knows its file was never
    // read, not because the file is still locked. Writing then would replace the user's settings
    // with defaults.
    CloseHandle(hHeld);
    EXPECT_EQ(0, unread.OrderNum);
    EXPECT_EQ(1, unread.SmoothDrag);
    SetRanking(unread, 1);
    EXPECT_FALSE(unread.SaveOrder(m_ini.c_str()));
    EXPECT_FALSE(unread.Save(m_ini.c_str()));
    // Unlike after a failed write, nothing is queued here: the record holds defaults, and saving
    // them later would do the same harm.
    EXPECT_TRUE(unread.SavePending(m_ini.c_str())) << "nothing of such a record waits to be written";
    delete g_lpTrace;
    g_lpTrace = NULL;
    CDataMgr::SetSaveFailureHandler(NULL);
    EXPECT_EQ(kRanked, ReadWholeFile(m_ini));
    EXPECT_EQ(1, g_nTold);
    EXPECT_EQ(1, g_bToldUnread);
    std::string trace = ReadWholeFile(log);
    EXPECT_NE(std::string::npos, trace.find("  2:[CDataMgr::Load] ***WARNING*** : Failed to read " + m_ini +
                                            " (error=32); the defaults are used"))
        << trace;
    EXPECT_NE(std::string::npos, trace.find("  2:[CDataMgr::SaveOrder] ***WARNING*** : " + m_ini +
                                            " could not be read at start (error=32); nothing is written into it"))
        << trace;

    // Read again by a later start, the file gives its ranking.
    CDataMgr later;
    ASSERT_TRUE(later.Load(m_ini.c_str()));
    EXPECT_EQ(2, later.OrderNum);
    EXPECT_TRUE(later.SaveOrder(m_ini.c_str()));
}

// A save writes the new contents to a ".tmp" file beside the INI file and then puts it in the old
// one's place, so the old file stays complete until the new one is.
TEST_F(DataMgrIni, ASaveReplacesTheWholeFileInOneStep)
{
    // A leftover temporary file of a save cut short is not read, and the next save replaces it.
    const std::string temp = m_ini + ".tmp";
    m_files.push_back(temp);
    Create("Kestrel.ini.tmp", "[ORDER]\r\nNum=1\r\nFileName_000=C:\\Leftover.exe\r\n");
    WriteIni(kRanked);
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(std::vector<std::string>({"C:\\Mail.exe", "C:\\Paint.exe"}), RankingOf(data));
    data.TraceLevel = 2;
    EXPECT_TRUE(data.Save(m_ini.c_str()));
    EXPECT_EQ("2", Key("TRACE", "TraceLevel"));
    EXPECT_EQ(std::string::npos, ReadWholeFile(m_ini).find("Leftover"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(temp.c_str()));

    // Where the new file cannot be written beside it, the old one stays whole.
    const std::string before = ReadWholeFile(m_ini);
    // A directory of the temporary file's name makes it impossible to create that file, so the
    // save must fail before it touches the INI file. It is removed again below, as TearDown's
    // DeleteFileA cannot delete a directory and the folder would not be empty.
    ASSERT_TRUE(CreateDirectoryA(temp.c_str(), NULL));
    data.TraceLevel = 3;
    EXPECT_FALSE(data.Save(m_ini.c_str()));
    RemoveDirectoryA(temp.c_str());
    EXPECT_EQ(before, ReadWholeFile(m_ini));
}

TEST_F(DataMgrIni, AUsersOwnLinesStayByteForByte)
{
    // As an editor leaves a file: a comment, blank lines, spacing, a section of the user's own
    // with a code page 932 name, no line end at the end.
    const std::string mine = "; my notes\r\n\r\n[Mine]\r\n  Path = C:\\\x95\x5c\\a.exe \r\nnoequals\r\n\r\n";
    // The file's own SmoothDrag line is rewritten in place. The keys [GUI] lacks go after its last
    // line that is not blank, here the note, so the blank line before [Tail] stays. The unfinished
    // last line x=1 gets a line end before the new sections follow.
    WriteIni(mine + "[GUI]\r\nSmoothDrag = 0\r\n; a note\r\n\r\n[Tail]\r\nx=1");
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    EXPECT_EQ(0, data.SmoothDrag);
    SetRanking(data, 1);
    EXPECT_TRUE(data.Save(m_ini.c_str()));
    const std::string text = ReadWholeFile(m_ini);
    EXPECT_EQ(mine, text.substr(0, mine.size())) << text;
    EXPECT_NE(std::string::npos, text.find("[GUI]\r\nSmoothDrag=0\r\n; a note\r\nToolTip=0\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\r\n\r\n[Tail]\r\nx=1\r\n[TRACE]\r\n")) << text;
}

// Run by the next test in a process of its own, which it kills: saves in a loop, for ever.
TEST_F(DataMgrIni, DISABLED_SavesUntilKilled)
{
    char path[MAX_PATH];
    // The path comes through the environment because the fixture in this process has a folder of
    // its own and would save there instead.
    ASSERT_NE(0u, GetEnvironmentVariableA("KESTREL_SAVE_LOOP_INI", path, sizeof(path)));
    CDataMgr data;
    ASSERT_TRUE(data.Load(path));
    for (int n = 0;; n++) {
        // Alternates between two states, level 0 with two programs and level 1 with three. They
        // must stay the same as the ones the next test builds its two reference files from.
        data.TraceLevel = n % 2;
        SetRanking(data, 2 + n % 2);
        data.Save(path);
    }
}

// Whatever moment the kill hits, the file must equal one of three texts: the original or either
// result of the loop. Two results are enough because a save that goes from three programs back to
// two removes the third name, so the loop keeps coming back to the same bytes.
TEST_F(DataMgrIni, AKillDuringASaveLeavesTheOldFileOrTheNew)
{
    // A 2 MB file with a section of the user's own.
    std::string user = "[Mine]\r\n";
    // The size makes each save take long enough for a kill to fall into the middle of one.
    for (int n = 0; user.size() < 2000000; n++) {
        char line[64];
        snprintf(line, sizeof(line), "Key%06d=some value of the user's %d\r\n", n, n);
        user += line;
    }
    const std::string original = user + kRanked;
    // The two files the saves of the loop below make.
    std::string saved[2];
    for (int n = 0; n < 2; n++) {
        std::string path = Create(n == 0 ? "saved0.ini" : "saved1.ini", original);
        CDataMgr data;
        ASSERT_TRUE(data.Load(path.c_str()));
        data.TraceLevel = n;
        SetRanking(data, 2 + n);
        ASSERT_TRUE(data.Save(path.c_str()));
        saved[n] = ReadWholeFile(path);
    }
    WriteIni(original);
    // A killed save can leave its temporary file behind, and TearDown could not remove the folder
    // with it inside.
    m_files.push_back(m_ini + ".tmp");
    char exe[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameA(NULL, exe, MAX_PATH));
    // Set before the child is started, as CreateProcessA without an environment block hands on
    // this process's own.
    SetEnvironmentVariableA("KESTREL_SAVE_LOOP_INI", m_ini.c_str());
    std::string command = std::string("\"") + exe +
                          "\" --gtest_filter=DataMgrIni.DISABLED_SavesUntilKilled --gtest_also_run_disabled_tests";
    for (int i = 0; i < 8; i++) {
        STARTUPINFOA si;
        ZeroMemory(&si, sizeof(si));
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi;
        // CreateProcessA takes a writable command line, so the text is copied into a buffer with
        // its own terminating zero.
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        ASSERT_TRUE(CreateProcessA(NULL, line.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
        // Killed once it has saved, at a point of its loop that differs from try to try.
        for (int nWait = 0; nWait < 200 && Key("TRACE", "TraceLevel") == "<missing>"; nWait++)
            Sleep(50);
        // From 7 ms on the first try to 98 ms on the eighth.
        Sleep(7 + 13 * i);
        TerminateProcess(pi.hProcess, 1);
        // TerminateProcess returns before the process is gone. Waiting makes sure that its handles
        // are closed and nothing more is written when the file is read.
        WaitForSingleObject(pi.hProcess, 10000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        const std::string text = ReadWholeFile(m_ini);
        // A save cut short would leave a shorter file, or the user's section cut.
        EXPECT_TRUE(text == original || text == saved[0] || text == saved[1])
            << "try " << i << ": " << text.size() << " bytes, ending "
            << text.substr(text.size() > 200 ? text.size() - 200 : 0);
    }
    SetEnvironmentVariableA("KESTREL_SAVE_LOOP_INI", NULL);
    EXPECT_NE("<missing>", Key("TRACE", "TraceLevel")) << "the saves ran";
}

namespace {

// The bytes of a UTF-8 text as Notepad saves it: "UTF-8" with its mark, "Unicode" as UTF-16 LE
// with its mark.
std::string Utf8Marked(const std::string& utf8)
{
    return "\xEF\xBB\xBF" + utf8;
}

std::string Utf16Marked(const std::string& utf8)
{
    // A UTF-8 byte never gives more than one UTF-16 unit, so this length is enough, and the extra
    // one keeps &wide[0] valid for an empty text. An empty text gives just the two bytes of the
    // mark, which the test below uses to measure it.
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &wide[0], (int)wide.size()));
    std::string bytes = "\xFF\xFE";
    for (wchar_t w : wide) {
        // Low byte first, unit by unit. A character beyond 16 bits is two units: U+1F600 is D83D
        // DE00 and becomes 3D D8 00 DE.
        bytes += (char)(w & 0xFF);
        bytes += (char)((w >> 8) & 0xFF);
    }
    return bytes;
}

// A file as a user leaves it with a marked form: the values of three sections, a section of
// the user's own with spacing, a comment and non-ASCII text, and the settings' paths in UTF-8.
// lpszPath: a suspension entry's path, in UTF-8.
std::string MarkedSettings(const std::string& mine, const char* lpszPath)
{
    // [GENERAL] comes first, directly behind the mark. A reader that takes the mark for part of
    // that line would miss the section, and a save would then add a second one.
    return "[GENERAL]\r\nLanguage=0\r\n" + mine +
           "[GUI]\r\nSmoothDrag=0\r\n[SUSPENSION]\r\nNum=1\r\nFileName_000=" + lpszPath +
           "\r\n[ORDER]\r\nNum=1\r\nFileName_000=C:\\Mail.exe\r\n";
}

// An accented letter, a kanji and an emoji, which neither code page 1252 nor 932 holds together.
// The section can only come through a save unchanged if its text is not converted to the code page
// and back.
const std::string kMine = "[Mine]\r\n  Name = caf\xC3\xA9 \xE8\xA1\xA8 \r\n; \xF0\x9F\x98\x80 a note\r\n\r\n";

} // namespace

TEST_F(DataMgrIni, FilesWithAByteOrderMarkAreReadAndSavedInTheirForm)
{
    const struct
    {
        const char* lpszForm;
        std::string (*lpfnBytes)(const std::string&);
    } forms[] = {{"UTF-8", Utf8Marked}, {"UTF-16 LE", Utf16Marked}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.lpszForm);
        // é is in the code page of the tests' system (1252), as the path of a program can be.
        WriteIni(form.lpfnBytes(MarkedSettings(kMine, "C:\\Caf\xC3\xA9\\a.exe")));
        CDataMgr data;
        ASSERT_TRUE(data.Load(m_ini.c_str()));
        EXPECT_EQ(0, data.Language) << "the first section is read";
        EXPECT_EQ(0, data.SmoothDrag);
        ASSERT_EQ(1, data.Num);
        EXPECT_STREQ("C:\\Caf\xE9\\a.exe", data.lpSuspension[0].szFileName) << "in the system's code page";
        EXPECT_EQ(std::vector<std::string>({"C:\\Mail.exe"}), RankingOf(data));

        data.TraceLevel = 3;
        SetRanking(data, 2);
        EXPECT_TRUE(data.Save(m_ini.c_str()));
        EXPECT_TRUE(data.SaveOrder(m_ini.c_str()));
        const std::string saved = ReadWholeFile(m_ini);
        EXPECT_EQ(0u, saved.find(form.lpfnBytes("[GENERAL]\r\nLanguage=0\r\nNoNeedGloom=0\r\n")))
            << "the mark first, and the first section is the one written into: " << saved;
        // The user's section as it was, byte for byte, and no second GENERAL.
        const std::string mine = form.lpfnBytes(kMine).substr(form.lpfnBytes("").size());
        EXPECT_NE(std::string::npos, saved.find(mine)) << saved;
        const std::string general = form.lpfnBytes("[GENERAL]").substr(form.lpfnBytes("").size());
        // The first and the last find being the same means that the header is there once.
        EXPECT_EQ(saved.find(general), saved.rfind(general));
        if (form.lpfnBytes == Utf16Marked)
            EXPECT_EQ(std::string::npos, saved.find("TraceLevel=3")) << "nothing in the code page behind the text";
        // As the system's profile functions read the file.
        EXPECT_EQ("3", Key("TRACE", "TraceLevel"));
        EXPECT_EQ("C:\\P1.exe", Key("ORDER", "FileName_001"));
        EXPECT_EQ("C:\\Caf\xE9\\a.exe", Key("SUSPENSION", "FileName_000"));

        // Read back by the next start, unchanged by its save.
        CDataMgr again;
        ASSERT_TRUE(again.Load(m_ini.c_str()));
        EXPECT_EQ(3, again.TraceLevel);
        EXPECT_STREQ("C:\\Caf\xE9\\a.exe", again.lpSuspension[0].szFileName);
        EXPECT_TRUE(again.Save(m_ini.c_str()));
        EXPECT_EQ(saved, ReadWholeFile(m_ini));
    }
}

TEST_F(DataMgrIni, AFileOfAnotherFormIsLeftAloneAsAnUnreadableOne)
{
    // UTF-16 big-endian with its mark, and UTF-16 LE without one.
    const std::string files[] = {std::string("\xFE\xFF\0[\0G\0U\0I\0]\0\r\0\n\0S\0m\0o\0o\0t\0h\0D\0r\0a\0g\0=\0000",
                                             36),
                                 std::string("[\0G\0U\0I\0]\0\r\0\n\0", 14)};
    // Neither form is converted. Load returns TRUE with the defaults, as for a file held by
    // another program, and both kinds of save then refuse to write. The contents are built with a
    // length given because they hold zero bytes, at which a plain C string would end.
    for (const std::string& bytes : files) {
        WriteIni(bytes);
        g_nTold = 0;
        CDataMgr::SetSaveFailureHandler(CountTold);
        CDataMgr data;
        EXPECT_TRUE(data.Load(m_ini.c_str()));
        EXPECT_EQ(1, data.SmoothDrag) << "the defaults";
        EXPECT_FALSE(data.Save(m_ini.c_str()));
        SetRanking(data, 1);
        EXPECT_FALSE(data.SaveOrder(m_ini.c_str()));
        CDataMgr::SetSaveFailureHandler(NULL);
        EXPECT_EQ(bytes, ReadWholeFile(m_ini)) << "never written over";
        EXPECT_EQ(1, g_nTold);
        EXPECT_EQ(1, g_bToldUnread);
    }
}

// Needs a system whose code page is 932, whereas the test of the two marked forms expects é as the
// single byte 0xE9 of code page 1252. The path's character ends in 0x5C, the code of a backslash,
// so it would also show a path handled byte by byte.
TEST_F(DataMgrIni, AMarkedFilesPathsInCodePage932)
{
    // 表 is 0x95 0x5C in code page 932; the saved file has it in UTF-8 again.
    WriteIni(Utf8Marked(MarkedSettings(kMine, "C:\\\xE8\xA1\xA8\\a.exe")));
    CDataMgr data;
    ASSERT_TRUE(data.Load(m_ini.c_str()));
    ASSERT_EQ(1, data.Num);
    EXPECT_STREQ("C:\\\x95\x5c\\a.exe", data.lpSuspension[0].szFileName);
    data.TraceLevel = 3;
    EXPECT_TRUE(data.Save(m_ini.c_str()));
    const std::string saved = ReadWholeFile(m_ini);
    EXPECT_NE(std::string::npos, saved.find("FileName_000=C:\\\xE8\xA1\xA8\\a.exe\r\n")) << saved;
    EXPECT_NE(std::string::npos, saved.find(kMine)) << saved;
}
