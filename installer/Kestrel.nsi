; Kestrel's installer: a per-user install that needs no administrator rights.
; Built by tools/package.sh, which passes VERSION, FILEVERSION, STAGE (the folder with the files
; to ship), OUTFILE and IDS (the command ids the build writes from resources/ResourceIds.h), and
; reads this file as UTF-8.
Unicode true

!ifndef VERSION | FILEVERSION | STAGE | OUTFILE | IDS
  !error "run tools/package.sh, which defines VERSION, FILEVERSION, STAGE, OUTFILE and IDS"
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "x64.nsh"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrel"
!include "${IDS}"

Name "Kestrel ${VERSION}"
OutFile "${OUTFILE}"
; Kestrel writes Kestrel.ini and its trace beside itself, so it must live where the user can
; write; the local (not roaming) application data folder exists from Windows 2000 on.
InstallDir "$LOCALAPPDATA\Kestrel"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
RequestExecutionLevel user
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Kestrel ${VERSION}"

!define MUI_ABORTWARNING
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINST_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kestrel.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\$(ReadmeFile)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: it is the fallback on a system in neither language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

; Shortcut names in both languages: the uninstaller removes both sets, whichever was used.
!define LNK_HELP_JA_EN "Kestrel Help (Japanese)"
!define LNK_HELP_EN_EN "Kestrel Help (English)"
!define LNK_UNINST_EN "Uninstall Kestrel"
!define LNK_HELP_JA_JA "Kestrel ヘルプ (日本語)"
!define LNK_HELP_EN_JA "Kestrel ヘルプ (英語)"
!define LNK_UNINST_JA "Kestrel のアンインストール"

LangString LnkHelpJa ${LANG_ENGLISH} "${LNK_HELP_JA_EN}"
LangString LnkHelpJa ${LANG_JAPANESE} "${LNK_HELP_JA_JA}"
LangString LnkHelpEn ${LANG_ENGLISH} "${LNK_HELP_EN_EN}"
LangString LnkHelpEn ${LANG_JAPANESE} "${LNK_HELP_EN_JA}"
LangString LnkUninst ${LANG_ENGLISH} "${LNK_UNINST_EN}"
LangString LnkUninst ${LANG_JAPANESE} "${LNK_UNINST_JA}"
LangString ReadmeFile ${LANG_ENGLISH} "Readme_EN.txt"
LangString ReadmeFile ${LANG_JAPANESE} "Readme.txt"
LangString SecMainName ${LANG_ENGLISH} "Kestrel"
LangString SecMainName ${LANG_JAPANESE} "Kestrel"
LangString SecMainDesc ${LANG_ENGLISH} "The program, its hook library, the help files and the Start menu entries."
LangString SecMainDesc ${LANG_JAPANESE} "プログラム、フック ライブラリ、ヘルプ ファイルとスタート メニューの項目です。"
LangString SecStartupName ${LANG_ENGLISH} "Start at logon"
LangString SecStartupName ${LANG_JAPANESE} "ログオン時に起動"
LangString SecStartupDesc ${LANG_ENGLISH} "Puts a shortcut to Kestrel into your Startup folder."
LangString SecStartupDesc ${LANG_JAPANESE} "スタートアップ フォルダに Kestrel のショートカットを作ります。"
LangString Stopping ${LANG_ENGLISH} "Closing the running Kestrel..."
LangString Stopping ${LANG_JAPANESE} "起動中の Kestrel を終了しています..."
LangString StillRunning ${LANG_ENGLISH} "Kestrel is still running. Choose Exit from its tray menu, then run this again."
LangString StillRunning ${LANG_JAPANESE} "Kestrel が起動したままです。トレイ メニューの [終了] で終了させてから、もう一度実行してください。"
LangString AskRemoveIni ${LANG_ENGLISH} "Also remove your Kestrel settings (Kestrel.ini)?"
LangString AskRemoveIni ${LANG_JAPANESE} "Kestrel の設定ファイル (Kestrel.ini) も削除しますか?"

VIProductVersion "${FILEVERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Kestrel"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Kestrel ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${FILEVERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${FILEVERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) The Kestrel developers, MIT licence"

; Asks a running Kestrel to exit through its Exit command and waits for its window to go,
; at most ten seconds. Its files stay locked until the process has ended: see DeleteLocked.
!macro StopKestrelFunction UN
Function ${UN}StopKestrel
  FindWindow $0 "KestrelClass" "Kestrel"
  ${If} $0 <> 0
    DetailPrint "$(Stopping)"
    SendMessage $0 ${WM_COMMAND} ${IDM_EXIT} 0 /TIMEOUT=5000
    StrCpy $1 0
    ${DoWhile} $1 < 50
      IsWindow $0 0 stopped
      Sleep 200
      IntOp $1 $1 + 1
    ${Loop}
    stopped:
  ${EndIf}
FunctionEnd
!macroend
!insertmacro StopKestrelFunction ""
!insertmacro StopKestrelFunction "un."

; Deletes a file that a just-closed Kestrel may still hold, retrying for up to ten seconds;
; if it stays locked, says so and stops before anything else is touched.
!macro DeleteLocked FILE
  StrCpy $2 0
  ${Do}
    ClearErrors
    Delete "${FILE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    IntOp $2 $2 + 1
    ${If} $2 >= 40
      MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)" /SD IDOK
      Abort
    ${EndIf}
    Sleep 250
  ${Loop}
!macroend

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "$(SecMainName)" SecMain
  SectionIn RO
  SetShellVarContext current
  Call StopKestrel
  !insertmacro DeleteLocked "$INSTDIR\Kestrel.exe"
  !insertmacro DeleteLocked "$INSTDIR\Kestrel.dll"
  !insertmacro DeleteLocked "$INSTDIR\UpdateProbe.exe"

  SetOutPath "$INSTDIR"
  ; A 64-bit edition gets the 64-bit build under the same names: its shell is 64-bit.
  ${If} ${RunningX64}
    File "${STAGE}\x64\Kestrel.exe"
    File "${STAGE}\x64\Kestrel.dll"
    File "${STAGE}\x64\UpdateProbe.exe"
  ${Else}
    File "${STAGE}\Kestrel.exe"
    File "${STAGE}\Kestrel.dll"
    File "${STAGE}\UpdateProbe.exe"
  ${EndIf}
  File "${STAGE}\Kestrel.chm"
  File "${STAGE}\Kestrel_EN.chm"
  File "${STAGE}\Readme.txt"
  File "${STAGE}\Readme_EN.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Kestrel"
  CreateShortCut "$SMPROGRAMS\Kestrel\Kestrel.lnk" "$INSTDIR\Kestrel.exe"
  CreateShortCut "$SMPROGRAMS\Kestrel\$(LnkHelpJa).lnk" "$INSTDIR\Kestrel.chm"
  CreateShortCut "$SMPROGRAMS\Kestrel\$(LnkHelpEn).lnk" "$INSTDIR\Kestrel_EN.chm"
  CreateShortCut "$SMPROGRAMS\Kestrel\$(LnkUninst).lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Kestrel ${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Kestrel.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "The Kestrel developers"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ; MUI saves the choice only when its pages ran; the uninstaller reads it, silent or not.
  WriteRegStr HKCU "${UNINST_KEY}" "InstallerLanguage" $LANGUAGE
SectionEnd

Section "$(SecStartupName)" SecStartup
  SetShellVarContext current
  CreateShortCut "$SMSTARTUP\Kestrel.lnk" "$INSTDIR\Kestrel.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "$(SecMainDesc)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecStartup} "$(SecStartupDesc)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  SetShellVarContext current
  Call un.StopKestrel
  ; The program files first: if Kestrel cannot be stopped, nothing else is removed.
  !insertmacro DeleteLocked "$INSTDIR\Kestrel.exe"
  !insertmacro DeleteLocked "$INSTDIR\Kestrel.dll"
  !insertmacro DeleteLocked "$INSTDIR\UpdateProbe.exe"
  Delete "$INSTDIR\Kestrel.chm"
  Delete "$INSTDIR\Kestrel_EN.chm"
  Delete "$INSTDIR\Readme.txt"
  Delete "$INSTDIR\Readme_EN.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Kestrel_log.txt"
  Delete "$INSTDIR\Kestrel_log_*.log"
  ; What a save cut short left beside the settings: never read, and not the user's.
  Delete "$INSTDIR\Kestrel.ini.tmp"
  ; The settings are the user's: kept unless asked, and always in a silent uninstall.
  ${If} ${FileExists} "$INSTDIR\Kestrel.ini"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(AskRemoveIni)" /SD IDNO IDNO keep_ini
    Delete "$INSTDIR\Kestrel.ini"
    keep_ini:
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  ; Not recursive: the folder goes only when nothing of the user's is left in it.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Kestrel\Kestrel.lnk"
  Delete "$SMPROGRAMS\Kestrel\${LNK_HELP_JA_EN}.lnk"
  Delete "$SMPROGRAMS\Kestrel\${LNK_HELP_EN_EN}.lnk"
  Delete "$SMPROGRAMS\Kestrel\${LNK_UNINST_EN}.lnk"
  Delete "$SMPROGRAMS\Kestrel\${LNK_HELP_JA_JA}.lnk"
  Delete "$SMPROGRAMS\Kestrel\${LNK_HELP_EN_JA}.lnk"
  Delete "$SMPROGRAMS\Kestrel\${LNK_UNINST_JA}.lnk"
  RMDir "$SMPROGRAMS\Kestrel"
  Delete "$SMSTARTUP\Kestrel.lnk"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
