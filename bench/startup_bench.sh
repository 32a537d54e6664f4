#!/usr/bin/env bash
# Headless start-up to the first menu frame: wall time and peak memory, median of several runs.
# The script stops at the first frame on which the room scene's menu is up and quits.
set -euo pipefail
game=${1:-build-bench/pelkin-pets}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/startup.script" <<'STEPS'
wait-for uiMenu/PlayButton 30
quit
STEPS
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
walls=() peaks=()
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  /usr/bin/time -f "%e %M" -o "$work/time" "$game" --headless --data-dir "$work/data" --seed 1 \
    --now 2026-12-23T09:00:00Z --script "$work/startup.script" >/dev/null 2>&1
  read -r wall peak <"$work/time"
  walls+=("$wall") peaks+=("$peak")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "startup to first menu frame: median wall $(median "${walls[@]}") s, median peak RSS $(median "${peaks[@]}") KiB over $runs runs"
