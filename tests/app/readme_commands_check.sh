#!/usr/bin/env bash
# Runs the README's shell blocks marked "readme-check: fresh account" as a new user pastes them:
# a HOME with nothing in it, kelvra on PATH only through the README's own install line, and the
# stand-in hub on a port of its own choosing instead of 8780 (it prints its URL; a port probed
# here as free could be taken by another test before the hub binds it). `make` lines are left
# out (the build is done).
# Usage: readme_commands_check.sh SOURCE_DIR BIN_DIR
set -euo pipefail
src=$1
bin=$(cd "$2" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -m 700 "$home"

# The marked blocks, one command line after another. The line that starts the hub in the
# background has it take any free port and print its URL into a file; the lines after it wait
# for that URL and use its port wherever the README says 8780.
script=$work/readme.sh
{
  echo 'trap '\''kill $(jobs -p) 2>/dev/null || true'\'' EXIT'
  awk -v bin="$bin" -v url_file="$work/hub-url" '
    /<!-- readme-check: fresh account -->/ { marked = 1; next }
    marked && /^```sh/ { inside = 1; blocks++; next }
    inside && /^```/ { inside = 0; marked = 0; next }
    inside {
      if ($0 ~ /^make /) next
      gsub(/build\/bin\//, bin "/")
      if ($0 ~ /kelvra-test-hub/ && $0 ~ /&[[:space:]]*$/) {
        if (!sub(/--port 8780/, "--port 0")) { print "echo \"the hub line lacks --port 8780\" >&2; exit 1"; next }
        sub(/&[[:space:]]*$/, ">\"" url_file "\" \\&")
        print
        print "for _ in $(seq 400); do read -r hub_url 2>/dev/null <\"" url_file "\" && break; hub_url=; sleep 0.05; done"
        print "[[ -n $hub_url ]] || { echo \"the hub did not print its URL\" >&2; exit 1; }"
        print "readme_port=${hub_url##*:}"
        next
      }
      gsub(/8780/, "${readme_port}")
      print
    }
    END { if (blocks < 3) { print "echo \"only " blocks " marked blocks in README.md\" >&2; exit 1" } }
  ' "$src/README.md"
} >"$script"

if ! (cd "$src" && env -i HOME="$home" PATH="$home/.local/bin:/usr/local/bin:/usr/bin:/bin" TERM=dumb \
      bash -x -euo pipefail "$script") >"$work/out" 2>&1; then
  echo "a README command failed:" >&2
  cat "$work/out" >&2
  exit 1
fi

fail=0
[[ -x $home/.local/bin/kelvra ]] || { echo "kelvra is not in ~/.local/bin" >&2; fail=1; }
grep -q kelvra "$home/.local/share/bash-completion/completions/kelvra" || { echo "no completion script" >&2; fail=1; }
[[ -f $home/.local/share/man/man1/kelvra.1 ]] || { echo "no manual page" >&2; fail=1; }
for seen in "ZZ123" "FIR EDMM" "Skylark Regional"; do
  grep -q "$seen" "$work/out" || { echo "the output lacks \"$seen\"" >&2; fail=1; }
done
if ((fail)); then cat "$work/out" >&2; exit 1; fi
