#!/bin/bash
# Builds the program when needed and runs it once on a scratch copy of the sample machine
# (build/sample-run/), so the shipped sample is never changed by a run: unattended, worked
# by examples/script.txt (by examples/fastpath.txt when /FASTPATH is among the arguments),
# or with --terminal worked by you at the keyboard. Further arguments go to the program
# (e.g. /PASS1). Prints the transcript and every file the run wrote or changed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

terminal=0
if [ "${1:-}" = "--terminal" ]; then
  terminal=1
  shift
fi

# The wizard of /FASTPATH (in any case, as the program takes it) has a script of its own.
script=examples/script.txt
for argument in "$@"; do
  if [ "${argument^^}" = "/FASTPATH" ]; then
    script=examples/fastpath.txt
  fi
done

# The build says nothing unless it fails.
mkdir -p build
log=build/sample-build.log
if ! { { [ -f build/CMakeCache.txt ] || cmake -S . -B build; } && cmake --build build -j8 --target velmorad; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "the build failed (its output is above and in $root/$log)" >&2
  exit 1
fi

scratch="$root/build/sample-run"
rm -rf "$scratch"
mkdir -p "$scratch"
cp -a examples "$scratch/examples"
cp -a resources "$scratch/resources"   # the description names ../resources/vqres.txt
rm -f "$scratch/examples/transcript.txt"

# What the files were before the run, to tell afterwards what it wrote or changed.
listing() { (cd "$scratch" && find . -type f ! -name transcript.txt -exec md5sum {} + | sort -k 2); }
changed() { awk 'NR == FNR { before[$2] = $1; next } before[$2] != $1 { print $2 }' <(echo "$1") <(listing); }
before="$(listing)"

set +e
(
  cd "$scratch"
  export VELMORAD_HOST=examples/host.ini
  export VELMORAD_TRANSCRIPT=examples/transcript.txt
  if [ "$terminal" = 1 ]; then
    unset VELMORAD_SCRIPT
    ../velmorad "$@"
  else
    VELMORAD_SCRIPT="$script" ../velmorad "$@"
  fi
)
code=$?
set -e

echo "transcript ($scratch/examples/transcript.txt):"
sed 's/^/  /' "$scratch/examples/transcript.txt" 2>/dev/null || echo "  (none)"
echo "files the run wrote or changed:"
changed "$before" | sed "s|^\./|  $scratch/|"
echo "exit code: $code"
exit "$code"
