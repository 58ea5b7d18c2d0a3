#!/usr/bin/env bash
# The Windows program's packages as a player gets them, made by CPack from the mingw
# build and tried under Wine in a throwaway prefix of their own, on a fresh Xvfb:
#  - the installer, run silently, puts Zandrel.exe, the player's instructions
#    (instructions.html, beside the program, where it looks for them) and its
#    uninstaller in the user's own folder (%LOCALAPPDATA%\Programs\Zandrel), a
#    Start-menu entry and an Add/Remove Programs entry in the user's own registry, and
#    nothing machine-wide, without asking for admin rights;
#  - the installed program starts and ends cleanly, writing nothing beside itself;
#  - the uninstaller, started as Add/Remove Programs starts it, takes all of that away
#    and leaves the player's settings file "Korvath.ini" as it was;
#  - the portable ZIP holds the program and its instructions beside it (every DLL it
#    needs is one Windows has), and the program runs from wherever it is unpacked.
# Needs the mingw build's Zandrel.exe (make build-windows) and makensis.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/mingw}
started=$SECONDS

fail() {
  echo "test-windows-package: $*" >&2
  exit 1
}

[[ -f $build/app/win32/Zandrel.exe ]] || fail "no $build/app/win32/Zandrel.exe: build it first (make build-windows)"
command -v makensis >/dev/null || fail "makensis is missing (scripts/install-deps.sh installs nsis)"

work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Fresh packages only: an old version's files would otherwise pass for them.
rm -f "$build"/Zandrel-*-win64.zip "$build"/Zandrel-*-win64-setup.exe
(cd "$build" && cpack) >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack failed in $build"
}
shopt -s nullglob
zips=("$build"/Zandrel-*-win64.zip)
setups=("$build"/Zandrel-*-win64-setup.exe)
shopt -u nullglob
((${#zips[@]} == 1)) || fail "cpack made no ZIP (or more than one) in $build"
((${#setups[@]} == 1)) || fail "cpack made no installer (or more than one) in $build"
zip=$(realpath "${zips[0]}")
setup=$(realpath "${setups[0]}")

# On Windows a per-user installer must not ask for elevation: under Wine, which runs
# everything with full rights, only its manifest tells.
grep -a -q 'requestedExecutionLevel level="asInvoker"' "$setup" ||
  fail "$(basename "$setup") asks for admin rights (no RequestExecutionLevel user)"

# One Windows program on a fresh Xvfb in the test's prefix (made on first use); no
# crash debugger, so that a crash ends the run at once.
in_wine() {
  WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=" timeout 180 \
    tests/platform/win32/with-xvfb-wine.sh "$prefix" "$@"
}

# The uninstaller copies itself to the temp folder, starts the copy and returns at
# once; the copy does the work. with-xvfb-wine.sh would end the session, and the copy
# with it, as soon as the first returned, so this run waits instead for the prefix's
# Wine server, which ends only after every program it ran. It needs no display.
in_wine_to_the_end() (
  export WINEPREFIX=$prefix HOME=$prefix.home WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
  unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  # Debian puts the 64-bit loader outside PATH (as scripts/wine-run.sh finds it).
  wine=$(command -v wine64 || true)
  [[ -z $wine && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
  if [[ -n $wine ]]; then export WINELOADER=$wine; else wine=wine; fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  "$wine" "$@" </dev/null
  timeout 120 wineserver -w
)

# The names in the folder, one a line, sorted.
listing() { (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort); }

# Files and folders named like the program anywhere on the prefix's C: drive.
named_like_program() { (cd "$prefix/drive_c" && find . -iname '*zandrel*' -printf '%P\n' | LC_ALL=C sort); }

# Starts the program for a few seconds: it must end by itself, cleanly, with its
# statistics line.
runs_cleanly() { # what, program, log name
  in_wine "$2" --quit-after 4 >"$work/$3.log" 2>&1 || {
    cat "$work/$3.log" >&2
    fail "$1 did not end cleanly"
  }
  grep -q "^games 0, high score 0, tokens 0$" "$work/$3.log" || {
    cat "$work/$3.log" >&2
    fail "$1 did not print its statistics"
  }
}

expect_same() { # what, expected, actual
  [[ $2 == "$3" ]] || fail "$1:"$'\n'"expected:"$'\n'"$2"$'\n'"found:"$'\n'"$3"
}

# --- The installer -----------------------------------------------------------------
in_wine "$setup" /S >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "the installer failed"
}

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zandrel'
in_wine reg query "$key" >"$work/key.txt" 2>&1 || {
  cat "$work/key.txt" >&2
  fail "no Add/Remove Programs entry $key"
}
value() { sed -n "s/^ *$1 \{2,\}REG_[A-Z_]* \{2,\}//p" "$work/key.txt"; }
[[ $(value DisplayName) == Zandrel ]] || fail "the Add/Remove Programs entry is not named Zandrel: $(cat "$work/key.txt")"
instdir_win=$(value InstallLocation)
# The user's own programs folder, %LOCALAPPDATA%\Programs.
[[ $instdir_win =~ ^C:\\users\\([^\\]+)\\AppData\\Local\\Programs\\Zandrel$ ]] ||
  fail "installed in '$instdir_win', not in the user's %LOCALAPPDATA%\\Programs\\Zandrel"
profile=users/${BASH_REMATCH[1]}
[[ $(value UninstallString) == "\"$instdir_win\\Uninstall.exe\"" ]] ||
  fail "the uninstall entry starts '$(value UninstallString)', not the installed Uninstall.exe"
[[ $(value DisplayIcon) == "$instdir_win\\Zandrel.exe" ]] || fail "the uninstall entry shows no icon of Zandrel.exe"

instdir=$prefix/drive_c/$profile/AppData/Local/Programs/Zandrel
shortcut_rel="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zandrel.lnk"
shortcut=$prefix/drive_c/$shortcut_rel
installed=$'Uninstall.exe\nZandrel.exe\ninstructions.html'
expect_same "the installed folder" "$installed" "$(listing "$instdir")"
cmp -s docs/instructions.html "$instdir/instructions.html" || fail "the installed instructions are not docs/instructions.html"
# The user's Start menu, not the one of all users; nothing of the program elsewhere.
expect_same "what the installer made on C:" \
  "$(printf '%s\n' "${instdir#"$prefix/drive_c/"}" "${instdir#"$prefix/drive_c/"}/Zandrel.exe" "$shortcut_rel" | LC_ALL=C sort)" \
  "$(named_like_program)"
/usr/bin/python3 - "$shortcut" "$instdir_win\\Zandrel.exe" <<'PY' || fail "the Start-menu entry does not start $instdir_win\\Zandrel.exe"
import sys
link, target = open(sys.argv[1], "rb").read(), sys.argv[2]
# A shell link names its target in the system's code page or in UTF-16.
if target.encode("ascii") not in link and target.encode("utf-16-le") not in link:
    sys.exit(1)
PY
grep -q -i zandrel "$prefix/system.reg" && fail "the installer wrote to the machine's registry (HKLM)"

# --- The installed program -----------------------------------------------------------
runs_cleanly "the installed Zandrel.exe" "$instdir_win\\Zandrel.exe" installed
expect_same "the installed folder after a run" "$installed" "$(listing "$instdir")"

# --- The uninstaller ----------------------------------------------------------------
# The player's settings, as the options dialog saves them.
printf '[SPEED]\r\nPlaySpeed:=4\r\n[GENERAL]\r\nAlwaysOnTop:=0\r\n[AUTO-PLAY]\r\nPlayTime:=3\r\n' >"$instdir/Korvath.ini"
cp "$instdir/Korvath.ini" "$work/Korvath.ini"
in_wine_to_the_end "$instdir_win\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || {
  cat "$work/uninstall.log" >&2
  fail "the uninstaller failed (or did not end within 120 s)"
}
[[ -d $instdir ]] || fail "the uninstaller removed the player's settings with the folder"
expect_same "the installed folder after uninstalling" "Korvath.ini" "$(listing "$instdir")"
cmp -s "$instdir/Korvath.ini" "$work/Korvath.ini" || fail "the uninstaller changed Korvath.ini"
expect_same "what is left of the program on C:" "${instdir#"$prefix/drive_c/"}" "$(named_like_program)"
in_wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' >"$work/after.txt" 2>&1 || {
  cat "$work/after.txt" >&2
  fail "cannot read the user's Add/Remove Programs entries after uninstalling"
}
grep -q -i '\\Uninstall\\Zandrel$' "$work/after.txt" && fail "the Add/Remove Programs entry is left after uninstalling"
grep -q -i zandrel "$prefix/user.reg" "$prefix/system.reg" && fail "registry entries of Zandrel are left after uninstalling"

# --- The portable ZIP ---------------------------------------------------------------
top=$(basename "$zip" .zip)
portable=$work/portable
/usr/bin/python3 - "$zip" "$portable" "$top/Zandrel.exe" "$top/instructions.html" <<'PY' ||
import sys, zipfile
archive, into, *expected = sys.argv[1:]
with zipfile.ZipFile(archive) as z:
    files = [n for n in z.namelist() if not n.endswith("/")]
    if sorted(files) != sorted(expected):
        sys.exit("the ZIP holds %s" % files)
    z.extractall(into)
PY
  fail "$(basename "$zip") does not hold $top/Zandrel.exe and $top/instructions.html alone"
cmp -s docs/instructions.html "$portable/$top/instructions.html" || fail "the ZIP's instructions are not docs/instructions.html"
exe=$portable/$top/Zandrel.exe
# Every DLL the program loads must be one Windows has (Wine's system folder lists
# them) or be shipped beside it; the MinGW runtime is linked in.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p') ||
  fail "cannot read the DLLs Zandrel.exe imports (x86_64-w64-mingw32-objdump)"
grep -q -i -x kernel32.dll <<<"$dlls" || fail "no imports read from Zandrel.exe: $dlls"
system32=$prefix/drive_c/windows/system32
for dll in $dlls; do
  [[ -n $(find "$system32" "$portable/$top" -maxdepth 1 -iname "$dll" -print -quit) ]] ||
    fail "Zandrel.exe needs $dll, which neither Windows nor the package has"
done
runs_cleanly "Zandrel.exe from the ZIP" "$exe" portable

echo "windows package $(basename "$setup"): installed for the user, started, removed (Korvath.ini kept);" \
  "$(basename "$zip"): unpacked, started; $((SECONDS - started)) s"
