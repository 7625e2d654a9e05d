#!/usr/bin/env bash
# Fails when product code names the process streams or reads the environment itself: only
# src/main.cpp and the Io implementation may. String literals and // comments are ignored.
# Usage: process_streams_check.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: process_streams_check.sh SOURCE_DIR}
cd "$root"
# The Linux platform layer (*_posix files) is where the process itself is reached. One perl
# pass over every file: a process per file made this check take a minute on a busy machine.
find src libs -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z |
perl -0 -ne '
  chomp; my $file = $_;
  next if $file =~ m{^(src/main\.cpp|src/core/process_io\.(cpp|hpp)|.*_posix\.(cpp|hpp))$};
  local $/ = "\n";
  open(my $fh, "<", $file) or die "$file: $!";
  while (my $line = <$fh>) {
    (my $code = $line) =~ s/"([^"\\]|\\.)*"//g;
    $code =~ s{//.*$}{};
    if ($code =~ /(std::(cout|cerr|cin|clog)\b|\b(stdout|stderr|stdin)\b|\bgetenv\b|\benviron\b)/) {
      print "$file:$.:$line"; $found = 1;
    }
  }
  close $fh;
  END {
    if ($found) {
      print STDERR "process streams or the environment reached below main: write through the Io, read io.env\n";
      exit 1;
    }
  }'
