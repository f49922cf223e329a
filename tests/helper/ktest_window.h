// ktest's commands for dialogs of any title: "ktest win ..." (see ktest_window.cpp).
#ifndef KTEST_WINDOW_H
#define KTEST_WINDOW_H

int CmdWindow(int argc, char** argv);

#endif
