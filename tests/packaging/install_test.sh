#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a player's machine gets:
# the installed program runs the sim from its own share/wingfire (from any folder, with
# no hint where the data is), and the desktop entry, the metainfo and the man page
# validate. Exit 77 (skipped) when a validator is missing; scripts/deps.sh installs them.
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; fail "cmake --install"; }
id=example.wingfire.Wingfire
for f in bin/wingfire share/wingfire/scenes/0_splash.json share/wingfire/templates/jets.json \
         share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
         share/man/man6/wingfire.6 share/doc/wingfire/LICENSE share/doc/wingfire/README.md; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done

run() { (cd / && env -u WINGFIRE_DATA "$prefix/bin/wingfire" "$@" 2>&1); }
out=$(run sim --frames 3 --report "$prefix/report.json") || fail "the installed sim: $out"
grep -q '"frames"' "$prefix/report.json" || fail "no report: $(cat "$prefix/report.json")"
# The data it ran was the installed copy: without its splash scene it says so.
rm "$prefix/share/wingfire/scenes/0_splash.json"
out=$(run sim --frames 3) && fail "ran without its scene 0"
case $out in *"$prefix/share/wingfire"*) ;; *) fail "not the installed data: $out" ;; esac

skipped=()
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
else skipped+=(desktop-file-validate); fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else skipped+=(appstreamcli); fi
if command -v groff >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$prefix/share/man/man6/wingfire.6" 2>&1)
  [ -z "$warnings" ] || fail "the man page: $warnings"
else skipped+=(groff); fi
if [ ${#skipped[@]} -gt 0 ]; then echo "skipped: ${skipped[*]} not installed (bash scripts/deps.sh)"; exit 77; fi
echo "installed, ran and validated"
