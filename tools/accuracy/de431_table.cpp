// The reference's Sun, Earth and Jupiter from JPL DE431 as the Swiss
// Ephemeris files carry it (compressed to 1 mas, years 600-3000): the
// barycentric positions of the Sun, the Earth and Jupiter's system, J2000
// mean equator, AU, geometric (no light time, aberration or deflection), at
// Julian Days of dynamical time. Jupiter is the barycentre of its system, as
// the ephemeris has it.
//
// Usage: de431_table table FIRST LAST STEP OUT
//            writes a table of little-endian doubles to OUT: a header
//            (FIRST, STEP, count, 9) then count rows of the three bodies'
//            x, y, z, at FIRST + i STEP
//        de431_table at          for each Julian Day (TT) on standard input,
//            one line: the day and the nine coordinates, to check the table
//        de431_table check       the Earth's and Jupiter's heliocentric
//            ecliptic longitude, latitude and distance at JD 2451545.0
//            against VSOP87's published check values
// The ephemeris files are looked for in SE_EPHE_PATH or /usr/share/libswe/ephe.

#include <swephexp.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBodies[] = {SE_SUN, SE_EARTH, SE_JUPITER};

// A body's state, failing loudly rather than falling back to the analytical
// ephemeris the library turns to when a file is missing.
std::array<double, 6> State(int body, double julianDayTt, int flags) {
  double x[6];
  char error[AS_MAXCH] = "";
  const int used = swe_calc(julianDayTt, body, flags, x, error);
  if (used < 0 || !(used & SEFLG_SWIEPH)) {
    std::fprintf(stderr, "de431_table: body %d at JD %.5f: %s\n", body, julianDayTt,
                 error[0] ? error : "not from the ephemeris files");
    std::exit(1);
  }
  return {x[0], x[1], x[2], x[3], x[4], x[5]};
}

constexpr int kGeometric =
    SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL;
constexpr int kBarycentricXyz = kGeometric | SEFLG_BARYCTR | SEFLG_EQUATORIAL | SEFLG_XYZ;

void Row(double julianDayTt, double out[9]) {
  for (int b = 0; b < 3; ++b) {
    const std::array<double, 6> s = State(kBodies[b], julianDayTt, kBarycentricXyz);
    for (int k = 0; k < 3; ++k) out[3 * b + k] = s[k];
  }
}

int Table(double first, double last, double step, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::perror(path);
    return 1;
  }
  const long count = std::lround((last - first) / step) + 1;
  const double header[4] = {first, step, static_cast<double>(count), 9};
  std::fwrite(header, sizeof header, 1, file);
  std::vector<double> row(9);
  for (long i = 0; i < count; ++i) {
    Row(first + i * step, row.data());
    std::fwrite(row.data(), sizeof(double), row.size(), file);
  }
  return std::fclose(file) == 0 ? 0 : 1;
}

int At() {
  double julianDayTt;
  double row[9];
  while (std::scanf("%lf", &julianDayTt) == 1) {
    Row(julianDayTt, row);
    std::printf("%.6f", julianDayTt);
    for (double v : row) std::printf(" %.15e", v);
    std::printf("\n");
  }
  return 0;
}

// VSOP87D's check values (vsop87.chk, Bretagnon & Francou 1988): heliocentric
// longitude and latitude (rad) and distance (AU) on the dynamical ecliptic
// and equinox of J2000, at JD 2451545.0.
int Check() {
  struct Case {
    const char* name;
    int body;
    double l, b, r;
  };
  const Case cases[] = {{"Earth", SE_EARTH, 1.7519238681, -0.0000039656, 0.9833276819},
                        {"Jupiter", SE_JUPITER, 0.6334614186, -0.0205001039, 4.9653813154}};
  const double arcsec = 180 / M_PI * 3600;
  for (const Case& c : cases) {
    const std::array<double, 6> s = State(c.body, 2451545.0, kGeometric | SEFLG_HELCTR);
    const double l = s[0] * M_PI / 180;
    const double b = s[1] * M_PI / 180;
    const double dl = std::remainder(l - c.l, 2 * M_PI) * std::cos(c.b) * arcsec;
    std::printf(
        "%s at JD 2451545.0, DE431 less VSOP87D's check values: longitude %+.3f\", latitude "
        "%+.3f\", distance %+.0f km\n",
        c.name, dl, (b - c.b) * arcsec, (s[2] - c.r) * 149597870.7);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = std::getenv("SE_EPHE_PATH");
  static char ephemeris[AS_MAXCH];
  std::snprintf(ephemeris, sizeof ephemeris, "%s", path ? path : "/usr/share/libswe/ephe");
  swe_set_ephe_path(ephemeris);
  int status = 2;
  if (argc == 6 && std::strcmp(argv[1], "table") == 0) {
    status = Table(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]), argv[5]);
  } else if (argc == 2 && std::strcmp(argv[1], "at") == 0) {
    status = At();
  } else if (argc == 2 && std::strcmp(argv[1], "check") == 0) {
    status = Check();
  } else {
    std::fprintf(stderr, "usage: de431_table table FIRST LAST STEP OUT | at | check\n");
  }
  swe_close();
  return status;
}
