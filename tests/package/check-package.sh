#!/usr/bin/env bash
# Builds the Debian package from the build tree into a folder of its own and checks it as a
# distribution would: lintian (no error, no warning but the overridden ones), the desktop
# entry, the AppStream file, the manual page, and one version number throughout.
# Exits 77 (skipped) when a checker is not installed.
set -euo pipefail
build=$1

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli man groff; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/out/velmarin_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

echo "== lintian $(basename "$deb")"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian"

echo "== desktop entry"
for entry in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate $(basename "$entry")"
done

echo "== AppStream"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
id=$(basename "$metainfo" .metainfo.xml)
[[ -f $root/usr/share/applications/$id.desktop ]] || fail "no desktop entry $id.desktop for the AppStream id"

echo "== manual page"
page=$root/usr/share/man/man1/velmarin.1.gz
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man -l $page"
[[ -z $warnings ]] || fail "man reports: $warnings"
warnings=$(zcat "$page" | groff -man -Tutf8 -ww 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "groff reports: $warnings"

echo "== one version"
version=$(dpkg-deb -f "$deb" Version)
program=$(QT_QPA_PLATFORM=offscreen "$root/usr/lib/velmarin/velmarin" --version)
[[ $program == "velmarin $version" ]] || fail "velmarin --version says '$program', the package $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream file has no release $version"
zcat "$page" | grep -q "^\.TH VELMARIN 1 .*\"Velmarin $version\"" || fail "the manual page is not of version $version"
zcat "$root/usr/share/doc/velmarin/changelog.gz" | head -1 | grep -q "^velmarin ($version) " ||
    fail "the changelog's newest entry is not version $version"

exit $failed
