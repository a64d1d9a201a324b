#!/usr/bin/env bash
# Builds the web build's libraries from their Debian source packages with emscripten (whose own ports
# cache is frozen and empty). Each library lands in a cache folder outside the clone named after its
# source version, so a second build, or a second clone, builds nothing. Writes a CMake file naming
# those folders for the web build to include.
#   scripts/web-deps.sh OUT.cmake
set -euo pipefail

out=${1:?usage: web-deps.sh OUT.cmake}
cache=${GG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glitter-gallop-web}
jobs=${JOBS:-$(nproc)}
# emscripten's optimiser runs on node and needs Debian's acorn, which node does not search by itself.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache"

# The source version of the Debian package a desktop library comes from: the web build uses the
# same sources as the desktop one.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# apt-get source needs deb-src entries; they live in a private apt set-up beside the cache, made
# from the machine's own Debian entries, so the machine's apt sources stay as they are.
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
apt_ready=0
prepare_apt() {
  [ "$apt_ready" = 1 ] && return
  rm -rf "$apt_dir" && mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | grep '/debian' | sed 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Keep the stanzas of Debian's own archives, each turned into its source twin.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  apt-get "${apt_opts[@]}" update -qq
  apt_ready=1
}

# fetch SRC_PACKAGE VERSION DIR: unpacks the source package into DIR/src.
fetch() {
  prepare_apt
  rm -rf "$3" && mkdir -p "$3/dl"
  (cd "$3/dl" && apt-get "${apt_opts[@]}" source -qq "$1=$2" >/dev/null)
  local unpacked
  unpacked=$(find "$3/dl" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$unpacked" "$3/src"
  rm -rf "$3/dl"
}

# Each builder gets the unpacked source in $src, a scratch folder in $work, and installs into $prefix.
build_sdl2() {
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
}

build_freetype() {
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
}

build_pugixml() {
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
}

build_sqlite3() {
  # The amalgamation is generated natively (it needs tclsh), then compiled once with emcc.
  mkdir -p "$work/native" "$prefix/include" "$prefix/lib"
  (cd "$work/native" && "$src/configure" >"$work/configure.log" && make -j "$jobs" sqlite3.c >"$work/build.log")
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$work/native/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/native/sqlite3.h" "$prefix/include/"
}

build_gmp() {
  # Debian's tarball leaves out doc/; its Makefile is only needed to exist.
  mkdir -p "$src/doc"
  [ -f "$src/doc/Makefile.in" ] || printf 'all:\ninstall:\nclean:\ndistclean:\ncheck:\n' >"$src/doc/Makefile.in"
  (cd "$src" && emconfigure ./configure --host=none --disable-assembly --enable-cxx --disable-shared \
    --prefix="$prefix" >"$work/configure.log" && emmake make -j "$jobs" >"$work/build.log" &&
    emmake make install >/dev/null)
}

build_stb() {
  # The three the engine uses, each compiled once with its implementation switched on; stb_vorbis
  # is a .c file upstream and a header in Debian's package, as the engine includes it.
  mkdir -p "$prefix/include" "$prefix/lib" "$work/obj"
  cp "$src/stb_image.h" "$src/stb_image_write.h" "$prefix/include/"
  cp "$src/stb_vorbis.c" "$prefix/include/stb_vorbis.h"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n' >"$work/image.c"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' >"$work/image_write.c"
  printf '#include "stb_vorbis.h"\n' >"$work/vorbis.c"
  local f
  for f in image image_write vorbis; do emcc -O2 -I"$prefix/include" -c "$work/$f.c" -o "$work/obj/$f.o"; done
  emar rcs "$prefix/lib/libstb.a" "$work"/obj/*.o
}

build_imgui() {
  # A handful of files: the core, the tables and widgets, and the OpenGL 3 backend (which picks the
  # ES 3 headers under emscripten).
  mkdir -p "$prefix/include/imgui" "$prefix/lib" "$work/obj"
  local f objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_opengl3; do
    em++ -O2 -std=c++17 -I"$src" -c "$src/$f.cpp" -o "$work/obj/$(basename "$f").o"
    objs+=("$work/obj/$(basename "$f").o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_opengl3.h "$src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/" 2>/dev/null ||
    cp "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/"
}

# NAME:SOURCE_PACKAGE:DESKTOP_PACKAGE; each builds on nothing of the others.
libs=(sdl2:libsdl2:libsdl2-dev freetype:freetype:libfreetype-dev
  pugixml:pugixml:libpugixml-dev sqlite3:sqlite3:libsqlite3-dev gmp:gmp:libgmp-dev imgui:imgui:libimgui-dev stb:libstb:libstb-dev)

missing=()
for entry in "${libs[@]}"; do
  IFS=: read -r name srcpkg devpkg <<<"$entry"
  version=$(source_version "$devpkg" 2>/dev/null || true)
  [ -n "$version" ] || { echo "web-deps: $devpkg is not installed (make deps installs it)" >&2; exit 1; }
  printf -v "${name}_prefix" '%s' "$cache/$name-${version//:/_}"
  printf -v "${name}_version" '%s' "$version"
  printf -v "${name}_srcpkg" '%s' "$srcpkg"
  p="${name}_prefix"
  [ -f "${!p}/.built" ] || missing+=("$name")
done

# build NAME: builds one fetched library into its prefix; its output goes to the work folder's logs.
build() {
  local name=$1 started=$SECONDS p="${1}_prefix"
  prefix=${!p}
  work="$cache/work-$name"
  src="$work/src"
  rm -rf "$prefix"
  if ! "build_$name" >"$work/steps.log" 2>&1; then
    echo "web-deps: $name failed; its logs are in $work:" >&2
    tail -n 30 "$work"/*.log >&2
    return 1
  fi
  touch "$prefix/.built"
  rm -rf "$work"
  echo "web-deps: $name built in $((SECONDS - started)) s"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "web-deps: building from source, once: ${missing[*]}"
  for name in "${missing[@]}"; do
    v="${name}_version" s="${name}_srcpkg"
    fetch "${!s}" "${!v}" "$cache/work-$name"
  done
  # Configure scripts run one compiler check at a time, so the libraries build side by side.
  pids=()
  for name in "${missing[@]}"; do
    build "$name" & pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" = 0 ] || exit 1
fi

tmp="$out.tmp"
{
  echo "# Written by scripts/web-deps.sh: where the web build's libraries are."
  for entry in "${libs[@]}"; do
    name=${entry%%:*}
    v="${name}_prefix"
    echo "set(GG_WEB_${name^^} \"${!v}\")"
  done
} >"$tmp"
mv "$tmp" "$out"
