#!/usr/bin/env bash
# The program starts to its menu and closes without loading the synthesiser, Qt Charts or
# Qt Print Support: those come in with the music and the chart window. Nor does it load Qt's
# image plugins: its own pictures are PNG and BMP, which Qt reads by itself. Runs a copy of the
# staged program folder, so that the build's own bank is not touched.
set -euo pipefail
program_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$program_dir" "$work/program"
mkdir -m 700 "$work/runtime"
late=(libfluidsynth.so libQt6Charts.so libQt6PrintSupport.so imageformats/)
failed=0

# The module is what brings Qt Charts and printing; without it the check below proves nothing.
module=$work/program/modules/velmarin_chart_module.so
for library in libQt6Charts.so libQt6PrintSupport.so; do
    readelf -d "$module" | grep -q "NEEDED.*$library" || { echo "FAILED: the chart module does not need $library"; failed=1; }
done
for library in "${late[@]}"; do
    if readelf -d "$work/program/velmarin" | grep -q "NEEDED.*$library"; then
        echo "FAILED: the program is linked against $library"
        failed=1
    fi
done

QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data \
    LD_DEBUG=files LD_DEBUG_OUTPUT=$work/ld "$work/program/velmarin" --quit-when-shown
loaded=$(cat "$work"/ld.* | grep -o 'file=[^ ]*' | sort -u)
grep -q 'file=libQt6Widgets.so' <<<"$loaded" || { echo "FAILED: no library loads were recorded"; failed=1; }
for library in "${late[@]}"; do
    if grep -q "file=[^ ]*$library" <<<"$loaded"; then
        echo "FAILED: $library is loaded at start-up"
        failed=1
    fi
done
exit $failed
