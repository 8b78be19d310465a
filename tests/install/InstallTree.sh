#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the prefix, and checks that what is there runs and
# describes itself with nothing from the build tree: no search path into it, the sensor library in
# its own folder, the file type, the desktop entry as the default for it, every option in the pages.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/first" >/dev/null
while read -r file; do
    [[ $file == "$scratch/first/"* ]] || fail "installed outside the prefix: $file"
done <"$build/install_manifest.txt"
mv "$scratch/first" "$scratch/moved"
p=$scratch/moved

for program in velkora velkora-export; do
    readelf -d "$p/bin/$program" | grep -q 'RUNPATH\|RPATH' && fail "$program has a library search path"
    out=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH "$p/bin/$program" --version)
    [[ $out =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+ ]] || fail "$program --version said: $out"
done
[[ -f $p/lib/velkora/libVelkoraUSB.so ]] || fail "no sensor library in lib/velkora"
for icon in scalable/apps/velkora.svg 16x16/apps/velkora.png 48x48/apps/velkora.png 256x256/apps/velkora.png; do
    [[ -f $p/share/icons/hicolor/$icon ]] || fail "no icon $icon"
done
desktop-file-validate "$p/share/applications/velkora.desktop" || fail "desktop entry refused"

# update-mime-database refuses malformed XML; the glob must be case-sensitive.
update-mime-database "$p/share/mime" 2>/dev/null
grep -qx 'application/x-velkora-measurement:\*\.vkr:cs' <(cut -d: -f2- "$p/share/mime/globs2") \
    || fail "no case-sensitive *.vkr glob"
update-desktop-database "$p/share/applications"
default=$(XDG_DATA_DIRS=$p/share XDG_DATA_HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config \
          XDG_CURRENT_DESKTOP= xdg-mime query default application/x-velkora-measurement)
[[ $default == velkora.desktop ]] || fail "default application for the file type: '$default'"

# Every option the programs' --help names is in their manual page.
for program in velkora velkora-export; do
    page=$(zcat "$p/share/man/man1/$program.1.gz")
    for option in $("$p/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "${option//-/\\-}" <<<"$page" || fail "$program.1 lacks $option"
    done
    for variable in VELKORA_DEVICE_LIBRARY VELKORA_SIM_SPEED; do
        grep -qF "$variable" <<<"$page" || fail "$program.1 lacks $variable"
    done
done
echo "installed and ran from $p"
