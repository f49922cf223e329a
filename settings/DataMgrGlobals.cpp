// The live settings and the options dialog's working copy.
#include "settings/DataMgr.h"

CDataMgr g_DataMgr;
CDataMgr g_DataMgrWork;
