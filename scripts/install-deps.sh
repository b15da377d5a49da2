#!/bin/bash
# Installs every Debian 12 package the project needs to build, test and run.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build git pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev \
  libqt6opengl6-dev libgl1-mesa-dev qt6-qpa-plugins libqt6multimedia6 \
  fonts-dejavu-core xvfb xauth xdotool pulseaudio pulseaudio-utils \
  libgtest-dev libgmock-dev libbenchmark-dev \
  clang clang-format clang-tidy libclang-rt-14-dev
