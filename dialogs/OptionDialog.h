#ifndef KESTREL_OPTIONDIALOG_H
#define KESTREL_OPTIONDIALOG_H

// Opens the modal options dialog, or brings the open one to the front.
void ShowOptionDialog();

#endif
