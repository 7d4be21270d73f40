#!/usr/bin/env bash
# Runs every target of the fuzz program (a QV_FUZZ build, see the README) over its corpus.
#   fuzz/run.sh PROGRAM short          a fixed seed and a fixed number of inputs per target
#   fuzz/run.sh PROGRAM long [SECONDS]  SECONDS per target (600 unless given); the corpus it grows
#                                       stays in the program's folder for the next long run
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
# Inputs per target in the short run: a few seconds each on one core.
declare -A inputs=([xml]=300 [csv]=4000 [table]=400 [beerxml]=500 [json]=800 [equation]=300
                   [settings]=800 [bxfile]=200 [qvmx]=200 [zip]=300 [fermcsv]=600 [tilt]=600
                   [cloud]=200 [addon]=300 [notice]=2000)
mkdir -p "$work/findings"
for target in xml csv table beerxml json equation settings bxfile qvmx zip fermcsv tilt cloud \
    addon notice; do
    grown="$work/corpus/$target"
    if [ "$kind" = short ]; then
        rm -rf "$grown"
        options=(-seed=1 "-runs=${inputs[$target]}" -max_len=16384)
    else
        options=("-max_total_time=$seconds")
    fi
    mkdir -p "$grown"
    folders=("$grown" "$here/corpus/$target")
    if [ -d "$here/crashes/$target" ]; then
        folders+=("$here/crashes/$target")
    fi
    log="$work/$target.log"
    if ! QV_FUZZ_TARGET=$target "$program" "${options[@]}" -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix="$work/findings/$target-" -print_final_stats=1 "${folders[@]}" \
        >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz $target: FAILED (input in $work/findings/)"
        exit 1
    fi
    echo "fuzz $target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
done
