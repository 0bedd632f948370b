#!/bin/bash
# Builds the program when needed and runs it once on a scratch copy of the sample machine
# (build/sample-run/), so the shipped sample is never changed by a run: unattended, worked
# by examples/script.txt (by examples/fastpath.txt when /FASTPATH is among the arguments),
# or with --terminal (anywhere among the arguments) worked by you at the keyboard. Further
# arguments go to the program (e.g. /PASS1). Prints the transcript and every file the run
# wrote or changed. A second run started while one is going waits for it, and says so.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

usage="usage: examples/run.sh [--terminal] [program arguments, e.g. /FASTPATH /PASS1]"

# Options of this script begin with "--"; the program's own switches never do.
terminal=0
arguments=()
for argument in "$@"; do
  case "$argument" in
    --terminal) terminal=1 ;;
    --*)
      echo "examples/run.sh: unknown option \"$argument\"" >&2
      echo "$usage" >&2
      exit 64
      ;;
    *) arguments+=("$argument") ;;
  esac
done

# The wizard of /FASTPATH (in any case, as the program takes it) has a script of its own.
script=examples/script.txt
for argument in ${arguments[@]+"${arguments[@]}"}; do
  if [ "${argument^^}" = "/FASTPATH" ]; then
    script=examples/fastpath.txt
  fi
done

# One run at a time builds and uses build/sample-run/: a second one waits for the first.
mkdir -p build
exec 9>build/sample-run.lock
if ! flock -n 9; then
  echo "another examples/run.sh is building or using build/sample-run/: waiting for it to end" >&2
  flock 9
fi

# The build shows only the steps that do work, so a build that has nothing to do says
# nothing; its whole output goes to the log.
log=build/sample-build.log
progress() {
  awk -v file="$root/$log" '
    /^\[ *[0-9]+%\] (Building|Linking)/ || /^\[[0-9]+\/[0-9]+\] / {
      if (!said) print "building the program (a first build compiles the whole program on every core, a minute or so; the whole output goes to " file "):"
      said = 1
      print "  " $0
      fflush()
    }'
}
if [ ! -f build/CMakeCache.txt ]; then
  echo "configuring the build in $root/build" >&2
fi
if ! { { [ -f build/CMakeCache.txt ] || cmake -S . -B build; } && cmake --build build -j"$(nproc)" --target velmorad; } 2>&1 \
     | tee "$log" | progress >&2; then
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
  exec 9>&-   # the lock is this script's, not the program's
  export VELMORAD_HOST=examples/host.ini
  export VELMORAD_TRANSCRIPT=examples/transcript.txt
  if [ "$terminal" = 1 ]; then
    unset VELMORAD_SCRIPT
    exec ../velmorad ${arguments[@]+"${arguments[@]}"}
  else
    VELMORAD_SCRIPT="$script" exec ../velmorad ${arguments[@]+"${arguments[@]}"}
  fi
)
code=$?
set -e

echo "transcript ($scratch/examples/transcript.txt):"
sed 's/^/  /' "$scratch/examples/transcript.txt" 2>/dev/null || echo "  (none)"
echo "files the run wrote or changed:"
changed "$before" | sed "s|^\./|  $scratch/|"
# The program's own codes are below 128; above, the shell's code for a death by a signal.
if [ "$code" -gt 128 ] && signal="$(kill -l "$((code - 128))" 2>/dev/null)"; then
  echo "exit code: $code (the program was killed by signal SIG$signal)"
else
  echo "exit code: $code"
fi
exit "$code"
