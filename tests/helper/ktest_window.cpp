// ktest win ...: drives a visible dialog of any title, found by its title in the UTF-8 of the
// command line (the options dialog and its pages, the file chooser), and prints the system
// code page.
//   win acp                    print GetACP()
//   win wait TITLE MS          wait for the dialog; print "rect L T R B"
//   win click TITLE ID         post BM_CLICK to the control ID anywhere inside the dialog (posted:
//                              a click that opens a modal chooser must not hold ktest)
//   win text TITLE ID          print the control's text
//   win list TITLE ID          print the list box's lines
//   win choose TITLE PATH      put PATH (Windows path) into the chooser's file name and press Open
//   win gone TITLE MS          wait until the dialog is gone
//   win tip MS                 wait for a visible tooltip and print its text
#include "ktest_window.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

namespace {

void Print(const wchar_t* text)
{
    char buf[8192];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof(buf), NULL, NULL);
    if (n > 0)
        fwrite(buf, 1, n - 1, stdout);
}

// The arguments arrive in the system code page (Wine converts the UTF-8 of Linux).
void Wide(const char* text, wchar_t* out, int nOut)
{
    out[0] = 0;
    MultiByteToWideChar(CP_ACP, 0, text, -1, out, nOut);
}

struct Search
{
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam)
{
    Search* s = (Search*)lParam;
    wchar_t cls[64], title[256];
    if (!IsWindowVisible(hWnd))
        return TRUE;
    GetClassNameW(hWnd, cls, 64);
    GetWindowTextW(hWnd, title, 256);
    if (wcscmp(cls, L"#32770") == 0 && wcscmp(title, s->title) == 0) {
        s->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND Find(const wchar_t* title, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        Search s = {title, NULL};
        EnumWindows(FindProc, (LPARAM)&s);
        if (s.found != NULL || GetTickCount() - start > timeoutMs)
            return s.found;
        Sleep(50);
    }
}

struct ControlSearch
{
    int id;
    HWND found;
};

BOOL CALLBACK FindControlProc(HWND hWnd, LPARAM lParam)
{
    ControlSearch* s = (ControlSearch*)lParam;
    if (GetDlgCtrlID(hWnd) == s->id) {
        s->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

// EnumChildWindows walks every descendant: the pages' controls lie inside page dialogs.
HWND Control(const wchar_t* title, int id)
{
    HWND h = Find(title, 5000);
    if (h == NULL)
        return NULL;
    HWND c = GetDlgItem(h, id); // the dialog's own buttons before the pages' controls
    if (c != NULL)
        return c;
    ControlSearch s = {id, NULL};
    EnumChildWindows(h, FindControlProc, (LPARAM)&s);
    return s.found;
}

int PrintText(HWND c)
{
    if (c == NULL)
        return 1;
    wchar_t text[2048];
    text[0] = 0;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(c, WM_GETTEXT, 2048, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &result);
    Print(text);
    fputs("\n", stdout);
    return 0;
}

int PrintList(HWND c)
{
    if (c == NULL)
        return 1;
    int n = (int)SendMessageW(c, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        wchar_t text[2048];
        if ((int)SendMessageW(c, LB_GETTEXTLEN, i, 0) >= 2048)
            return 1;
        text[0] = 0;
        SendMessageW(c, LB_GETTEXT, i, (LPARAM)text);
        Print(text);
        fputs("\n", stdout);
    }
    return 0;
}

// The chooser's file name field: a combo box (cmb13) in the Explorer form, an edit (edt1) in
// the older one.
int Choose(const wchar_t* title, const wchar_t* path)
{
    HWND h = Find(title, 10000);
    if (h == NULL)
        return 2;
    HWND field = GetDlgItem(h, 0x47C);
    if (field == NULL)
        field = GetDlgItem(h, 0x480);
    if (field == NULL)
        return 1;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(field, WM_SETTEXT, 0, (LPARAM)path, SMTO_ABORTIFHUNG, 2000, &result);
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(h, IDOK));
    return 0;
}

BOOL CALLBACK FindTipProc(HWND hWnd, LPARAM lParam)
{
    wchar_t cls[64];
    GetClassNameW(hWnd, cls, 64);
    if (IsWindowVisible(hWnd) && _wcsicmp(cls, L"tooltips_class32") == 0) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The tooltip answers WM_GETTEXT with the text it shows.
int Tip(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND h = NULL;
        EnumWindows(FindTipProc, (LPARAM)&h);
        if (h != NULL)
            return PrintText(h);
        if (GetTickCount() - start > timeoutMs)
            return 2;
        Sleep(50);
    }
}

} // namespace

int CmdWindow(int argc, char** argv)
{
    if (argc < 3)
        return 64;
    const char* sub = argv[2];
    if (strcmp(sub, "acp") == 0) {
        printf("%u\n", GetACP());
        return 0;
    }
    if (strcmp(sub, "tip") == 0)
        return Tip(argc > 3 ? strtoul(argv[3], NULL, 0) : 5000);
    if (argc < 4)
        return 64;
    wchar_t title[256];
    Wide(argv[3], title, 256);
    unsigned long a = argc > 4 ? strtoul(argv[4], NULL, 0) : 5000;
    if (strcmp(sub, "wait") == 0) {
        HWND h = Find(title, a);
        if (h == NULL)
            return 2;
        RECT rc;
        GetWindowRect(h, &rc);
        printf("rect %ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
        return 0;
    }
    if (strcmp(sub, "gone") == 0) {
        DWORD start = GetTickCount();
        while (Find(title, 0) != NULL) {
            if (GetTickCount() - start > a)
                return 1;
            Sleep(50);
        }
        return 0;
    }
    if (strcmp(sub, "click") == 0 && argc > 4) {
        HWND c = Control(title, (int)a);
        return c != NULL && PostMessageW(c, BM_CLICK, 0, 0) ? 0 : 1;
    }
    if (strcmp(sub, "text") == 0 && argc > 4)
        return PrintText(Control(title, (int)a));
    if (strcmp(sub, "list") == 0 && argc > 4)
        return PrintList(Control(title, (int)a));
    if (strcmp(sub, "choose") == 0 && argc > 4) {
        wchar_t path[MAX_PATH * 2];
        Wide(argv[4], path, MAX_PATH * 2);
        return Choose(title, path);
    }
    return 64;
}
