#!/usr/bin/env bash
# Makes the Debian package from a build as it stands (nothing is rebuilt) and
# checks what it holds: the program, the desktop entry, the icons at their
# sizes and the manual page, nothing else; its dependencies; the program it
# carries runs and gives the package's version.
# Usage: package_test.sh BUILD_DIR VERSION. Exits 77 (skipped) without dpkg's tools.
set -euo pipefail
build=$1
version=$2

for tool in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool absent : paquet non construit"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "ÉCHEC : $*" >&2; exit 1; }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack"
fi
deb=$work/out/corvane_${version}_amd64.deb
[ -f "$deb" ] || fail "pas de $(basename "$deb") : $(ls "$work/out")"

sizes=(16 22 24 32 48 64 128 256)
expected=(
  ./usr/bin/corvane
  ./usr/share/applications/corvane.desktop
  ./usr/share/icons/hicolor/scalable/apps/corvane.svg
  ./usr/share/man/man1/corvane.1.gz
)
for s in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/corvane.png"); done

# Files only (directories end in "/"), both lists sorted alike.
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "contenu du paquet"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = corvane ] || fail "nom du paquet"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
depends=$(field Depends)
# Computed from the program's libraries, and the pieces it loads at run time.
for d in libqt6widgets6 libsqlite3-0 libxlsxwriter qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
  grep -q "$d" <<<"$depends" || fail "dépendance $d absente de : $depends"
done
description=$(field Description)
grep -q "club de badminton" <<<"$description" || fail "description"
[ "$(sed -n 2p <<<"$description")" != " $(sed -n 1p <<<"$description")" ] || fail "résumé répété : $description"

dpkg-deb -x "$deb" "$work/root"
root=$work/root

# The program carried by the package runs, and is the package's version.
got=$("$root/usr/bin/corvane" --version)
[ "$got" = "Corvane $version" ] || fail "version du programme : $got"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/corvane.desktop" || fail "entrée de bureau"
fi
grep -qx 'Exec=corvane' "$root/usr/share/applications/corvane.desktop" || fail "Exec"
grep -qx 'Icon=corvane' "$root/usr/share/applications/corvane.desktop" || fail "Icon"

# Each picture is the size of the folder it is installed in (PNG header:
# width and height as 32-bit big-endian numbers at bytes 16 and 20).
for s in "${sizes[@]}"; do
  read -r w h < <(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${s}x${s}/apps/corvane.png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$s $s" ] || fail "icône ${s}x${s} : ${w}x${h}"
done

gzip -t "$root/usr/share/man/man1/corvane.1.gz" || fail "page de manuel compressée"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/corvane.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "page de manuel : $warnings"
fi
echo "paquet $(basename "$deb") : contenu, dépendances, programme, entrée, icônes et manuel vérifiés"
