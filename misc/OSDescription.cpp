#include "misc/OSDescription.h"

#include <stdio.h>

static bool IsXPx64(const SOSVersion& v)
{
    return v.ulMajor == 5 && v.ulMinor == 2 && v.nProductType == OS_PRODUCT_WORKSTATION;
}

static const char* ProductName(const SOSVersion& v)
{
    if (v.ulMajor == 5 && v.ulMinor == 0)
        return "Microsoft Windows 2000 ";
    if (v.ulMajor == 5 && v.ulMinor == 1)
        return "Microsoft Windows XP ";
    if (IsXPx64(v))
        return "Microsoft Windows XP ";
    if (v.ulMajor == 5 && v.ulMinor == 2)
        return "Microsoft Windows Server 2003 ";
    // 6.0 is one version number for two systems, told apart by the product type as 5.2 is.
    if (v.ulMajor == 6 && v.ulMinor == 0)
        return v.nProductType == OS_PRODUCT_WORKSTATION ? "Microsoft Windows Vista " : "Microsoft Windows Server 2008 ";
    return "";
}

static const char* Edition(const SOSVersion& v)
{
    if (IsXPx64(v))
        return "Professional x64 Edition ";
    switch (v.nProductType) {
    case OS_PRODUCT_WORKSTATION:
        return (v.uSuiteMask & OS_SUITE_PERSONAL) ? "Personal " : "Professional ";
    case OS_PRODUCT_SERVER:
        // The server of 6.0 has the editions of the one of 5.2.
        if ((v.ulMajor == 5 && v.ulMinor == 2) || (v.ulMajor == 6 && v.ulMinor == 0)) {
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
    // The mask drops the high word, so a ulBuild of 0xC0000A28 prints as 2600.
    snprintf(lpszOut, nOut, "%s%s%s (Build %d)%s", ProductName(v), Edition(v),
             v.lpszServicePack ? v.lpszServicePack : "", (int)(v.ulBuild & 0xFFFF), v.b64 ? " 64-bit" : "");
}
