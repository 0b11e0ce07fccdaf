#!/usr/bin/env bash
# Builds the Debian package from the release preset, unpacks it into an empty root and checks it
# the way a fresh Debian 12 machine would meet it: metadata and dependencies, the installed
# vellumo-cli converting the example invoices, the desktop entry, AppStream data, manual pages
# and lintian. Skips with a message when a needed tool is missing.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$root_dir"

missing=()
for tool in cmake cpack ninja dpkg-deb dpkg-shlibdeps lintian man desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "check-package: skipped, missing: ${missing[*]} (scripts/install-deps.sh installs them)"
  exit 0
fi

launcher=()
command -v ccache >/dev/null || launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
cmake --preset release "${launcher[@]}" >/dev/null
cmake --build --preset release -j"$(nproc)"
rm -f build-release/vellumo_*.deb
cpack --preset release >/dev/null
deb=$(ls build-release/vellumo_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)
echo "check-package: built $deb"

failures=0
fail() { echo "check-package: FAIL: $*" >&2; failures=$((failures + 1)); }

# Metadata: the version of project(), dependencies computed from the libraries plus the fonts.
[ "$(dpkg-deb -f "$deb" Package)" = vellumo ] || fail "package name is not vellumo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libc6 libqt6widgets6 libpugixml1v5 libfontconfig1 fonts-liberation2 fonts-dejavu-core qt6-qpa-plugins; do
  [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done

# apt resolves every dependency name against the archive, as `apt-get install ./vellumo_*.deb` will.
if command -v apt-get >/dev/null; then
  apt-get install --simulate -qq "./$deb" >/dev/null || fail "apt-get cannot resolve the dependencies of $deb"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fakeroot=$scratch/root
dpkg-deb -x "$deb" "$fakeroot"

expected=(
  usr/bin/vellumo usr/bin/vellumo-cli
  usr/share/applications/vellumo.desktop
  usr/share/metainfo/de.orvanta.Vellumo.metainfo.xml
  usr/share/icons/hicolor/48x48/apps/vellumo.png usr/share/icons/hicolor/256x256/apps/vellumo.png
  usr/share/man/man1/vellumo.1.gz usr/share/man/man1/vellumo-cli.1.gz
  usr/share/man/de/man1/vellumo.1.gz usr/share/man/de/man1/vellumo-cli.1.gz
  usr/share/bash-completion/completions/vellumo-cli
  usr/share/doc/vellumo/copyright usr/share/doc/vellumo/changelog.gz
)
for f in "${expected[@]}"; do [ -f "$fakeroot/$f" ] || fail "missing /$f"; done

# `cmake --install` puts the same files in place as the package.
cmake --install build-release --prefix "$scratch/installed/usr" >/dev/null
diff <(cd "$fakeroot" && find . -type f | sort) <(cd "$scratch/installed" && find . -type f | sort) ||
  fail "cmake --install and the package hold different files"

# The programs are release builds without symbols and find every library they link.
for bin in "$fakeroot"/usr/bin/* "$scratch"/installed/usr/bin/*; do
  program=${bin#"$scratch"/}
  [ -x "$bin" ] || continue
  if readelf -S "$bin" | grep -qE '\.(symtab|debug_info)'; then fail "$program is not stripped"; fi
  if ldd "$bin" | grep -q 'not found'; then fail "$program lacks libraries: $(ldd "$bin" | grep 'not found')"; fi
done

# The installed tool, with an empty settings file and its own home, converts the examples.
cli=$fakeroot/usr/bin/vellumo-cli
[ "$("$cli" --version)" = "vellumo-cli $version" ] || fail "vellumo-cli --version says: $("$cli" --version)"
mkdir -p "$scratch/home" "$scratch/pdf"
: >"$scratch/empty.ini"
if HOME=$scratch/home XDG_CACHE_HOME=$scratch/home/.cache \
    "$cli" --config "$scratch/empty.ini" --output-dir "$scratch/pdf" examples/*.xml; then
  count=$(find "$scratch/pdf" -name '*.pdf' | wc -l)
  [ "$count" -eq "$(ls examples/*.xml | wc -l)" ] || fail "expected one PDF per example, found $count"
  for pdf in "$scratch"/pdf/*.pdf; do
    [ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "not a PDF: $pdf"
  done
else
  fail "the installed vellumo-cli could not convert the examples"
fi

# The unpacked window program starts: a version line, or a window still open after ten seconds
# while it does not know --version.
set +e
window=$(HOME=$scratch/home VELLUMO_CONFIG=$scratch/window.ini QT_QPA_PLATFORM=offscreen \
  timeout 10 "$fakeroot/usr/bin/vellumo" --version 2>&1)
status=$?
set -e
case $status in
  0) [[ $window == *" $version" ]] || fail "vellumo --version says: $window" ;;
  124) echo "check-package: vellumo started (its --version is not there yet)" ;;
  *) fail "vellumo did not start (exit status $status): $window" ;;
esac

desktop-file-validate "$fakeroot/usr/share/applications/vellumo.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$fakeroot"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$fakeroot"/usr/share/metainfo/*.metainfo.xml)"
bash -n "$fakeroot/usr/share/bash-completion/completions/vellumo-cli" || fail "completion script has syntax errors"

for page in man1/vellumo.1.gz man1/vellumo-cli.1.gz de/man1/vellumo.1.gz de/man1/vellumo-cli.1.gz; do
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$fakeroot/usr/share/man/$page" 2>&1) ||
    fail "man -l $page failed"
  if grep -q 'troff:' <<<"$rendered"; then fail "man -l $page warns: $(grep 'troff:' <<<"$rendered")"; fi
  grep -q 'vellumo' <<<"$rendered" || fail "man -l $page rendered no text"
done

# Lintian's errors fail the check; its warnings are printed for a person to read.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

if [ "$failures" -gt 0 ]; then
  echo "check-package: $failures check(s) failed" >&2
  exit 1
fi
echo "check-package: $deb passes"
