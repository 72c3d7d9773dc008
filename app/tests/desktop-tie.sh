#!/usr/bin/env bash
# Whether a desktop can tell that Pellumor's window belongs to its launcher (ctest: desktop_tie):
# the program is shown under a window manager (openbox) on the virtual X display of
# scripts/on-xvfb.sh, and the names on its window are held to the desktop entry that the package
# installs. Docks and task bars on X11 (GNOME Shell, KDE Plasma) match a window with its entry by
# WM_CLASS against StartupWMClass, or by the class in lower case against the entry's file name,
# and first of all by the properties _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE where a
# window has them.
#   scripts/on-xvfb.sh bash desktop-tie.sh PROGRAM DESKTOP-ENTRY
# Exit 0 when the window names its entry, 1 when it does not, 77 when a tool is missing (on-xvfb.sh
# exits 77 too without Xvfb).
set -euo pipefail
program=$1 entry=$2
for tool in openbox xprop xdotool; do
  command -v "$tool" > /dev/null || { echo "desktop-tie: $tool is not installed" >&2; exit 77; }
done

value_of() {  # value_of KEY: the entry's value of KEY, without locale
  sed -n "s/^$1=//p" "$entry" | head -1
}
entry_name=$(basename "$entry" .desktop)
exec_name=$(basename "$(value_of Exec | cut -d' ' -f1)")
wm_class=$(value_of StartupWMClass)

work=$(mktemp -d)
wm='' app=''
# shellcheck disable=SC2317  # run from the EXIT trap: shellcheck 0.9 takes that for unreachable after a last exit
cleanup() {
  for pid in $app $wm; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

[ -n "${DISPLAY:-}" ] || { echo "desktop-tie: no X display; run it under scripts/on-xvfb.sh" >&2; exit 1; }
unset WAYLAND_DISPLAY
openbox --sm-disable > "$work/openbox.log" 2>&1 & wm=$!
for _ in $(seq 50); do xdotool get_num_desktops > /dev/null 2>&1 && break; sleep 0.1; done

QT_QPA_PLATFORM=xcb "$program" > "$work/program.log" 2>&1 & app=$!
window=
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --pid "$app" --name '^Karvelo$' 2> /dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "desktop-tie: no window captioned Karvelo appeared" >&2; cat "$work/program.log" >&2; exit 1; }

failed=0
check() {  # check WHAT ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then
    echo "desktop-tie: $1 is \"$2\""
  else
    echo "desktop-tie: $1 is \"$2\", where $(basename "$entry") expects \"$3\"" >&2
    failed=1
  fi
}
# WM_CLASS(STRING) = "instance", "class"
class_line=$(xprop -id "$window" WM_CLASS)
instance=$(sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\1/p' <<< "$class_line")
class=$(sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p' <<< "$class_line")
check "the instance name of WM_CLASS (the program run by Exec)" "$instance" "$exec_name"
check "the class of WM_CLASS (StartupWMClass)" "$class" "$wm_class"
check "the class of WM_CLASS in lower case (the entry's file name)" "${class,,}" "$entry_name"

# Qt 6.4's xcb platform sets neither of these (KDE's platform theme sets the KDE one from the
# desktop file name, GTK the GTK one); a window that has one must name the entry.
for property in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
  line=$(xprop -id "$window" "$property")
  if [[ "$line" == *" = "* ]]; then
    value=${line#* = \"}
    check "$property" "${value%\"}" "$entry_name"
  else
    echo "desktop-tie: $property is not set"
  fi
done
exit "$failed"
