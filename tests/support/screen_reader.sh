#!/bin/sh
# Runs a command as a desktop with a screen reader runs programs: on a D-Bus session of its own
# with AT-SPI's accessibility bus, which Qt then serves. Usage: screen_reader.sh <command> <args>…
if [ -z "${RIEGENLOS_OWN_SESSION:-}" ]; then
  RIEGENLOS_OWN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
status=$?
kill "$launcher"
exit "$status"
