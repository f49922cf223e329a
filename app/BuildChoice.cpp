#include "app/BuildChoice.h"

BuildChoice ChooseBuild(bool self64, bool system64, bool siblingExists)
{
    if (self64 || !system64)
        return BUILD_RUN; // a 64-bit build runs only where it can
    return siblingExists ? BUILD_HAND_OVER : BUILD_REFUSE;
}
