#!/usr/bin/env bash
# Fails when the program's start-up code is no longer gathered at the front of its text: the
# link lost the ordering (a section for each function, src/startup_code.ld), or the list no
# longer names functions every start runs. Usage: startup_layout_check.sh PROGRAM
set -euo pipefail
program=${1:?usage: startup_layout_check.sh PROGRAM}
read -r start size < <(readelf -SW "$program" |
  sed -n 's/.*\] \.text\.kelvra_startup  *PROGBITS  *\([0-9a-f]*\)  *[0-9a-f]*  *\([0-9a-f]*\).*/\1 \2/p') ||
  { echo "$program has no .text.kelvra_startup section" >&2; exit 1; }
symbols=$(nm --defined-only -C "$program")
status=0
for function in main kelvra::start_up_process kelvra::dispatch_command kelvra::HubClient::send; do
  # "ADDRESS t NAME(ARGUMENTS)": the first code symbol of that name.
  address=$(awk -v f="$function" '$2 ~ /^[tT]$/ { name = $0; sub(/^[^ ]+ [^ ]+ /, "", name); sub(/\(.*/, "", name)
                                                   if (name == f) { print $1; exit } }' <<<"$symbols")
  if [[ -z $address ]]; then
    echo "$function: not in $program" >&2
    status=1
  elif (( 16#$address < 16#$start || 16#$address >= 16#$start + 16#$size )); then
    echo "$function lies outside the start-up code: run scripts/startup-order" >&2
    status=1
  fi
done
exit $status
