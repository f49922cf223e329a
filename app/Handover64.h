// The 32-bit Kestrel on a 64-bit edition of Windows: it starts x64\Kestrel.exe beside it, or
// refuses, before anything of its own is set up.
#ifndef KESTREL_HANDOVER64_H
#define KESTREL_HANDOVER64_H

#include <windows.h>

// TRUE when this process is to end at once: the 64-bit build was started with the same
// arguments, or the refusal was shown (in the language of the settings beside the program).
BOOL HandOverToNativeBuild();

#endif
