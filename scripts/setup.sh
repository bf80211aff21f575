#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent and
# quick when everything is there.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libcurl4-openssl-dev zlib1g-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      libxlsxwriter-dev libxxhash-dev unzip
      clang libclang-rt-14-dev
      locales xdg-utils poppler-utils python3-pyftpdlib python3-openssl fonts-symbola qt6-translations-l10n)
# a real X display with a window manager for the window-placement tests, and
# the X test extension through which the driver's xclick and xkey send input
pkgs+=(xvfb openbox x11-utils libxtst6)
# setpriv: the end-to-end tests start the program without root's reach past
# file permissions, so a file closed to the user is closed to it
pkgs+=(util-linux)
# one query for all of them: a set-up machine answers in a blink even when busy
declare -A installed=()
while read -r p status; do
  [ "$status" = "install ok installed" ] && installed[${p%%:*}]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${pkgs[@]}" 2>/dev/null || true)
missing=()
for p in "${pkgs[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The suite runs under the users' locales too; generate the missing ones.
# fr_FR and the Nordic, Polish and Czech ones group digits with a blank,
# en_US with a comma.
want=(de_DE.UTF-8 de_AT.UTF-8 de_CH.UTF-8 fr_CH.UTF-8 fr_FR.UTF-8 sv_SE.UTF-8 pl_PL.UTF-8 nb_NO.UTF-8
      fi_FI.UTF-8 cs_CZ.UTF-8 en_US.UTF-8)
# one `locale -a`, compared in the shell (no process per locale)
declare -A have=()
while read -r n; do
  n=${n,,}
  have[${n/utf-8/utf8}]=1
done < <(locale -a 2>/dev/null || true)
gen=()
for l in "${want[@]}"; do
  n=${l,,}
  [ -n "${have[${n/utf-8/utf8}]:-}" ] || gen+=("$l")
done
if ((${#gen[@]})); then
  echo "setup: generating locales ${gen[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  for l in "${gen[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen
fi
