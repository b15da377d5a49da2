#!/bin/bash
# Tries the program without hardware: starts the programmer emulator on a
# pseudo-terminal with a blank card inserted, then the program with that
# terminal as its port and "Connect to Quorvalis at startup" on, its settings
# in a temporary folder of their own (a kestrel.ini beside the program stays
# untouched). Ending the program ends the emulator.
#
#   bash scripts/demo.sh [CARD [QVSIM-OPTION...]]
#
# CARD is the card type's device code (10, 11, 12, 15, 20 to 25; 10 when
# none is given); the options go to the emulator (see qvsim --help).
# KESTREL_BUILD names the build folder (build/ by default).
set -euo pipefail
cd "$(dirname "$0")/.."

# The program opens a window: without a desktop Qt would abort once the
# emulator runs. A platform named in QT_QPA_PLATFORM is taken as it is.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: the program needs a display: run it on a desktop (DISPLAY or WAYLAND_DISPLAY set), or on Qt's VNC platform with QT_QPA_PLATFORM=vnc bash scripts/demo.sh and a VNC viewer on port 5900" >&2
  exit 1
fi

build=${KESTREL_BUILD:-build}
card=${1:-10}
shift $(($# > 0 ? 1 : 0))
kestrel="$build/src/app/kestrel"
ports="$build/src/app/kestrel-ports"
qvsim="$build/tools/qvsim/qvsim"
for program in "$kestrel" "$ports" "$qvsim"; do
  if [ ! -x "$program" ]; then
    echo "demo: $program is missing; build first: bash scripts/build.sh" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-demo.XXXXXX")
emulator=
cleanup() {
  if [ -n "$emulator" ]; then
    kill "$emulator" 2>/dev/null || true
    wait "$emulator" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The emulator lists itself in a registry of this run alone, so the program's
# port list holds the machine's ports and this terminal, nothing else.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export KESTREL_SETTINGS_DIR="$work/settings"
mkdir "$KESTREL_SETTINGS_DIR"

# In a session of its own, as a programmer on the bench would be: Ctrl+C in
# this terminal stops the program, which still sends its closing commands to
# the emulator; the emulator is ended afterwards, with the demo.
setsid "$qvsim" --card "$card" "$@" </dev/null >"$work/qvsim.out" 2>"$work/qvsim.err" &
emulator=$!
pty=
for _ in $(seq 100); do
  pty=$(head -n 1 "$work/qvsim.out" 2>/dev/null || true)
  [ -n "$pty" ] && break
  if ! kill -0 "$emulator" 2>/dev/null; then
    cat "$work/qvsim.err" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$pty" ]; then
  echo "demo: the emulator did not start" >&2
  exit 1
fi

# The settings store the port as its index in the program's port list.
line=$("$ports" | grep -nxF "$pty" | cut -d: -f1 || true)
if [ -z "$line" ]; then
  echo "demo: $pty is not in the port list" >&2
  exit 1
fi
printf '[Config]\r\nPort=%d\r\nAutoConn=1\r\nDevice=%d\r\n' "$((line - 1))" "$card" \
  >"$KESTREL_SETTINGS_DIR/kestrel.ini"

echo "demo: emulator on $pty with a blank card $card (process $emulator);"
echo "      pull the card with: kill -USR1 $emulator   put it back: kill -USR2 $emulator"
echo "demo: settings in $KESTREL_SETTINGS_DIR (removed at the end)"
"$kestrel"
