#include "misc/OSDescription.h"

#include <stdio.h>

static const char* ProductName(unsigned long ulMajor, unsigned long ulMinor)
{
    if (ulMajor == 5 && ulMinor == 0)
        return "Microsoft Windows 2000 ";
    if (ulMajor == 5 && ulMinor == 1)
        return "Microsoft Windows XP ";
    if (ulMajor == 5 && ulMinor == 2)
        return "Microsoft Windows Server 2003 ";
    return "";
}

static const char* Edition(const SOSVersion& v)
{
    switch (v.nProductType) {
    case OS_PRODUCT_WORKSTATION:
        return (v.uSuiteMask & OS_SUITE_PERSONAL) ? "Personal " : "Professional ";
    case OS_PRODUCT_SERVER:
        if (v.ulMajor == 5 && v.ulMinor == 2) {
            if (v.uSuiteMask & OS_SUITE_DATACENTER)
                return "Datacenter Edition ";
            if (v.uSuiteMask & OS_SUITE_ENTERPRISE)
                return "Enterprise Edition ";
            // Only a mask of the blade bit alone is taken as Web Edition.
            if (v.uSuiteMask == OS_SUITE_BLADE)
                return "Web Edition ";
            return "Standard Edition ";
        }
        if (v.uSuiteMask & OS_SUITE_DATACENTER)
            return "DataCenter Server ";
        if (v.uSuiteMask & OS_SUITE_ENTERPRISE)
            return "Advanced Server ";
        return "Server ";
    default:
        return "";
    }
}

void DescribeOS(const SOSVersion& v, char* lpszOut, size_t nOut)
{
    snprintf(lpszOut, nOut, "%s%s%s (Build %d)", ProductName(v.ulMajor, v.ulMinor), Edition(v),
             v.lpszServicePack ? v.lpszServicePack : "", (int)(v.ulBuild & 0xFFFF));
}
