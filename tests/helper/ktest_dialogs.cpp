// ktest dlg ...: reads and drives a visible dialog titled "Kestrel" of another process, or
// prints a dialog template of a program file.
//   dlg wait MS          wait for the dialog; print "rect L T R B" and one line per control:
//                        "ID<TAB>CLASS<TAB>TEXT"
//   dlg gone MS          wait until no such dialog is visible
//   dlg none [N]         succeed when exactly N (default 0) dialogs of any title are visible;
//                        print the titles of those there are
//   dlg click ID         click the control (BM_CLICK)
//   dlg checked ID       print the check state of a button
//   dlg key VK           post a key press to the dialog's focused control
//   dlg post MSG W L     post a message to the dialog
//   dlg template EXE NAME  print the template: "size W H", "font PT FACE", "caption TEXT",
//                        "style HEX" and one line per item "ID<TAB>CLASS<TAB>X,Y,W,H<TAB>TEXT"
#include "ktest_dialogs.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

namespace {

void Print(const wchar_t* text)
{
    char buf[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof(buf), NULL, NULL);
    if (n > 0)
        fwrite(buf, 1, n - 1, stdout);
}

BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam)
{
    wchar_t cls[64], title[64];
    if (!IsWindowVisible(hWnd))
        return TRUE;
    GetClassNameW(hWnd, cls, 64);
    GetWindowTextW(hWnd, title, 64);
    if (wcscmp(cls, L"#32770") == 0 && wcscmp(title, L"Kestrel") == 0) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindDialog()
{
    HWND found = NULL;
    EnumWindows(FindProc, (LPARAM)&found);
    return found;
}

HWND WaitDialog(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND h = FindDialog();
        if (h != NULL || GetTickCount() - start > timeoutMs)
            return h;
        Sleep(50);
    }
}

BOOL CALLBACK PrintChildProc(HWND hWnd, LPARAM)
{
    wchar_t cls[64], text[1024];
    GetClassNameW(hWnd, cls, 64);
    text[0] = 0;
    DWORD_PTR result = 0;
    if ((GetWindowLongW(hWnd, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || _wcsicmp(cls, L"Static") != 0)
        SendMessageTimeoutW(hWnd, WM_GETTEXT, 1024, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &result);
    printf("%d\t", GetDlgCtrlID(hWnd));
    Print(cls);
    fputs("\t", stdout);
    Print(text);
    fputs("\n", stdout);
    return TRUE;
}

int Wait(DWORD timeoutMs)
{
    HWND h = WaitDialog(timeoutMs);
    if (h == NULL)
        return 2;
    Sleep(100); // let the dialog finish its first paint before it is read
    RECT rc;
    GetWindowRect(h, &rc);
    printf("rect %ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
    EnumChildWindows(h, PrintChildProc, 0);
    fflush(stdout);
    return 0;
}

int Gone(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (FindDialog() != NULL) {
        if (GetTickCount() - start > timeoutMs)
            return 1;
        Sleep(50);
    }
    return 0;
}

BOOL CALLBACK AnyDialogProc(HWND hWnd, LPARAM lParam)
{
    wchar_t cls[64];
    GetClassNameW(hWnd, cls, 64);
    if (IsWindowVisible(hWnd) && wcscmp(cls, L"#32770") == 0) {
        wchar_t title[256];
        GetWindowTextW(hWnd, title, 256);
        fputs("dialog: ", stdout);
        Print(title);
        fputs("\n", stdout);
        *(int*)lParam += 1;
    }
    return TRUE;
}

int CountDialogs(int expected)
{
    int count = 0;
    EnumWindows(AnyDialogProc, (LPARAM)&count);
    fflush(stdout);
    return count == expected ? 0 : 1;
}

HWND Control(int id)
{
    HWND h = FindDialog();
    return h != NULL ? GetDlgItem(h, id) : NULL;
}

int Click(int id)
{
    HWND c = Control(id);
    if (c == NULL)
        return 1;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(c, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) ? 0 : 1;
}

int Checked(int id)
{
    HWND c = Control(id);
    if (c == NULL)
        return 1;
    printf("%d\n", (int)SendMessageW(c, BM_GETCHECK, 0, 0));
    return 0;
}

int Key(UINT vk)
{
    HWND h = FindDialog();
    if (h == NULL)
        return 1;
    GUITHREADINFO gti;
    ZeroMemory(&gti, sizeof(gti));
    gti.cbSize = sizeof(gti);
    HWND target = h;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(h, NULL), &gti) && gti.hwndFocus != NULL)
        target = gti.hwndFocus;
    UINT scan = MapVirtualKeyW(vk, 0);
    PostMessageW(target, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    return 0;
}

// Template reading: the words of a DLGTEMPLATEEX.
class CReader
{
public:
    explicit CReader(const BYTE* p) : m_p(p) {}
    WORD Word()
    {
        WORD w;
        memcpy(&w, m_p, 2);
        m_p += 2;
        return w;
    }
    DWORD Dword()
    {
        DWORD d;
        memcpy(&d, m_p, 4);
        m_p += 4;
        return d;
    }
    short Short() { return (short)Word(); }
    void Align() { m_p = (const BYTE*)(((UINT_PTR)m_p + 3) & ~(UINT_PTR)3); }
    // A string or an ordinal (0xFFFF then the number), printed as text or "#N".
    void PrintSzOrOrd()
    {
        WORD first = Word();
        if (first == 0xFFFF) {
            printf("#%u", Word());
            return;
        }
        const wchar_t* s = (const wchar_t*)(m_p - 2);
        size_t n = 0;
        while (s[n] != 0)
            n++;
        wchar_t buf[1024];
        size_t k = n < 1023 ? n : 1023;
        memcpy(buf, s, k * sizeof(wchar_t));
        buf[k] = 0;
        Print(buf);
        m_p = (const BYTE*)(s + n + 1);
    }
    void Skip(size_t n) { m_p += n; }
    void Unread() { m_p -= 2; }

private:
    const BYTE* m_p;
};

void PrintClass(CReader& r)
{
    WORD first = r.Word();
    if (first == 0xFFFF) {
        static const char* names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
        WORD atom = r.Word();
        if (atom >= 0x80 && atom <= 0x85)
            fputs(names[atom - 0x80], stdout);
        else
            printf("#%u", atom);
        return;
    }
    r.Unread();
    r.PrintSzOrOrd();
}

int Template(const char* exe, const char* name)
{
    HMODULE hMod = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC hRes = hMod != NULL ? FindResourceA(hMod, name, (LPCSTR)RT_DIALOG) : NULL;
    HGLOBAL hData = hRes != NULL ? LoadResource(hMod, hRes) : NULL;
    const BYTE* p = hData != NULL ? (const BYTE*)LockResource(hData) : NULL;
    if (p == NULL)
        return 1;
    CReader r(p);
    if (r.Word() != 1 || r.Word() != 0xFFFF) {
        fputs("not an extended template\n", stderr);
        return 1;
    }
    r.Dword(); // help id
    r.Dword(); // extended style
    DWORD style = r.Dword();
    WORD count = r.Word();
    r.Short();
    r.Short();
    short cx = r.Short(), cy = r.Short();
    printf("size %d %d\nstyle 0x%08lX\nmenu ", cx, cy, style);
    r.PrintSzOrOrd();
    fputs("\nclass ", stdout);
    r.PrintSzOrOrd();
    fputs("\ncaption ", stdout);
    r.PrintSzOrOrd();
    fputs("\n", stdout);
    if (style & DS_SETFONT) {
        WORD pt = r.Word();
        r.Word(); // weight
        r.Word(); // italic, charset
        printf("font %u ", pt);
        r.PrintSzOrOrd();
        fputs("\n", stdout);
    }
    for (WORD i = 0; i < count; i++) {
        r.Align();
        r.Dword(); // help id
        r.Dword(); // extended style
        DWORD itemStyle = r.Dword();
        short x = r.Short(), y = r.Short(), w = r.Short(), h = r.Short();
        DWORD id = r.Dword();
        printf("%ld\t", (long)(int)id);
        PrintClass(r);
        printf("\t%d,%d,%d,%d\t", x, y, w, h);
        r.PrintSzOrOrd();
        printf("\t0x%08lX\n", itemStyle);
        WORD extra = r.Word();
        r.Skip(extra);
    }
    fflush(stdout);
    return 0;
}

} // namespace

int CmdDialog(int argc, char** argv)
{
    if (argc < 3)
        return 64;
    const char* sub = argv[2];
    unsigned long a = argc > 3 ? strtoul(argv[3], NULL, 0) : 5000;
    if (strcmp(sub, "wait") == 0)
        return Wait(a);
    if (strcmp(sub, "gone") == 0)
        return Gone(a);
    if (strcmp(sub, "none") == 0)
        return CountDialogs(argc > 3 ? (int)a : 0);
    if (strcmp(sub, "click") == 0 && argc > 3)
        return Click((int)a);
    if (strcmp(sub, "checked") == 0 && argc > 3)
        return Checked((int)a);
    if (strcmp(sub, "key") == 0 && argc > 3)
        return Key((UINT)a);
    if (strcmp(sub, "post") == 0 && argc > 5) {
        HWND h = FindDialog();
        return h != NULL &&
                       PostMessageW(h, (UINT)a, (WPARAM)strtoul(argv[4], NULL, 0), (LPARAM)strtoul(argv[5], NULL, 0))
                   ? 0
                   : 1;
    }
    if (strcmp(sub, "template") == 0 && argc > 4)
        return Template(argv[3], argv[4]);
    return 64;
}
