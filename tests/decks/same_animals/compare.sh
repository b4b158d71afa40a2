#!/bin/sh
# Runs the engine on one deck of this folder and compares its listing with
# a reference listing of the same animals read in another layout: the two
# must be the same byte for byte, except for the read-captures task itself
# (its echo, its messages and its summary of captures read, which for csv
# data goes on to name the occasion columns).
# Usage: compare.sh ORTOLAN DECK.inp REFERENCE.lst OUTPUT-FOLDER
set -eu
ortolan=$1 deck=$2 reference=$3 output=$4
name=$(basename "$deck" .inp)
listing=$output/$name.lst
rm -f "$listing"
(cd "$(dirname "$deck")" && SOURCE_DATE_EPOCH=1041897600 "$ortolan" i="$(basename "$deck")" l="$listing")

# Everything from the echo of the read-captures task card to the last line
# of its summary (the line before the empty line that ends it) is left out.
strip() {
    awk '!done && /^ Input---task read captures/ { skipping = 1 }
         skipping && /^           Summary of captures read$/ { summary = 1 }
         skipping { if (summary && /^$/) { skipping = 0; done = 1 } else next }
         { print }' "$1"
}
strip "$reference" >"$output/$name.reference"
strip "$listing" >"$output/$name.stripped"
diff -u "$output/$name.reference" "$output/$name.stripped"
