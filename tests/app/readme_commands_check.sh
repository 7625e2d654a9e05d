#!/usr/bin/env bash
# Runs the README's shell blocks marked "readme-check: fresh account" as a new user pastes them:
# a HOME with nothing in it, kelvra on PATH only through the README's own install line, and the
# stand-in hub on a free port instead of 8780. `make` lines are left out (the build is done).
# Usage: readme_commands_check.sh SOURCE_DIR BIN_DIR
set -euo pipefail
src=$1
bin=$(cd "$2" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -m 700 "$home"

port=
for _ in $(seq 50); do
  candidate=$((20000 + RANDOM % 30000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[[ -n $port ]] || { echo "no free port" >&2; exit 1; }

# The marked blocks, one command line after another; a line ending in "&" starts a server,
# which the next line may use only once it listens.
script=$work/readme.sh
{
  echo 'trap '\''kill $(jobs -p) 2>/dev/null || true'\'' EXIT'
  awk -v bin="$bin" -v port="$port" '
    /<!-- readme-check: fresh account -->/ { marked = 1; next }
    marked && /^```sh/ { inside = 1; blocks++; next }
    inside && /^```/ { inside = 0; marked = 0; next }
    inside {
      if ($0 ~ /^make /) next
      gsub(/build\/bin\//, bin "/")
      gsub(/8780/, port)
      print
      if ($0 ~ /&[[:space:]]*$/)
        print "for _ in $(seq 200); do (exec 3<>/dev/tcp/127.0.0.1/" port ") 2>/dev/null && break; sleep 0.05; done"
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
