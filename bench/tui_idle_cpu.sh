#!/usr/bin/env bash
# The CPU time an idle `kelvra tui` takes over 30 s: the board runs in tmux against the
# stand-in hub, nothing is typed, and /proc tells the process's user and system time.
# Usage: bench/tui_idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
sock="$work/tmux.sock"
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  [[ -n ${hub_pid:-} ]] && kill "$hub_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$build/bin/kelvra-test-hub" --port 0 --fixtures "$root/tests/hub/fixtures" >"$work/hub.out" 2>/dev/null &
hub_pid=$!
for _ in $(seq 100); do [[ -s $work/hub.out ]] && break; sleep 0.05; done
url=$(head -1 "$work/hub.out")
mkdir -p "$work/home"
tmux -S "$sock" -f /dev/null new-session -d -x 160 -y 45 \
  env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=xterm-256color KELVRA_HUB_URL="$url" \
  KELVRA_API_KEY=kv_demo_7f3c9a1e4b2d8f60 "$root/$build/bin/kelvra" tui
for _ in $(seq 200); do tmux -S "$sock" capture-pane -p | grep -q " Flights \[" && break; sleep 0.05; done
sleep 1  # let the first loads land
pid=$(cat "/proc/$(tmux -S "$sock" display -p '#{pane_pid}')/task/$(tmux -S "$sock" display -p '#{pane_pid}')/children" 2>/dev/null || true)
[[ -z $pid ]] && pid=$(tmux -S "$sock" display -p '#{pane_pid}')
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks "$pid")
sleep "$seconds"
after=$(ticks "$pid")
tmux -S "$sock" send-keys q
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle kelvra tui: %.2f s CPU in %d s (%.2f %% of one core)\n", t / hz, s, 100 * t / hz / s }'
