#!/bin/sh
# The probe in a real terminal (tmux): decoded keys, a dropped paste, a redraw on resize,
# and a restored terminal with no page left after every way out.
set -u
PROBE=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux missing: skipped"; exit 77; }
WORK=$(mktemp -d)
T=true
FAILS=0
trap '$T kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

fail() { echo "FAIL [$CASE]: $*"; FAILS=$((FAILS + 1)); }
screen() { $T capture-pane -p -t probe; }
# Waits up to 10 s for a text on the screen.
wait_for() {
    i=0
    while [ $i -lt 100 ]; do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1; i=$((i + 1))
    done
    fail "never saw '$1'"; screen; return 1
}

start() {
    CASE=$1
    PAGES="$WORK/$CASE"; mkdir -p "$PAGES"
    $T kill-server 2>/dev/null
    T="tmux -L kelvra-probe-$$-$CASE -f /dev/null"   # a server of its own per case
    $T new-session -d -s probe -x 100 -y 30 "env PS1='$ ' sh"
    $T send-keys -t probe "$PROBE $PAGES; echo EXIT=\$?" Enter
    wait_for "keys:"
    $T send-keys -t probe o
    wait_for "pages 1"
}

# After the probe ended: normal screen, cursor shown, cooked mode, no page nor its folder left.
check_restored() {
    wait_for "EXIT=$1" || return
    [ "$($T display -p -t probe '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "screen: $($T display -p -t probe '#{alternate_on} #{cursor_flag}')"
    $T send-keys -t probe "stty -a > $WORK/stty.$CASE" Enter
    i=0; while [ ! -s "$WORK/stty.$CASE" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    grep -qE '(^| )icanon( |$)' "$WORK/stty.$CASE" || fail "icanon off"
    grep -qE '(^| )echo( |$)' "$WORK/stty.$CASE" || fail "echo off"
    [ -z "$(ls -A "$PAGES")" ] || fail "page or its folder left: $(find "$PAGES" -mindepth 1)"
}

start keys
$T send-keys -t probe a Up F5 C-a BTab
wait_for "<o> <a>"; wait_for "<Up> <F5> <Ctrl+a> <BackTab>"
$T send-keys -t probe Escape
wait_for "<Esc>"
$T set-buffer "PASTED"
$T paste-buffer -p -t probe
wait_for "pastes dropped 1"
screen | grep -qF "<P>" && fail "pasted text read as keys"
$T resize-window -t probe -x 90 -y 25
wait_for "size 90x25"
$T send-keys -t probe q
check_restored 0

start ctrl_c
$T send-keys -t probe C-c
check_restored 0

start exception
$T send-keys -t probe x
check_restored 134

# Each stop signal: restored, pages removed, then the signal's own exit status.
for SIG in TERM:143 HUP:129 QUIT:131; do
    start "sig${SIG%%:*}"
    PID=$(pgrep -P "$($T display -p -t probe '#{pane_pid}')" | head -n 1)
    kill -"${SIG%%:*}" "$PID"
    check_restored "${SIG##*:}"
done

start sigsegv
$T send-keys -t probe s
check_restored 139

[ $FAILS -eq 0 ] && echo "all cases passed"
exit $FAILS
