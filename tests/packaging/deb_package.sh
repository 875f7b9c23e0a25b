#!/bin/bash
# The Debian package: cpack -G DEB in the build directory makes it with its dependencies, the
# delivered data, the unit and the manual page; unpacked into a scratch root (dpkg-deb -x) the
# program runs from there: --version, and --decode on the data it brought.
set -u
build="$1" scratch="$2"
fail=0
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIPPED: dpkg-deb and dpkg-shlibdeps are needed (build-essential brings them)"
  exit 77
fi
(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
  { echo "FAIL cpack:"; cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/vexo_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL no package made"; cat "$scratch/cpack.log"; exit 1; }

dpkg-deb -f "$deb" Depends >"$scratch/depends.txt"
for dep in libmicrohttpd libpng libsdl2 libc6 adduser; do
  grep -q "$dep" "$scratch/depends.txt" || { echo "FAIL Depends has no $dep: $(cat "$scratch/depends.txt")"; fail=1; }
done
dpkg-deb -c "$deb" >"$scratch/contents.txt"
for path in ./usr/bin/vexo ./usr/share/vexo/SYSTEM/ ./usr/share/vexo/MAPS/ \
    ./usr/lib/systemd/system/vexo.service ./usr/share/man/man1/vexo.1.gz; do
  grep -q " $path" "$scratch/contents.txt" || { echo "FAIL the package lacks $path"; fail=1; }
done
zcat <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man1/vexo.1.gz) |
  grep -q -- '--web' || { echo "FAIL the manual page does not name --web"; fail=1; }

root="$scratch/root"
dpkg-deb -x "$deb" "$root" || exit 1
version=$("$root/usr/bin/vexo" --version)
[[ "$version" == "vexo "[0-9]* ]] || { echo "FAIL --version said '$version'"; fail=1; }
# The unpacked program finds the data it brought beside it, wherever the root is.
out=$(printf 'Q3AB-9>VEXO,WIDE2-1:!4903.50N/07201.75W-packaged\r\n' |
      "$root/usr/bin/vexo" --decode 2>"$scratch/decode.err")
[[ "$out" == "New:"$'\t'"Q3AB-9"$'\t'*"4903.50N/07201.75W-packaged"* ]] ||
  { echo "FAIL --decode from the package: '$out'"; cat "$scratch/decode.err"; fail=1; }
exit $fail
