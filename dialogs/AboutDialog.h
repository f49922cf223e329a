#ifndef KESTREL_ABOUTDIALOG_H
#define KESTREL_ABOUTDIALOG_H

// Opens the modal About box, or brings the open one to the front.
void ShowAboutDialog();

#endif
