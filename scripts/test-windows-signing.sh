#!/usr/bin/env bash
# Signing with a throwaway self-signed certificate whose key has a password:
#   test-windows-signing.sh PROGRAM.exe PACKAGE.msi
# Copies of the two are signed by scripts/windows-sign.sh and verified by
# osslsigncode against that certificate; a changed byte breaks the signature;
# without a certificate the files stay as they were; half a certificate, or a
# wrong password, stops with a message and leaves the file unsigned.
# Exits 77 (skipped) when osslsigncode or openssl is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1") msi=$(realpath "$2")
. "$here/xvfb-session.sh"
require_tools osslsigncode openssl
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"

printf 'a throwaway password\n' >password
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Quellmar test signer" \
  -addext "extendedKeyUsage=codeSigning" -passout file:password -keyout key.pem -out cert.pem 2>/dev/null
cp "$exe" quellmar.exe
cp "$msi" quellmar.msi

# Without a certificate nothing is signed, nothing changes.
env -u QUELLMAR_SIGN_CERT -u QUELLMAR_SIGN_KEY bash "$here/windows-sign.sh" quellmar.exe quellmar.msi
cmp -s quellmar.exe "$exe" && cmp -s quellmar.msi "$msi" || fail "files changed without a certificate"
! osslsigncode verify -CAfile cert.pem -in quellmar.exe >/dev/null 2>&1 || fail "an unsigned program verified"

# Half a certificate, or a wrong password: a message, and the file as it was.
if QUELLMAR_SIGN_CERT=cert.pem bash "$here/windows-sign.sh" quellmar.exe 2>error.log; then
  fail "signing went on with a certificate but no key"
fi
grep -q QUELLMAR_SIGN_KEY error.log || fail "no word of the missing key: $(cat error.log)"
printf 'not the password\n' >wrong
if QUELLMAR_SIGN_CERT=cert.pem QUELLMAR_SIGN_KEY=key.pem QUELLMAR_SIGN_PASSWORD_FILE=wrong \
    bash "$here/windows-sign.sh" quellmar.exe >/dev/null 2>error.log; then
  fail "signed with a wrong password"
fi
cmp -s quellmar.exe "$exe" || fail "a failed signing changed the program"
grep -q "not the password\|a throwaway password" error.log && fail "a password was shown"

export QUELLMAR_SIGN_CERT=cert.pem QUELLMAR_SIGN_KEY=key.pem QUELLMAR_SIGN_PASSWORD_FILE=password
bash "$here/windows-sign.sh" quellmar.exe quellmar.msi >sign.log 2>&1 || { cat sign.log; fail "signing"; }
grep -q "a throwaway password" sign.log && fail "the password was shown"
for file in quellmar.exe quellmar.msi; do
  osslsigncode verify -CAfile cert.pem -in "$file" >verify.log 2>&1 || { cat verify.log; fail "$file does not verify"; }
  grep -q "Subject: /CN=Quellmar test signer" verify.log || { cat verify.log; fail "$file: another signer"; }
  echo "$file signed by the test certificate and verified"
done

# One byte of the program changed (in its code, away from the signature) breaks the signature.
size=$(stat -c %s quellmar.exe)
offset=$((size / 3))
byte=$(od -An -tu1 -j "$offset" -N1 quellmar.exe | tr -d ' ')
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of=quellmar.exe bs=1 seek="$offset" conv=notrunc status=none
! osslsigncode verify -CAfile cert.pem -in quellmar.exe >verify.log 2>&1 || fail "a changed program still verified"
echo "a changed byte breaks the signature"
