#!/bin/bash
# A simulation study in shards, as a Slurm job array: each task of the array
# runs its share of the replicates of every simulate task of the deck on the
# processors Slurm gave it, and writes them to shards/DECK.K.shard. Once
# every task has ended, one merge writes the listing of the whole study,
# byte for byte the listing of a run of the deck on one machine:
#
#   jobid=$(sbatch --parsable --array=1-64 shards.slurm study.inp)
#   sbatch --dependency=afterok:$jobid --wrap \
#       'ls shards/study.*.shard > study.shards && ortolan study.inp --merge=@study.shards l=study.lst'
#
# The array must run from 1 to N (the number of shares); any N up to 100000.
#SBATCH --job-name=ortolan-shards
#SBATCH --cpus-per-task=4
#SBATCH --time=04:00:00
set -euo pipefail
deck=${1:?usage: shards.slurm DECK}
mkdir -p shards
exec ortolan "$deck" jobs="${SLURM_CPUS_PER_TASK:-1}" \
    --shard="$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
    --shard-file="shards/$(basename "$deck" .inp).$SLURM_ARRAY_TASK_ID.shard"
