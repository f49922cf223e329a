#!/usr/bin/env bash
# register-taskbarlist.sh DLL...: points CLSID_TaskbarList of the current WINEPREFIX at the test
# DLL, so that CoCreateInstance in that prefix loads it instead of Wine's own task list. In a
# 64-bit prefix COM looks in the caller's registry view: each DLL is registered in the view of
# its own architecture (a 32-bit and a 64-bit one for both kinds of caller).
set -eu
key='HKCR\CLSID\{56FDF344-FD6D-11D0-958A-006097C9A090}\InprocServer32'
pe_machine() { # the machine field of a PE file's header, as hex
  local off
  off=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((off + 4)) -N2 "$1" | tr -d ' '
}
for f in "$@"; do
  dll=$(winepath -w "$f" 2>/dev/null)
  if [ "${WINEARCH:-win32}" = win64 ]; then
    # A library that is not there (a task list that cannot be made) is named in both views.
    views=/reg:32
    if [ ! -f "$f" ]; then
      views="/reg:32 /reg:64"
    elif [ "$(pe_machine "$f")" = 8664 ]; then
      views=/reg:64
    fi
    for view in $views; do
      wine reg add "$key" /ve /d "$dll" /f $view >/dev/null 2>&1
      wine reg add "$key" /v ThreadingModel /d Apartment /f $view >/dev/null 2>&1
    done
    continue
  fi
  reg=$(mktemp --suffix=.reg)
  {
    echo 'REGEDIT4'
    echo
    echo "[${key/HKCR/HKEY_CLASSES_ROOT}]"
    echo "@=\"${dll//\\/\\\\}\""
    echo '"ThreadingModel"="Apartment"'
  } >"$reg"
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
  rm -f "$reg"
done
