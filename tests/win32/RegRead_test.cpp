/*
 * Exercises the registry read helpers against real values under HKEY_CURRENT_USER. The fixture
 * writes a DWORD, an 8-byte blob and a short string before each test and deletes the keys
 * afterwards, so runs sharing a user hive at the same time would disturb each other.
 */
#include "settings/RegRead.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

namespace {

const char kParent[] = "Software\\KestrelTest";
const char kKey[] = "Software\\KestrelTest\\RegRead";

class RegRead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HKEY hKey;
        // Creates the missing parent key as well, which is why TearDown deletes two keys.
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL));
        DWORD dw = 0x12345678;
        RegSetValueExA(hKey, "Dword", 0, REG_DWORD, (const BYTE*)&dw, sizeof(dw));
        const BYTE blob[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        RegSetValueExA(hKey, "Blob", 0, REG_BINARY, blob, sizeof(blob));
        // The size counts the terminating null: 3 + 1 = 4 bytes, exactly a DWORD's size.
        RegSetValueExA(hKey, "Text", 0, REG_SZ, (const BYTE*)"abc", 4);
        RegCloseKey(hKey);
    }

    void TearDown() override
    {
        // Child first: RegDeleteKeyA refuses a key that still has subkeys.
        RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, kParent);
    }
};

} // namespace

TEST_F(RegRead, MissingKeyOrValueIsFalse)
{
    DWORD dw = 0xCAFE;
    EXPECT_FALSE(RegReadDword(HKEY_CURRENT_USER, "Software\\KestrelTest\\Missing", "Dword", &dw));
    EXPECT_FALSE(RegReadDword(HKEY_CURRENT_USER, kKey, "Missing", &dw));
    // Neither failed read may touch the caller's variable.
    EXPECT_EQ(0xCAFEu, dw);
}

TEST_F(RegRead, ReadsDwordAndData)
{
    DWORD dw = 0;
    EXPECT_TRUE(RegReadDword(HKEY_CURRENT_USER, kKey, "Dword", &dw));
    EXPECT_EQ(0x12345678u, dw);

    BYTE data[8] = {0};
    EXPECT_TRUE(RegReadData(HKEY_CURRENT_USER, kKey, "Blob", data, sizeof(data)));
    const BYTE expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, memcmp(expected, data, sizeof(data)));

    // The type is not looked at: four bytes of text read as a DWORD.
    EXPECT_TRUE(RegReadDword(HKEY_CURRENT_USER, kKey, "Text", &dw));
    EXPECT_EQ(0, memcmp("abc", &dw, 4));
}

TEST_F(RegRead, ValueLargerThanTheBufferIsFalse)
{
    DWORD dw = 0;
    EXPECT_FALSE(RegReadDword(HKEY_CURRENT_USER, kKey, "Blob", &dw));
    // One byte short of the 8-byte blob.
    BYTE data[7];
    EXPECT_FALSE(RegReadData(HKEY_CURRENT_USER, kKey, "Blob", data, sizeof(data)));
    // Three bytes would hold the letters but not the stored null.
    EXPECT_FALSE(RegReadValue(HKEY_CURRENT_USER, kKey, "Text", data, 3));
}
