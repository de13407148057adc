#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches the land outline again from the npm registry, checks it against the
# recorded sha256 and puts it in data/land/. Needs npm and the network, so the
# build never runs it: the build embeds the copy kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."

package=world-atlas
version=2.0.2
file=land-110m.json
destination=data/land

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
npm pack --silent --pack-destination "$scratch" "$package@$version" >/dev/null
tar -xzf "$scratch/$package-$version.tgz" -C "$scratch" "package/$file"
(cd "$scratch/package" && sha256sum --check --quiet "$OLDPWD/$destination/$file.sha256")
cp "$scratch/package/$file" "$destination/$file"
echo "$destination/$file: $package $version, checksum matches"
