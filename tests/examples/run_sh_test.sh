#!/bin/bash
# examples/run.sh on a tree of its own: a stand-in cmake that "builds" a stand-in program,
# which notes how it was started and ends as the case asks.
# Usage: run_sh_test.sh SOURCE_DIR WORK_DIR CASE
set -uo pipefail
source_dir="$1"
work="$2/$3"
case_name="$3"

fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }
# Waits up to 60 seconds for a file to exist.
await() {
  local waited=0
  until [ -e "$1" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || fail "$2"
  done
}

rm -rf "$work"
mkdir -p "$work/tree/examples" "$work/tree/resources" "$work/bin"
cp "$source_dir/examples/run.sh" "$work/tree/examples/run.sh"
echo "[host]" >"$work/tree/examples/host.ini"
echo "sample" >"$work/tree/resources/vqres.txt"
ulimit -c 0

cat >"$work/program" <<'EOF'
#!/bin/sh
echo "$FAKE_NAME args:$* script:${VELMORAD_SCRIPT-unset}" >>"$FAKE_WORK/program.log"
echo "dialog 100" >examples/transcript.txt
echo "$FAKE_NAME" >"examples/written-$FAKE_NAME.txt"
case "$FAKE_MODE" in
  segv) kill -SEGV $$ ;;
  hold)
    touch "$FAKE_WORK/started-$FAKE_NAME"
    while [ ! -e "$FAKE_WORK/release" ]; do sleep 0.1; done
    ;;
esac
exit 0
EOF
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$FAKE_WORK/cmake.log"
if [ "$1" = "--build" ]; then
  if [ -f build/velmorad ]; then
    echo "[100%] Built target velmorad"
  else
    echo "[ 50%] Building CXX object CMakeFiles/velmorad.dir/main.cpp.o"
    echo "warning: shown in the log only"
    echo "[100%] Linking CXX executable velmorad"
    cp "$FAKE_WORK/program" build/velmorad
  fi
else
  echo "-- Configuring done"
  touch build/CMakeCache.txt
fi
EOF
chmod +x "$work/program" "$work/bin/cmake"
export PATH="$work/bin:$PATH" FAKE_WORK="$work" FAKE_MODE=plain FAKE_NAME=first
run="$work/tree/examples/run.sh"
scratch="$work/tree/build/sample-run"

case "$case_name" in
  UnknownOptionIsRefusedBeforeAnythingRuns)
    "$run" /PASS1 --termnial >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" = 64 ] || fail "exit code $code, not 64"
    grep -q 'unknown option "--termnial"' "$work/err" || fail "no word of the unknown option: $(cat "$work/err")"
    grep -q '^usage: examples/run.sh \[--terminal\]' "$work/err" || fail "no usage line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "printed: $(cat "$work/out")"
    [ ! -e "$work/cmake.log" ] || fail "it built"
    [ ! -e "$work/tree/build" ] || fail "it made build/"
    ;;

  TerminalIsTakenAnywhereAndTheFirstRunSaysItBuilds)
    "$run" /PASS1 --terminal -NS >"$work/out" 2>"$work/err" || fail "the run failed: $(cat "$work/err")"
    grep -qx 'first args:/PASS1 -NS script:unset' "$work/program.log" || fail "started as: $(cat "$work/program.log")"
    grep -q '^configuring the build' "$work/err" || fail "no word of the configuring: $(cat "$work/err")"
    grep -q '^building the program' "$work/err" || fail "no word of the build: $(cat "$work/err")"
    grep -qx '  \[ 50%\] Building CXX object CMakeFiles/velmorad.dir/main.cpp.o' "$work/err" || fail "no progress: $(cat "$work/err")"
    grep -qx '  \[100%\] Linking CXX executable velmorad' "$work/err" || fail "no progress: $(cat "$work/err")"
    ! grep -q 'warning' "$work/err" || fail "the build's other lines are shown"
    grep -q 'warning: shown in the log only' "$work/tree/build/sample-build.log" || fail "the log lacks the build's output"
    grep -qx "  $scratch/examples/written-first.txt" "$work/out" || fail "the written file is not named: $(cat "$work/out")"
    [ "$(tail -n 1 "$work/out")" = "exit code: 0" ] || fail "last line: $(tail -n 1 "$work/out")"
    ;;

  BuiltRunsSayNothingOfTheBuildAndTakeTheirScript)
    "$run" >/dev/null 2>&1 || fail "the first run failed"
    : >"$work/program.log"
    "$run" >"$work/out" 2>"$work/err" || fail "the run failed: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "a built run printed: $(cat "$work/err")"
    FAKE_NAME=second "$run" /fastpath >/dev/null 2>&1 || fail "the /fastpath run failed"
    diff <(printf '%s\n' 'first args: script:examples/script.txt' 'second args:/fastpath script:examples/fastpath.txt') \
         "$work/program.log" >&2 || fail "started as above"
    grep -qx 'transcript (.*/build/sample-run/examples/transcript.txt):' "$work/out" || fail "no transcript"
    grep -qx '  dialog 100' "$work/out" || fail "the transcript is not shown"
    ;;

  DeathBySignalIsNamed)
    FAKE_MODE=segv "$run" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" = 139 ] || fail "exit code $code, not 139"
    [ "$(tail -n 1 "$work/out")" = "exit code: 139 (the program was killed by signal SIGSEGV)" ] ||
      fail "last line: $(tail -n 1 "$work/out")"
    ;;

  SecondRunWaitsForTheFirstAndSaysSo)
    "$run" >/dev/null 2>&1 || fail "the build run failed"
    FAKE_MODE=hold "$run" >"$work/out-first" 2>"$work/err-first" &
    first=$!
    await "$work/started-first" "the first run did not start"
    FAKE_NAME=second "$run" >"$work/out-second" 2>"$work/err-second" &
    second=$!
    until grep -q 'waiting for it to end' "$work/err-second"; do
      kill -0 "$second" 2>/dev/null || fail "the second run did not wait: $(cat "$work/err-second")"
      sleep 0.1
    done
    grep -q '^second' "$work/program.log" && fail "the second run started its program beside the first"
    touch "$work/release"
    wait "$first" || fail "the first run failed: $(cat "$work/err-first")"
    wait "$second" || fail "the second run failed: $(cat "$work/err-second")"
    grep -qx "  $scratch/examples/written-first.txt" "$work/out-first" || fail "the first run lost its file"
    grep -qx "  $scratch/examples/written-second.txt" "$work/out-second" || fail "the second run lost its file"
    grep -q 'written-first' "$work/out-second" && fail "the second run names the first one's file"
    ;;

  *) fail "no such case" ;;
esac
exit 0
