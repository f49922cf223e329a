// Which build of Kestrel serves the running system; no Windows header. The hooks and the
// readers of a 32-bit Kestrel cannot serve the 64-bit shell of a 64-bit edition: there the
// 64-bit build (x64\Kestrel.exe in the zip, the installed files on such a system) takes over.
#ifndef KESTREL_BUILDCHOICE_H
#define KESTREL_BUILDCHOICE_H

enum BuildChoice
{
    BUILD_RUN,       // this build serves the system
    BUILD_HAND_OVER, // start the 64-bit build beside this one and end
    BUILD_REFUSE     // say which build to start and end, before any hook is installed
};

// self64: this is the 64-bit build; system64: the system is a 64-bit edition; siblingExists:
// x64\Kestrel.exe lies beside this program.
BuildChoice ChooseBuild(bool self64, bool system64, bool siblingExists);

// The folder of the 64-bit build beside the 32-bit one, and its program.
#define BUILD_SIBLING_PATH "x64\\Kestrel.exe"

#endif
