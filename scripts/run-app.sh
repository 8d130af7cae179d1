#!/usr/bin/env bash
# Starts the program built by `make run`.
set -euo pipefail
program=$1
shift
exec "$program" "$@"
