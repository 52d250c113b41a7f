#!/usr/bin/env bash
# Every include of src/ points down the layer order, and only the platform and
# the backends include operating-system or SDL headers (ARCHITECTURE.md).
exec bash "$(dirname "$0")/../scripts/check_layers.sh"
