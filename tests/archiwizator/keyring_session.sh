#!/bin/sh
# keyring_session.sh keyring|none PROGRAM [ARGUMENTS]: runs a test program on a
# session bus of its own, with an unlocked GNOME Keyring of its own ("keyring") or
# with no Secret Service at all ("none"), so that no test meets the user's keyring.
set -eu
mode=$1
shift
for tool in dbus-run-session gnome-keyring-daemon secret-tool; do
    command -v "$tool" >/dev/null || { echo "keyring_session.sh: $tool is missing: scripts/deps.sh installs it" >&2; exit 1; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
case "$mode" in
keyring)
    # --unlock makes an unlocked "login" collection, so storing needs no prompter.
    dbus-run-session -- sh -c '
        printf %s test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
        ARCHIWIZATOR_KEYRING=keyring "$@"' sh "$@"
    ;;
none)
    dbus-run-session --config-file="$(dirname "$0")/nosecrets.conf" -- env ARCHIWIZATOR_KEYRING=none "$@"
    ;;
*)
    echo "keyring_session.sh: keyring or none, not $mode" >&2
    exit 2
    ;;
esac
