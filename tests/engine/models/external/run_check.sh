#!/usr/bin/env bash
# Runs one comparison of the likelihood models with another program:
#   run_check.sh PROGRAM KIND INTERPRETER SCRIPT
# PROGRAM (models_fits) writes the data and the engine's fits of KIND into a
# fresh folder, then INTERPRETER runs SCRIPT on it. Exit status 77 (which
# CTest reports as skipped) when the interpreter is not installed; the
# script itself gives 77 when a package it needs is missing.
set -uo pipefail
program=$1 kind=$2 interpreter=$3 script=$4
if ! command -v "$interpreter" >/dev/null 2>&1; then
    echo "$interpreter is not installed: the comparison is skipped."
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" "$kind" "$work" || exit 1
"$interpreter" "$script" "$work"
