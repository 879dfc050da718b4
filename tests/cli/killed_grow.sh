#!/usr/bin/env bash
# gildmere-cli set with a structural edit (a spell learnt: the file grows) killed at each call of
# each kind the rewrite makes (strace's fault injection): every time, the save is the old file or
# the new one, byte for byte; a set run again after a kill that left the old file writes the new
# one, and nothing is left beside the save.
# Usage: killed_grow.sh GILDMERE_CLI SAVE
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
cli=$1
save=$2
command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }

e2e_temp_dir work
export GILDMERE_BACKUP_DIR=$work/backups
edit=(0.spell.learn=SPWI112:wizard:1 gold=4321)
mkdir -p "$work/reference" "$work/killed"
cp "$save" "$work/reference/BALDUR.GAM"
"$cli" set "$work/reference/BALDUR.GAM" "${edit[@]}" >/dev/null
! cmp -s "$save" "$work/reference/BALDUR.GAM" || e2e_die "the reference set wrote nothing"

kills=0
for call in openat write pwrite64 fsync fdatasync close rename renameat renameat2 unlink unlinkat; do
    for when in $(seq 1 40); do
        cp "$save" "$work/killed/BALDUR.GAM"
        status=0
        (strace -f -qq -o /dev/null -e trace="$call" -e "inject=$call:signal=KILL:when=$when" \
            "$cli" set "$work/killed/BALDUR.GAM" "${edit[@]}") >/dev/null 2>&1 || status=$?
        [ "$status" -ne 0 ] || break  # the set ran to its end before this call
        kills=$((kills + 1))
        if cmp -s "$work/killed/BALDUR.GAM" "$save"; then
            "$cli" set "$work/killed/BALDUR.GAM" "${edit[@]}" >/dev/null 2>"$work/err" ||
                e2e_die "$call $when: the set after the kill failed: $(cat "$work/err")"
        fi
        cmp -s "$work/killed/BALDUR.GAM" "$work/reference/BALDUR.GAM" ||
            e2e_die "$call $when: the save is neither the old file nor the new one"
        leftover=$(find "$work/killed" -mindepth 1 ! -name BALDUR.GAM)
        [ -z "$leftover" ] || e2e_die "$call $when: left beside the save: $leftover"
    done
done
[ "$kills" -gt 10 ] || e2e_die "only $kills kills happened"
echo "$kills killed rewrites each left the old or the new file"
