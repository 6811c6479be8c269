#!/usr/bin/env bash
# The include check against small source trees: each case writes one file
# with its lines (\n between them) and says whether the check must pass or
# fail. A file whose lines open no namespace gets its folder's.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# file | its one line | expected exit status
while IFS='|' read -r file line expected; do
  rm -rf "$work/src" && mkdir -p "$work/src/$(dirname "$file")"
  printf '%b\n' "$line" >"$work/src/$file"
  folder=$(dirname "$file")
  if [ "$folder" != . ] && [[ "$line" != *namespace* ]]; then
    printf 'namespace %s {\n}\n' "$folder" >>"$work/src/$file"
  fi
  "$check" "$work/src" >/dev/null 2>&1
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $file with '$line' gave $status, expected $expected"
    failures=$((failures + 1))
  fi
done <<'CASES'
classic/moons.cpp|#include "ephemeris/vsop87.h"|0
classic/moons.cpp|#include "classic/constants.h"|0
classic/moons.cpp|#include "app/module1.h"|1
ephemeris/vsop87.h|#include "classic/series.h"|1
events/moon_events.cpp|#include "classic/constants.h"|1
presentation/results_text.h|#include "app/calculation.h"|1
app/calculation.h|#include "ui/jovian.h"|1
settings/settings_file.cpp|#include "ephemeris/calendar.h"|1
ui/jovian.cpp|#include "app/calculation.h"|0
ui/night_window.cpp|#include "artwork/night_picture.h"|0
artwork/night_picture.cpp|#include "presentation/night_plan.h"|0
artwork/night_picture.cpp|#include "app/night.h"|1
artwork/night_picture.cpp|#include "ui/layout.h"|1
ui/light_curve_view.cpp|#include "artwork/light_curve_picture.h"|0
artwork/light_curve_picture.cpp|#include "ui/jovian.h"|1
main.cpp|#include "ui/application.h"|1
main.cpp|#include <QApplication>|1
main.cpp|#include "app/command_line.h"|0
main.cpp|#include "settings/settings_places.h"|0
window_main.cpp|#include "ui/application.h"|0
window_main.cpp|#include <QApplication>|0
window_main.cpp|#include "artwork/night_picture.h"|1
other_main.cpp|int main() { return 0; }|1
ephemeris/planets_j2000.cpp|#include <erfa.h>|0
app/hour_step.cpp|#include <QString>|1
presentation/event_texts.cpp|  #  include <QtCore/QString>|1
classic/moons.cpp|#include <qglobal.h>|1
platform/drawing_surface.cpp|#include <QPainter>|0
astro/moons.cpp|#include <cmath>|1
events/mutual_events.h|namespace events {\nint Find();\n}  // namespace events|0
events/mutual_events.h|namespace events::detail {\nint Find();\n}|0
events/mutual_events.h|namespace astro {\nint Find();\n}  // namespace astro|1
events/mutual_events.h|namespace events {\n}\nnamespace ephemeris {\nint Find();\n}|1
app/night.cpp|namespace presentation {\nstruct Plan {};\n}|1
app/night.cpp|// outside any namespace\nint Loose();|1
ui/results_display.h|namespace platform {\nclass DrawingSurface;\n}\nnamespace ui {\n}|0
ui/results_display.h|namespace platform { class DrawingSurface; }\nnamespace ui {\n}|0
ui/results_display.h|namespace platform {\nclass DrawingSurface {};\n}\nnamespace ui {\n}|1
main.cpp|int main() { return 0; }|0
CASES

# A missing tree is an error, not a pass.
"$check" "$work/nothing" >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL: a missing tree did not give 2"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all cases as expected"
exit $((failures > 0))
