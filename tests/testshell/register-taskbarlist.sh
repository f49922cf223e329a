#!/usr/bin/env bash
# register-taskbarlist.sh DLL: points CLSID_TaskbarList of the current WINEPREFIX at the test
# DLL, so that CoCreateInstance in that prefix loads it instead of Wine's own task list.
set -eu
dll=$(winepath -w "$1" 2>/dev/null)
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_CLASSES_ROOT\CLSID\{56FDF344-FD6D-11D0-958A-006097C9A090}\InprocServer32]'
  echo "@=\"${dll//\\/\\\\}\""
  echo '"ThreadingModel"="Apartment"'
} >"$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
