#!/usr/bin/env bash
# Puts beside the Windows programs in FOLDER what they need to start on a machine
# without Qt or MinGW, in the layout windeployqt gives:
#   windows-deploy.sh FOLDER PREFIX PLUGIN...
# PREFIX is the Windows libraries' folder; each PLUGIN is a path below its
# plugins/ (platforms/qwindows.dll). The DLLs the programs and plugins import are
# found in PREFIX/bin and among MinGW's runtime libraries, and copied with theirs
# in turn; Windows' own DLLs are left out.
set -euo pipefail
folder=$1 prefix=$2
shift 2
# GCC's runtime lies in a folder named by its version (12-posix on Debian 12, 14-posix on 13).
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$prefix/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib)

for plugin in "$@"; do
  mkdir -p "$folder/$(dirname "$plugin")"
  [ "$folder/$plugin" -nt "$prefix/plugins/$plugin" ] && continue
  cp "$prefix/plugins/$plugin" "$folder/$plugin"
  x86_64-w64-mingw32-strip --strip-unneeded "$folder/$plugin"
done

# The names of the DLLs that the given files import.
imports() { x86_64-w64-mingw32-objdump -p "$@" | sed -n 's/^\tDLL Name: //p' | sort -u; }

mapfile -t queue < <(find "$folder" -name '*.exe' -o -name '*.dll')
while [ ${#queue[@]} -gt 0 ]; do
  next=()
  while read -r name; do
    [ -e "$folder/$name" ] && continue
    for dir in "${search[@]}"; do
      if [ -f "$dir/$name" ]; then
        cp "$dir/$name" "$folder/$name"
        # Debugging symbols are no use to the user: Nettle's alone are 9 MB.
        x86_64-w64-mingw32-strip --strip-unneeded "$folder/$name"
        next+=("$folder/$name")
        break
      fi
    done
  done < <(imports "${queue[@]}")
  queue=("${next[@]}")
done
