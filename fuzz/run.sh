#!/usr/bin/env bash
# Runs every target of the fuzz program (a QV_FUZZ build, see the README) over its corpus.
#   fuzz/run.sh PROGRAM short          a fixed seed and a fixed number of inputs per target, the
#                                       targets side by side
#   fuzz/run.sh PROGRAM long [SECONDS]  SECONDS per target (600 unless given), one after another;
#                                       the corpus it grows stays in the program's folder for the
#                                       next long run
# An input that fails is written to findings/ beside the program: once the fault is mended, copy
# it into fuzz/crashes/<target>/, where the tests replay it.
set -euo pipefail
program=$(realpath "$1")
kind=$2
seconds=${3:-600}
here=$(cd "$(dirname "$0")" && pwd)
work=$(dirname "$program")
# The application's targets read the staged installation's resources.
export QV_INSTALL_DIR="${QV_INSTALL_DIR:-$(dirname "$work")/stage/QuillVane4/}"
targets=(xml csv table beerxml json equation settings bxfile qvmx zip fermcsv tilt cloud addon
         notice)
# Inputs per target in the short run: a few seconds each on one core.
declare -A inputs=([xml]=300 [csv]=4000 [table]=400 [beerxml]=500 [json]=800 [equation]=300
                   [settings]=800 [bxfile]=200 [qvmx]=200 [zip]=300 [fermcsv]=600 [tilt]=600
                   [cloud]=200 [addon]=300 [notice]=2000)
mkdir -p "$work/findings"

# Runs one target; its output goes to $work/<target>.log.
run_target() {
    local target=$1 grown="$work/corpus/$1" options
    if [ "$kind" = short ]; then
        rm -rf "$grown"
        options=(-seed=1 "-runs=${inputs[$target]}" -max_len=16384)
    else
        options=("-max_total_time=$seconds")
    fi
    mkdir -p "$grown"
    local folders=("$grown" "$here/corpus/$target")
    if [ -d "$here/crashes/$target" ]; then
        folders+=("$here/crashes/$target")
    fi
    QV_FUZZ_TARGET=$target "$program" "${options[@]}" -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix="$work/findings/$target-" -print_final_stats=1 "${folders[@]}" \
        >"$work/$target.log" 2>&1
}

# Tells how a finished target went; false when it failed.
report() {
    local target=$1 status=$2 log="$work/$1.log"
    if [ "$status" != 0 ]; then
        tail -n 40 "$log"
        echo "fuzz $target: FAILED (input in $work/findings/)"
        return 1
    fi
    echo "fuzz $target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
}

failed=0
if [ "$kind" = short ]; then
    # Each target is one process with its own seed and inputs: they run side by side, as many at a
    # time as the processors this run may use (a loaded or pinned run gets fewer), each reported
    # as it ends.
    declare -A names=()
    finish_one() {
        local ended status=0
        wait -n -p ended || status=$?
        report "${names[$ended]}" "$status" || failed=1
        unset "names[$ended]"
    }
    for target in "${targets[@]}"; do
        while [ "${#names[@]}" -ge "$(nproc)" ]; do
            finish_one
        done
        run_target "$target" &
        names[$!]=$target
    done
    while [ "${#names[@]}" -gt 0 ]; do
        finish_one
    done
else
    for target in "${targets[@]}"; do
        status=0
        run_target "$target" || status=$?
        report "$target" "$status" || exit 1
    done
fi
exit "$failed"
