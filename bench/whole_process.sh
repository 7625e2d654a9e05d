#!/usr/bin/env bash
# Whole-process comparisons as a user would meet them: kelvra listing a 2,000-flight window
# (10 pages) against curl fetching the same pages (alone, piped into `jq .`, and all at
# once), without and with a delay per request, over HTTP and HTTPS, on the stand-in hub and on
# bench/list_hub.py (a hub that is not ours: one write an answer, keep-alive, full rows);
# a hub command whose connection is refused against curl's; start-up against /bin/true;
# allocations per row. Runs alternate (A B A B ...); figures are medians, ratios the median
# of the per-pair ratios, of wall time and of CPU time (user + system, to the millisecond).
#
#   bench/whole_process.sh [BUILD_DIR]     (default build-bench; RUNS=20 pairs by default,
#                                           REFUSED_PAIRS=400 for the refused run to the
#                                           microsecond, ONLY=REGEX for the comparisons whose
#                                           label matches)
#
# Last figures (2026-12-18, a shared 8-core machine at load 2-10, Release build; only the
# ratios of alternated pairs mean anything there):
#   list_hub.py, --json flights / curl alone 1.06-1.19x wall at load 1-2, 1.28x at load 10,
#   1.39-1.47x CPU (before the start-up cuts, alternated with them: 1.14-1.18x, 1.31x; the
#   whole run 5% less CPU); with 25 ms a request / curl -Z | jq . 0.79-0.97x
#   (1.15-1.40x while a slow hub was asked on four connections: now every announced page at
#   once); the table 1.52-1.59x. The stand-in hub, 25 ms a request / curl --parallel-max 4:
#   0.66-0.69x (1.00x on four connections); against curl -Z (all ten at once) kelvra stays near
#   1.6x there: its first page must come before the rest are asked for.
#   Refused connection / curl CPU 0.97-0.99x by 400 wait4 pairs with LANG=C.UTF-8 (1.15x
#   before the unwinder and the maths library left the start, the command tree was cut to the
#   command run and the input stream made when read); 1.01-1.02x with LANG unset, where curl
#   loads no locale (1.04-1.09x before the start-up code was gathered: 28 fewer page faults).
#   The rest is the page faults of a 7 MB PIE, mostly its relocated tables (some 31 pages
#   copied, about 1%). A C program that only loads the HTTP library is 0.93-0.95x. The
#   stand-in hub gzips every answer anew: its lines are bound by the hub. HTTPS / HTTP
#   1.11-1.14x; --version / /bin/true 1.43-1.59x wall (bash's own start-up inside both),
#   --help 1.44-1.60x; allocations a row: --json 0.15, table 7.15.
set -euo pipefail

build=${1:-build-bench}
runs=${RUNS:-20}
refused_pairs=${REFUSED_PAIRS:-400}
only=${ONLY:-}  # a regular expression: only the comparisons whose label matches
delay_ms=${DELAY_MS:-25}
here=$(cd "$(dirname "$0")/.." && pwd)
kelvra=$build/bin/kelvra
kelvra_tls=$build/bin/kelvra-bench-tls
hub_program=$build/bin/kelvra-test-hub
alloc_lib=$build/bench/libkelvra_alloc_count.so
kelvra_alloc=$build/bin/kelvra-bench-alloc
certs=$here/tests/tls/certs
for tool in curl jq python3 "$kelvra" "$kelvra_tls" "$hub_program"; do
  command -v "$tool" >/dev/null || { echo "whole_process.sh: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
hub_pids=()
cleanup() {
  for pid in "${hub_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${hub_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

key=kv_bench_0123456789
# 2,000 flights (or $1) on 2030-01-01, in the form the hub answers.
make_fixtures() {
  local dir=$1 count=$2
  mkdir -p "$dir"
  jq -n --argjson n "$count" '{flights: [range($n) | {
      id: ("67e55044-10b1-426f-9247-" + ("000000000000" + tostring)[-12:]),
      dep: "EDDF", dest: "LEPA",
      std: (1893456000 + . * 40 | todate), sta: (1893463200 + . * 40 | todate),
      flight_number: ("ZZ" + tostring), aircraft_reg: "D-AZZA", released: (. % 2 == 0),
      phase: "scheduled", aircraft_type: "A320", halvo_id: (100000 + .),
      plan_status: "released", exceptions_critical: (. % 3), exceptions_warn: (. % 5)}]}' \
    >"$dir/list.json"
  jq -n --arg key "$key" '{tenant_keys: [$key], admin_secret: "bench-admin-secret", routes: [
      {method: "GET", path: "/v1/flights", body: "list.json", gzip: true,
       list: {member: "flights", window: "std"}}]}' >"$dir/routes.json"
}
make_fixtures "$work/fixtures" 2000
make_fixtures "$work/fixtures-one-page" 200

# Starts a hub (the command after $1); its base URL goes to the variable named by $1.
start_hub_program() {
  local var=$1
  shift
  local out=$work/hub-$RANDOM.out
  "$@" >"$out" 2>/dev/null &
  hub_pids+=($!)
  for _ in $(seq 100); do
    [[ -s $out ]] && break
    sleep 0.05
  done
  printf -v "$var" '%s' "$(head -n 1 "$out")"
}
start_hub() { local var=$1; shift; start_hub_program "$var" "$hub_program" --key "$key" "$@"; }
# A hub that is not ours: every answer in one write, keep-alive, full rows from the fixture.
start_list_hub() {
  local var=$1
  shift
  start_hub_program "$var" python3 "$here/bench/list_hub.py" "$here/tests/hub/fixtures/flights/list.json" "$key" "$@"
}

start_hub plain --fixtures "$work/fixtures"
start_hub slow --fixtures "$work/fixtures" --delay "$delay_ms"
start_hub tls --fixtures "$work/fixtures" --tls-cert "$certs/hub.pem" --tls-key "$certs/hub.key"
start_hub one_page --fixtures "$work/fixtures-one-page"
start_list_hub foreign
start_list_hub foreign_slow --delay "$delay_ms"

window=(--from 2030-01-01 --to 2030-01-02)
page_urls() {
  local base=$1
  for page in $(seq 10); do
    printf '%s\n' "$base/v1/flights?page=$page&per_page=200&from=2030-01-01Z&to=2030-01-02Z"
  done
}
export HOME=$work/home
mkdir -p "$HOME"

# One command line per figure, run by eval in this shell: no extra shell start-up on either side.
kelvra_at() { printf 'KELVRA_HUB_URL=%q KELVRA_API_KEY=%q %q %s flights %s' "$1" "$key" "$2" "$3" "${window[*]}"; }
curl_at() {
  local base=$1 extra=$2
  printf 'curl -sS --fail --compressed %s -H %q' "$extra" "Authorization: Bearer $key"
  while read -r url; do printf ' %q' "$url"; done < <(page_urls "$base")
}

# Microseconds between two $EPOCHREALTIME readings.
elapsed_us() { local then=${1/./} now=${2/./}; echo $((10#$now - 10#$then)); }
median() { sort -g | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

# Runs a command line once: its wall and CPU (user + system of the shell's children)
# microseconds are appended to the files $2 and $3. The clock is read before and after in
# this shell, so no subshell start-up falls inside.
run_timed() {
  local line=$1 start stop user sys
  local TIMEFORMAT='%3U %3S'
  start=$EPOCHREALTIME
  { time eval "$line" >/dev/null 2>&1; } 2>"$work/time"
  stop=$EPOCHREALTIME
  read -r user sys <"$work/time"
  elapsed_us "$start" "$stop" >>"$2"
  awk -v u="$user" -v s="$sys" 'BEGIN {printf "%d\n", (u + s) * 1000000}' >>"$3"
}

# compare LABEL TARGET 'A' 'B': alternated runs, medians of the wall times in milliseconds,
# the median of the per-pair ratios A/B of wall time and of CPU time.
compare() {
  local label=$1 target=$2 a=$3 b=$4
  [[ -z $only || $label =~ $only ]] || return 0
  eval "$a" >/dev/null 2>&1 || { echo "$label: failed: $a" >&2; eval "$a" >/dev/null; }
  eval "$b" >/dev/null 2>&1 || true
  : >"$work/aw" && : >"$work/ac" && : >"$work/bw" && : >"$work/bc"
  for _ in $(seq "$runs"); do
    run_timed "$a" "$work/aw" "$work/ac"
    run_timed "$b" "$work/bw" "$work/bc"
  done
  ratios() { paste "$1" "$2" | awk '{printf "%.4f\n", ($2 > 0 ? $1 / $2 : 0)}' | median; }
  printf '%-58s %9.2f %9.2f %7.2fx %7.2fx  %s\n' "$label" \
    "$(median <"$work/aw" | awk '{print $1/1000}')" "$(median <"$work/bw" | awk '{print $1/1000}')" \
    "$(ratios "$work/aw" "$work/bw")" "$(ratios "$work/ac" "$work/bc")" "$target"
}

# A program just linked sits in the page cache as the linker wrote it; an installed one is read
# in by the kernel, in larger pieces, and costs fewer page faults at every start. Both sides
# are measured as read in.
python3 - "$kelvra" "$kelvra_tls" "$(command -v curl)" <<'PY'
import os, sys
for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDONLY)
    os.fsync(fd)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    while os.read(fd, 1 << 20):
        pass
    os.close(fd)
PY
echo "== whole process: $runs alternated pairs each, medians; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-58s %9s %9s %8s %8s  %s\n' "A against B" "A ms" "B ms" "A/B" "cpu A/B" "target"
compare "kelvra --json flights / curl | jq . (10 pages)" "" \
  "$(kelvra_at "$plain" "$kelvra" --json)" "$(curl_at "$plain" "") | jq ."
compare "kelvra --json flights / curl alone" "at most 1.2x" \
  "$(kelvra_at "$plain" "$kelvra" --json)" "$(curl_at "$plain" "")"
compare "kelvra flights (table) / curl alone" "" \
  "$(kelvra_at "$plain" "$kelvra" "")" "$(curl_at "$plain" "")"
compare "kelvra --json flights / curl alone, ${delay_ms} ms a request" "" \
  "$(kelvra_at "$slow" "$kelvra" --json)" "$(curl_at "$slow" "")"
compare "kelvra --json flights / curl --parallel, ${delay_ms} ms a request" "at most 1.5x" \
  "$(kelvra_at "$slow" "$kelvra" --json)" "$(curl_at "$slow" "--parallel --parallel-max 4")"
# The same against a hub that is not ours (bench/list_hub.py: one write an answer, full rows).
compare "list_hub.py: kelvra --json flights / curl alone" "at most 1.2x" \
  "$(kelvra_at "$foreign" "$kelvra" --json)" "$(curl_at "$foreign" "")"
compare "list_hub.py: kelvra flights (table) / curl alone" "" \
  "$(kelvra_at "$foreign" "$kelvra" "")" "$(curl_at "$foreign" "")"
compare "list_hub.py: kelvra --json / curl -Z | jq ., ${delay_ms} ms a request" "at most 1.3x" \
  "$(kelvra_at "$foreign_slow" "$kelvra" --json)" "$(curl_at "$foreign_slow" "-Z --parallel-immediate") | jq ."
# Nothing listens on port 9: the fixed cost of a hub command, start-up and the HTTP library.
compare "refused connection: kelvra --json flights / curl" "cpu at most 1.0x" \
  "KELVRA_HUB_URL=http://127.0.0.1:9 KELVRA_API_KEY=$key $(printf '%q' "$kelvra") --json flights ${window[*]} || true" \
  "curl -s http://127.0.0.1:9/v1/flights || true"
# The same to the microsecond (wait4 of each run, no shell between): a refused run is about
# 10 ms, and the CPU column above moves in steps of 1 ms.
if [[ -z $only || "refused connection (wait4)" =~ $only ]]; then
  read -r aw bw rw ac bc rc < <(python3 "$here/bench/cpu_pairs.py" "$refused_pairs" \
    "KELVRA_HUB_URL=http://127.0.0.1:9 KELVRA_API_KEY=$key $(printf '%q' "$kelvra") --json flights ${window[*]}" \
    "curl -s http://127.0.0.1:9/v1/flights")
  # curl loads the locale LANG names (some 15 page faults more): the figure depends on it.
  printf '%-58s %9.2f %9.2f %7.2fx %7.2fx  %s\n' "refused connection (wait4, $refused_pairs pairs, LANG=${LANG:-})" \
    "$aw" "$bw" "$rw" "$rc" "cpu at most 1.0x"
fi
compare "kelvra --json flights: HTTPS / HTTP" "at most 1.3x" \
  "$(kelvra_at "$tls" "$kelvra_tls" --json)" "$(kelvra_at "$plain" "$kelvra" --json)"
compare "curl: HTTPS / HTTP (for reference)" "" \
  "$(curl_at "$tls" "--cacert $certs/test-ca.pem")" "$(curl_at "$plain" "")"
compare "kelvra --version / /bin/true" "at most 2x" "$(printf '%q' "$kelvra") --version" /bin/true
compare "kelvra --help / /bin/true" "at most 3x" "$(printf '%q' "$kelvra") --help" /bin/true

if [[ -f $alloc_lib && -x $kelvra_alloc ]]; then
  # Rows alone: 2,000 rows less 200 (one page), per row.
  count() {
    local base=$1 mode=$2
    KELVRA_ALLOC_COUNT_FILE=$work/count LD_PRELOAD=$alloc_lib KELVRA_HUB_URL=$base KELVRA_API_KEY=$key \
      "$kelvra_alloc" $mode flights "${window[@]}" >/dev/null
    cat "$work/count"
  }
  echo "== allocations per row (2,000 rows less 200 rows, over 1,800)"
  for mode in --json ""; do
    many=$(count "$plain" "$mode")
    few=$(count "$one_page" "$mode")
    awk -v m="$many" -v f="$few" -v label="kelvra ${mode:-(table)} flights" -v target="${mode:+at most 3}" \
      'BEGIN {printf "%-58s %9.2f  (%d and %d in all)  %s\n", label, (m - f) / 1800, m, f, (target ? target : "at most 8")}'
  done
fi
