#!/usr/bin/env bash
# install_and_play.sh BUILD_DIR BINDIR APPID: installs the build into a temporary prefix, moves
# the build tree away and plays a headless trip with the installed binary. It passes only when
# the installed game found everything under its prefix (the log's first line says where).
set -euo pipefail
build=$(realpath "$1")
bindir=$2
appid=$3
work=$(mktemp -d)
prefix="$work/prefix"
moved="$build.moved-away.$$"
restore() {
  if [[ -d "$moved" ]]; then mv "$moved" "$build"; fi
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "install_and_play: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share/vexaloria-skyhopps"
for f in "$bindir/vexaloria" share/vexaloria-skyhopps/data/buses.json share/vexaloria-skyhopps/data/texts.json \
         share/vexaloria-skyhopps/icon.png "share/applications/$appid.desktop" "share/metainfo/$appid.metainfo.xml" \
         share/doc/vexaloria-skyhopps/LICENSE; do
  [[ -e "$prefix/$f" ]] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256 512; do
  [[ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$appid.png" ]] || fail "no ${size} px icon"
done
ls "$share/sounds/"*.wav >/dev/null 2>&1 || fail "no sounds installed"

cat > "$work/trip.txt" <<'SCRIPT'
load ControlRoom
frames 12
set bus.tank 1
set gameControls 2
set currentTrip.targetPlanetId 3
set currentTrip.distance 150
load Route_1
key W down
wait 25
key W up
scene
frames 12
state
quit
SCRIPT

cd "$work"
mv "$build" "$moved"
set +e
XDG_STATE_HOME="$work/state" timeout 120 "$prefix/$bindir/vexaloria" --headless --seed 3 \
  --data-dir "$work/data" --config-dir "$work/config" --script "$work/trip.txt" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
set -e
mv "$moved" "$build"

[[ $rc -eq 0 ]] || { cat "$work/err.txt" >&2; fail "the installed game exited with $rc"; }
grep -q '"scene":"Route_1"' "$work/out.txt" || fail "the route never loaded: $(cat "$work/out.txt")"
grep -q '^{"ok":true,"scene":"ControlRoom"}$' "$work/out.txt" || fail "the trip did not end in the control room"
grep -q '"trips":1[,}]' "$work/out.txt" || fail "the trip was not counted"
grep -q '"ok":false' "$work/out.txt" && fail "a console command failed: $(grep '"ok":false' "$work/out.txt")"
grep -qi 'warning.*\(sound\|clip\|\.wav\)' "$work/err.txt" && fail "sounds missing: $(cat "$work/err.txt")"

log="$work/state/vexaloria-skyhopps/vexaloria.log"
[[ -s "$log" ]] || fail "no log in \$XDG_STATE_HOME/vexaloria-skyhopps"
first=$(head -n 1 "$log")
for needle in "installed in $prefix" "game data: $share/data;" "sounds: $share/sounds;" "saves: $work/data;"; do
  [[ "$first" == *"$needle"* ]] || fail "the log's first line lacks '$needle': $first"
done
[[ "$first" != *"$build"* ]] || fail "the installed game used the build tree: $first"
cat "$work/out.txt" | cut -c1-100
echo "install_and_play: played a trip from $prefix"
