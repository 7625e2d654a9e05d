#!/usr/bin/env bash
# Fails when product code names the process streams or reads the environment itself: only
# src/main.cpp and the Io implementation may. String literals and // comments are ignored.
# Usage: process_streams_check.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: process_streams_check.sh SOURCE_DIR}
cd "$root"
# The Linux platform layer (*_posix files) is where the process itself is reached.
allowed='^(src/main\.cpp|src/core/process_io\.(cpp|hpp)|.*_posix\.(cpp|hpp))$'
found=0
while IFS= read -r file; do
  [[ $file =~ $allowed ]] && continue
  hits=$(sed -E -e 's/"([^"\\]|\\.)*"//g' -e 's://.*$::' "$file" |
         grep -nE '(std::(cout|cerr|cin|clog)\b|\b(stdout|stderr|stdin)\b|\bgetenv\b|\benviron\b)' || true)
  if [[ -n $hits ]]; then
    while IFS= read -r hit; do echo "$file:$hit"; done <<<"$hits"
    found=1
  fi
done < <(find src libs -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort)
if (( found )); then
  echo "process streams or the environment reached below main: write through the Io, read io.env" >&2
  exit 1
fi
