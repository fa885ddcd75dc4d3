#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and benchmark.
# Idempotent: packages already present are left alone. Names carry no version
# where Debian has one without (a package or a name another provides).
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev
  libcurl4-openssl-dev libzip-dev libcups2-dev
  libfbclient2 firebird3.0-server-core firebird-dev firebird-utils
  clang libclang-rt-dev
  # benchmark peers
  sqlite3 libsqlite3-dev libxbase64-dev
  # tests
  tmux zip unzip python3 python3-dbf libdbd-xbase-perl python3-pyftpdlib
  cups-daemon cups-client cups-core-drivers
)

# The names the installed packages answer to: their own and those they provide.
present=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}, ${Provides}\n' 2>/dev/null |
  awk '/^ii/ { $1 = ""; print }' | tr ',' '\n' | sed 's/([^)]*)//; s/ //g')
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$present" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
