#!/usr/bin/env bash
# Signs Windows programs and installers in place with osslsigncode when a
# code-signing certificate is given, and does nothing otherwise:
#   windows-sign.sh FILE...
# QUELLMAR_SIGN_CERT and QUELLMAR_SIGN_KEY name the files of the certificate
# (PEM, with its chain) and its private key (PEM or DER); QUELLMAR_SIGN_PASSWORD_FILE,
# when the key is encrypted, names a file holding its password. The password is
# read from that file by osslsigncode itself: it never appears on a command line.
set -euo pipefail
cert=${QUELLMAR_SIGN_CERT:-} key=${QUELLMAR_SIGN_KEY:-} password_file=${QUELLMAR_SIGN_PASSWORD_FILE:-}
[ -z "$cert" ] && [ -z "$key" ] && exit 0
[ -n "$cert" ] && [ -n "$key" ] ||
  { echo "windows-sign.sh: QUELLMAR_SIGN_CERT and QUELLMAR_SIGN_KEY go together: give both" >&2; exit 1; }
for f in "$cert" "$key" ${password_file:+"$password_file"}; do
  [ -r "$f" ] || { echo "windows-sign.sh: cannot read $f" >&2; exit 1; }
done
password=()
[ -n "$password_file" ] && password=(-readpass "$password_file")
for file in "$@"; do
  rm -f "$file.signed"
  osslsigncode sign -certs "$cert" -key "$key" "${password[@]}" -h sha256 \
    -n "Quellmar" -in "$file" -out "$file.signed" >/dev/null ||
    { rm -f "$file.signed"; echo "windows-sign.sh: $file could not be signed (see above)" >&2; exit 1; }
  mv "$file.signed" "$file"
  echo "signed $(basename "$file")"
done
