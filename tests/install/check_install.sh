#!/usr/bin/env bash
# Installs the build into a scratch prefix as `cmake --install` does for a user, and checks
# that everything lands where a desktop looks for it and that both programs run from there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
check() { if ! "$@"; then echo "FAILED: $*"; fail=1; fi; }

id=example.vextral.Flarepat
for f in bin/flarepat bin/flarepat-cli \
         share/flarepat/Flarepat.html share/flarepat/dimensions.svg share/flarepat/star_ring.svg \
         share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
         share/metainfo/$id.metainfo.xml; do
  check test -e "$prefix/$f"
done
check desktop-file-validate "$prefix/share/applications/$id.desktop"
check appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"

version=$(sed -n 's/^project(Flarepat VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
check test "$("$prefix/bin/flarepat" --version)" = "flarepat $version"
check test "$("$prefix/bin/flarepat-cli" --version)" = "flarepat-cli $version"
check grep -q "Exec=flarepat$" "$prefix/share/applications/$id.desktop"
out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/flarepat-cli" calc --diameter-a 20 --diameter-b 10 --height 5)
check grep -q "14.1421" <<<"$out"

if [ $fail -ne 0 ]; then echo "0 passed, 1 failed"; exit 1; fi
echo "1 passed, 0 failed"
