#!/bin/bash
# Builds the program when needed and runs it once, unattended, on a scratch copy of the
# sample machine (build/sample-run/), so the shipped sample is never changed by a run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build
fi
cmake --build build -j8 --target velmorad

scratch=build/sample-run
rm -rf "$scratch"
mkdir -p "$scratch"
cp -a examples "$scratch/examples"
cp -a resources "$scratch/resources"   # the description names ../resources/vqres.txt

set +e
(
  cd "$scratch"
  VELMORAD_HOST=examples/host.ini \
  VELMORAD_SCRIPT=examples/script.txt \
  VELMORAD_TRANSCRIPT=examples/transcript.txt \
  ../velmorad "$@"
)
code=$?
set -e
echo "exit code: $code"
echo "transcript: $scratch/examples/transcript.txt"
echo "trace log: $scratch/examples/c/dump.out"
echo "configuration file: $scratch/examples/d/ZOVINST/TABLES/VELMORAD.CFG"
echo "tools called: $scratch/examples/tools.log"
exit "$code"
