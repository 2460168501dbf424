#!/usr/bin/env bash
# Regenerates the README's screenshots of the Main and Presets pages: runs the
# editor's end-to-end check on the built bundle (in a virtual display when none
# is set) and copies its pictures of the two pages, taken at design size, to
# docs/main-page.png and docs/presets-page.png.
#
#   scripts/update-screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build=${1:-"$root/build"}

bundle="$build/OndrelisQuorinX_artefacts/Release/VST3/Ondrelis Quorin X.vst3"
host="$build/tools/quorinhost_artefacts/Release/quorinhost"
for needed in "$bundle" "$host"; do
    [ -e "$needed" ] || { echo "update-screenshots: $needed is missing; build the plug-in and quorinhost first" >&2; exit 1; }
done

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

bash "$here/editor-e2e.sh" "$bundle" "$host" "$shots"

mkdir -p "$root/docs"
cp "$shots/tab-0-main.png" "$root/docs/main-page.png"
cp "$shots/tab-8-presets.png" "$root/docs/presets-page.png"
echo "update-screenshots: docs/main-page.png, docs/presets-page.png"
