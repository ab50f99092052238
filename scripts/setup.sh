#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing (as root).
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libxml2-dev libxslt1-dev libsqlite3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      libcurl4-openssl-dev libssl-dev openssl
      libpq-dev postgresql)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
fi
