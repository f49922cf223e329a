// The user's keys of the order commands: registered on the main window as the settings say,
// each WM_HOTKEY handed to RunCommand like the tray menu's commands.
#include "order/OrderKeeper.h"

#include "misc/Trace.h"
#include "settings/DataMgr.h"

BOOL COrderKeeper::UpdateHotKeys()
{
    m_uTakenHotKeys = 0;
    if (m_hWnd == NULL)
        return TRUE;
    int anWanted[KEYCMD_COUNT];
    for (int n = 0; n < KEYCMD_COUNT; n++)
        anWanted[n] = g_DataMgr.ValidCommandKey(n);
    // Every changed key is let go before any is taken, so that two commands can swap theirs.
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        if (m_anHotKeys[n] != 0 && m_anHotKeys[n] != anWanted[n]) {
            UnregisterHotKey(m_hWnd, HOTKEY_FIRST_ID + n);
            m_anHotKeys[n] = 0;
        }
    }
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        const int nKey = anWanted[n];
        if (nKey == 0 || m_anHotKeys[n] == nKey)
            continue;
        if (RegisterHotKey(m_hWnd, HOTKEY_FIRST_ID + n, static_cast<UINT>(KeyMods(nKey)),
                           static_cast<UINT>(KeyVk(nKey)))) {
            m_anHotKeys[n] = nKey;
            TraceOut(3, "[COrderKeeper::UpdateHotKeys] %s: key 0x%04X registered", g_lpszKeyNames[n], nKey);
            continue;
        }
        // Another program holds it: this command's key stays off, and the user is told once.
        TraceOut(2, "[COrderKeeper::UpdateHotKeys] ***WARNING*** : %s: key 0x%04X is held by another program",
                 g_lpszKeyNames[n], nKey);
        g_DataMgr.*g_apKeyFields[n] = 0;
        g_DataMgrWork.*g_apKeyFields[n] = 0;
        m_uTakenHotKeys |= 1u << n;
    }
    if (m_uTakenHotKeys == 0)
        return TRUE;
    g_DataMgr.Save(g_szIniPath);
    return FALSE;
}

unsigned COrderKeeper::TakenHotKeys() const
{
    return m_uTakenHotKeys;
}

void COrderKeeper::DropHotKeys()
{
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        if (m_anHotKeys[n] != 0 && m_hWnd != NULL)
            UnregisterHotKey(m_hWnd, HOTKEY_FIRST_ID + n);
        m_anHotKeys[n] = 0;
    }
}

BOOL COrderKeeper::OnHotKey(WPARAM wParam)
{
    const int n = static_cast<int>(wParam) - HOTKEY_FIRST_ID;
    if (n < 0 || n >= KEYCMD_COUNT || m_anHotKeys[n] == 0)
        return FALSE;
    RunCommand(OrderCommandOfKey(n));
    return TRUE;
}
