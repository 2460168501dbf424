#!/usr/bin/env bash
# Installs what the build needs, builds the plug-in in Release, installs the
# bundle into ~/.vst3 and renders a short demo through the test host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF
cmake --build "$build_dir" --target OndrelisQuorinX_VST3 quorinhost

bundle="$build_dir/OndrelisQuorinX_artefacts/Release/VST3/Ondrelis Quorin X.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Ondrelis Quorin X.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Ondrelis Quorin X.vst3"

host="$build_dir/tools/quorinhost_artefacts/Release/quorinhost"
"$host" render --plugin "$HOME/.vst3/Ondrelis Quorin X.vst3" \
    --notes "48:0:3,55:0.5:2.5,60:1:2,64:1.5:1.5,67:2:1" --seconds 6 --out demo.wav
echo "Rendered demo.wav"
