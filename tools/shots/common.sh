# Shared by the picture parts of tools/screenshots.sh.

# shots_wait_file FILE SECONDS: bounded wait for FILE to appear.
shots_wait_file() {
  local i
  for i in $(seq 1 $(($2 * 20))); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

# shots_classic_colours: the system colours of the classic look ("Windows Standard") in the
# current prefix, in place of Wine's lighter defaults; read by each Wine process as it starts.
shots_classic_colours() {
  local c
  for c in "ButtonFace 212 208 200" "ButtonLight 212 208 200" "ButtonHilight 255 255 255" \
    "ButtonShadow 128 128 128" "ButtonDkShadow 64 64 64" "ButtonText 0 0 0" "Menu 212 208 200" \
    "Scrollbar 212 208 200" "Window 255 255 255" "WindowText 0 0 0" "Background 58 110 165" \
    "ActiveTitle 10 36 106" "InactiveTitle 128 128 128" "TitleText 255 255 255"; do
    wine reg add 'HKCU\Control Panel\Colors' /v "${c%% *}" /d "${c#* }" /f >/dev/null 2>&1
  done
}

# shots_look NAME: the registry values that pick the look: classic, default, homestead, metallic.
shots_look() {
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' active=1 color
  case $1 in
  classic) active=0 color=NormalColor ;;
  default) color=NormalColor ;;
  homestead) color=HomeStead ;;
  metallic) color=Metallic ;;
  esac
  wine reg add "$key" /v ThemeActive /d "$active" /f >/dev/null 2>&1
  wine reg add "$key" /v ColorName /d "$color" /f >/dev/null 2>&1
  wine reg add "$key" /v SizeName /d NormalSize /f >/dev/null 2>&1
}

SHOTS_LOOKS="classic default homestead metallic"

# shots_japanese_fonts DIR: the Japanese templates ask for the Japanese system's own fonts;
# the IPA fonts take their place. The names are not ASCII, so they go in by a UTF-16
# registry file (written in DIR) rather than the command line.
shots_japanese_fonts() {
  local reg=$1/fonts.reg
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' '"ＭＳ ゴシック"="IPAGothic"' '' |
    iconv -f UTF-8 -t UTF-16 >"$reg"
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
}
