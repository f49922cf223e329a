// The one-line description of a Windows version for the trace header; no Windows header.
#ifndef KESTREL_OSDESCRIPTION_H
#define KESTREL_OSDESCRIPTION_H

#include <stddef.h>

#define OS_PRODUCT_WORKSTATION 1
#define OS_PRODUCT_DOMAIN_CONTROLLER 2
#define OS_PRODUCT_SERVER 3

#define OS_SUITE_ENTERPRISE 0x0002
#define OS_SUITE_DATACENTER 0x0080
#define OS_SUITE_PERSONAL 0x0200
#define OS_SUITE_BLADE 0x0400

struct SOSVersion
{
    unsigned long ulMajor;
    unsigned long ulMinor;
    unsigned long ulBuild;       // only the low 16 bits are shown
    int nProductType;            // OS_PRODUCT_*
    unsigned int uSuiteMask;     // OS_SUITE_* and others
    const char* lpszServicePack; // "" or NULL without one
    bool b64;                    // a 64-bit edition
};

// "<product name> <edition> <service pack> (Build <n>)", then " 64-bit" on a 64-bit edition,
// cut to nOut - 1 characters. Version 5.2 is XP Professional x64 Edition with a workstation
// product type and Server 2003 with a server one; 6.0 is Vista with a workstation product type
// and Server 2008 with the others.
void DescribeOS(const SOSVersion& version, char* lpszOut, size_t nOut);

#endif
