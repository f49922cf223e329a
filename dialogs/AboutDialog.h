// The About box: embossed product name, version, the maker's notice and two links.
#ifndef KESTREL_ABOUTDIALOG_H
#define KESTREL_ABOUTDIALOG_H

#include <windows.h>

extern HWND g_hDlgAbout;

// Opens the modal About box (its end value), or brings the open one to the front (0).
INT_PTR ShowAboutDialog();

INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LinkStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TitleStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The build's contact settings, as the box shows them.
const char* AboutMakerEmail();
const char* AboutMakerUrl();
const char* AboutMakerNotice();

#endif
