#!/bin/sh
# Runs a Windows test program under Wine beside a local HTTPS server (tests/updater/file_server.mjs)
# with a certificate authority of its own. The program finds them through ZARIM_TEST_SERVER (the
# origin), ZARIM_TEST_FOLDER (the server's folder, as a Windows path) and ZARIM_TEST_CA (the
# authority's PEM file); it trusts the authority itself, in the Wine prefix.
set -eu
here=$(dirname "$0")
dir=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

quiet() { "$@" >/dev/null 2>&1; }
# RSA keys: Wine's certificate checks misread an ECDSA signature whose r or s is shorter than the
# curve (about one certificate in a hundred), and the connection then fails as untrusted.
quiet openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=zarim-test-ca \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
  -keyout "$dir/ca.key" -out "$dir/ca.pem"
quiet openssl req -newkey rsa:2048 -nodes -subj /CN=localhost \
  -keyout "$dir/server.key" -out "$dir/server.csr"
printf 'subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n' >"$dir/server.ext"
quiet openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial -days 2 \
  -extfile "$dir/server.ext" -out "$dir/server.pem"

mkdir -p "$dir/www/files"
node "$here/../tests/updater/file_server.mjs" "$dir/server.pem" "$dir/server.key" "$dir/www" >"$dir/port" &
server=$!
for _ in $(seq 100); do
  [ -s "$dir/port" ] && break
  sleep 0.1
done
port=$(cat "$dir/port")
[ -n "$port" ] || { echo "the test server did not start" >&2; exit 1; }

# Wine maps the machine's root folder to drive Z:.
ZARIM_TEST_SERVER="https://localhost:$port" ZARIM_TEST_FOLDER="Z:$dir/www" ZARIM_TEST_CA="Z:$dir/ca.pem" \
  sh "$here/wine-test.sh" "$@"
