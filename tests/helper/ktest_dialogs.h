// ktest's dialog commands: "ktest dlg ..." (see ktest_dialogs.cpp).
#ifndef KTEST_DIALOGS_H
#define KTEST_DIALOGS_H

int CmdDialog(int argc, char** argv);

#endif
