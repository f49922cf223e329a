// The program's version, shared by the resource scripts of Kestrel.exe and Kestrel.dll.
#ifndef KESTREL_VERSION_H
#define KESTREL_VERSION_H

#define KESTREL_VER_MAJOR 1
#define KESTREL_VER_MINOR 2
#define KESTREL_VER_BUILD 0
#define KESTREL_VER_REVISION 0
#define KESTREL_VER_FILEVERSION 1, 2, 0, 0
#define KESTREL_VER_FILEVERSION_STR "1.2.0.0"
#define KESTREL_VERSION_TEXT "1.2" // shown by the About box, passed to the version probe

#endif
