#!/usr/bin/env bash
# Verifies the signatures of the Windows release: quellmar.exe in the zip and
# in the installer, and the installer itself.
#   check-signatures.sh CA.pem ZIP MSI
# CA.pem holds the certificates to trust (for a throwaway certificate, itself).
set -euo pipefail
ca=$1 zip=$2 msi=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
verify() {
  osslsigncode verify -CAfile "$ca" -in "$1" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log"; echo "check-signatures.sh: $2 is not signed, or not rightly" >&2; exit 1; }
  echo "$2: $(grep -m1 'Subject:' "$work/verify.log" | sed 's/^[[:space:]]*//'), signature verified"
}
unzip -q -d "$work/zip" "$zip" '*/quellmar.exe'
verify "$work"/zip/*/quellmar.exe "quellmar.exe in $(basename "$zip")"
(cd "$work" && mkdir msi && cd msi && msiextract "$msi" >/dev/null)
verify "$(find "$work/msi" -name quellmar.exe)" "quellmar.exe in $(basename "$msi")"
verify "$msi" "$(basename "$msi")"
