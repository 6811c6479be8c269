#include "artwork/startup_picture.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ephemeris/constants.h"

namespace artwork {
namespace {

// A picture, not astronomy: the true pi.
constexpr double kRadiansPerDegree = ephemeris::kDegree;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Value noise on an integer lattice, hashed so that every run draws the same clouds.
double LatticeValue(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double Noise(double x, double y, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = SmoothStep(0, 1, x - x0);
  const double fy = SmoothStep(0, 1, y - y0);
  const double top = LatticeValue(x0, y0, seed) +
                     (LatticeValue(x0 + 1, y0, seed) - LatticeValue(x0, y0, seed)) * fx;
  const double bottom = LatticeValue(x0, y0 + 1, seed) +
                        (LatticeValue(x0 + 1, y0 + 1, seed) - LatticeValue(x0, y0 + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Fractal sum in [0, 1), centred near 0.5.
double Fbm(double x, double y, std::uint32_t seed, int octaves = 4) {
  double sum = 0, amplitude = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * Noise(x, y, seed + i);
    norm += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / norm;
}

// Jupiter's belts and zones from pole to pole (planetocentric latitude in
// degrees, north positive), as they look in colour photographs.
struct BandStop {
  double latitude;
  Rgb colour;
};
constexpr std::array<BandStop, 22> kBands{{
    {-90, {105, 100, 92}},  {-50, {138, 128, 112}}, {-38, {168, 150, 124}}, {-33, {204, 186, 156}},
    {-29, {172, 136, 100}}, {-26, {228, 214, 188}}, {-20, {226, 210, 180}}, {-17, {166, 112, 74}},
    {-13, {200, 166, 124}}, {-9, {172, 120, 80}},   {-6, {234, 219, 190}},  {0, {230, 208, 168}},
    {6, {232, 216, 184}},   {8, {168, 116, 80}},    {12, {138, 88, 58}},    {17, {160, 106, 72}},
    {21, {222, 205, 176}},  {25, {156, 120, 88}},   {30, {204, 184, 154}},  {35, {178, 160, 134}},
    {45, {152, 142, 126}},  {90, {112, 108, 100}},
}};

Rgb BandColour(double latitude) {
  if (latitude <= kBands.front().latitude) return kBands.front().colour;
  for (std::size_t i = 1; i < kBands.size(); ++i) {
    if (latitude <= kBands[i].latitude) {
      const auto& a = kBands[i - 1];
      const auto& b = kBands[i];
      return Mix(a.colour, b.colour, SmoothStep(a.latitude, b.latitude, latitude));
    }
  }
  return kBands.back().colour;
}

// A point on the visible hemisphere: latitude and longitude from the central
// meridian (degrees, east to the left as in a photograph with north up), and
// the cosine of the angle between the line of sight and the surface normal.
struct SurfacePoint {
  double latitude;
  double longitude;
  double mu;
};

struct Feature {
  double latitude, longitude;  // centre, degrees
  double halfLatitude, halfLongitude;
};

// Elliptical distance in the surface's own coordinates, 1 at the edge.
double FeatureDistance(const SurfacePoint& p, const Feature& f) {
  const double dLat = (p.latitude - f.latitude) / f.halfLatitude;
  const double dLon = (p.longitude - f.longitude) / f.halfLongitude;
  return std::sqrt(dLat * dLat + dLon * dLon);
}

struct CloudStyle {
  double turbulence;  // how far belt edges wander, degrees
  double streaks;     // strength of fine east-west streaks
  bool redSpot;
  bool ovals;
  std::uint32_t seed;
};

Rgb CloudColour(const SurfacePoint& p, const CloudStyle& style) {
  const double lon = p.longitude * kRadiansPerDegree;
  const double lat = p.latitude;
  // Zonal winds stretch every feature east-west: the noise runs slowly in
  // longitude and quickly in latitude. Belt edges wander on two scales.
  const double warp = (Fbm(lon * 2.2, lat * 0.22, style.seed) - 0.5) * 2 * style.turbulence +
                      (Fbm(lon * 9.0, lat * 0.9, style.seed + 3, 3) - 0.5) * style.turbulence;
  Rgb colour = BandColour(lat + warp);

  const double coarse = Fbm(lon * 5.0, lat * 0.9, style.seed + 17, 5) - 0.5;
  const double fine = Fbm(lon * 16.0, lat * 2.4, style.seed + 23, 3) - 0.5;
  colour = Scale(colour, 1 + style.streaks * (coarse + 0.7 * fine));

  // Thin blue-grey festoons trailing from the north equatorial belt into the zone.
  const double festoonBand = SmoothStep(2.0, 5.0, lat) * (1 - SmoothStep(6.0, 7.5, lat));
  const double festoon = Fbm(lon * 6.0 + lat * 0.25, lat * 0.15, style.seed + 31, 3);
  colour =
      Mix(colour, Rgb{118, 120, 124},
          0.4 * festoonBand * SmoothStep(0.64, 0.74, festoon) * std::min(1.0, style.streaks * 5));

  if (style.ovals) {
    // White ovals along the south temperate belt.
    for (const Feature& oval : {Feature{-32.5, -30, 1.5, 3.0}, Feature{-33, 32, 1.3, 2.6}}) {
      const double d = FeatureDistance(p, oval);
      colour = Mix(colour, Rgb{238, 230, 212}, 0.8 * (1 - SmoothStep(0.5, 1.0, d)));
    }
  }
  if (style.redSpot) {
    // The Great Red Spot in its pale hollow, between the south equatorial belt
    // and the south tropical zone.
    const Feature spot{-21.5, 8, 5.0, 8.0};
    const double d = FeatureDistance(p, spot);
    const double swirl = Fbm(d * 4.0 + lon * 3, lat * 0.4, style.seed + 5) - 0.5;
    colour = Mix(colour, Rgb{236, 222, 196}, 0.75 * (1 - SmoothStep(1.05, 1.7, d)));
    const Rgb red = Mix(Rgb{192, 100, 66}, Rgb{210, 140, 104}, SmoothStep(0.05, 0.95, d) + swirl);
    colour = Mix(colour, red, 1 - SmoothStep(0.8, 1.02, d));
  }
  return colour;
}

// Limb darkening after Minnaert, with the haze of the limb a little greyer.
Rgb LimbDarkened(Rgb colour, double mu) {
  const double f = std::pow(std::max(mu, 0.0), 0.7);
  const Rgb grey{116, 100, 84};
  return Mix(Scale(grey, f), Scale(colour, f), SmoothStep(0.0, 0.5, mu));
}

// An oblate globe seen in orthographic projection, its axis tilted in the picture.
struct Globe {
  double cx, cy;  // centre, pixels
  double radius;  // equatorial radius, pixels
  double flattening;
  double tilt;  // axis turned clockwise from up, radians

  bool Project(double x, double y, SurfacePoint& p) const {
    const double dx = (x - cx) / radius;
    const double dy = (cy - y) / radius;
    const double c = std::cos(tilt), s = std::sin(tilt);
    const double u = dx * c - dy * s;
    const double v = (dx * s + dy * c) / (1 - flattening);
    const double rr = u * u + v * v;
    if (rr >= 1) return false;
    const double z = std::sqrt(1 - rr);
    p.latitude = std::asin(v) / kRadiansPerDegree;
    p.longitude = std::atan2(u, z) / kRadiansPerDegree;
    p.mu = z;
    return true;
  }

  // Where a point of the visible hemisphere appears, in pixels.
  void PixelOf(double latitude, double longitude, double& x, double& y) const {
    const double v = std::sin(latitude * kRadiansPerDegree) * (1 - flattening);
    const double u =
        std::cos(latitude * kRadiansPerDegree) * std::sin(longitude * kRadiansPerDegree);
    const double c = std::cos(tilt), s = std::sin(tilt);
    x = cx + (u * c + v * s) * radius;
    y = cy - (-u * s + v * c) * radius;
  }
};

struct Moon {
  double cx, cy, radius;  // pixels
  Rgb bright, dark;       // icy plains and old dark terrain
  std::uint32_t seed;
};

Rgb MoonColour(const Moon& moon, double x, double y) {
  const double u = (x - moon.cx) / moon.radius;
  const double v = (y - moon.cy) / moon.radius;
  const double mu = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  const double terrain = SmoothStep(0.3, 0.75, Fbm(u * 1.8 + 3, v * 1.8 + 7, moon.seed, 3));
  const Rgb surface = Mix(moon.bright, moon.dark, 0.6 * terrain);
  return Scale(surface, 0.35 + 0.65 * std::pow(mu, 0.5));
}

struct Shadow {
  double latitude, longitude;  // centre on the cloud tops, degrees
  double radius;               // degrees of arc on the globe
};

struct Scene {
  Globe globe;
  CloudStyle clouds;
  const Moon* moons = nullptr;
  int moonCount = 0;
  const Shadow* shadow = nullptr;
};

// Colour and coverage of one sample point; coverage 0 is empty sky.
bool SampleScene(const Scene& scene, double x, double y, Rgb& colour) {
  for (int i = 0; i < scene.moonCount; ++i) {
    const Moon& moon = scene.moons[i];
    const double dx = x - moon.cx, dy = y - moon.cy;
    if (dx * dx + dy * dy < moon.radius * moon.radius) {
      colour = MoonColour(moon, x, y);
      return true;
    }
  }
  SurfacePoint p;
  if (!scene.globe.Project(x, y, p)) return false;
  colour = LimbDarkened(CloudColour(p, scene.clouds), p.mu);
  if (scene.shadow) {
    // The umbra is small next to the penumbra at Jupiter: a hard-edged black
    // disc with a thin soft rim.
    const Shadow& s = *scene.shadow;
    const double dLat = p.latitude - s.latitude;
    const double dLon = (p.longitude - s.longitude) * std::cos(p.latitude * kRadiansPerDegree);
    const double d = std::sqrt(dLat * dLat + dLon * dLon) / s.radius;
    colour = Scale(colour, 0.04 + 0.96 * SmoothStep(0.85, 1.12, d));
  }
  return true;
}

// Renders the scene with n × n samples per pixel into premultiplied ARGB;
// `scale` device pixels make one pixel of the scene.
QImage RenderScene(const Scene& scene, int width, int height, int n, double scale = 1) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      Rgb sum;
      int hits = 0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          Rgb c;
          if (SampleScene(scene, (x + (i + 0.5) / n) / scale, (y + (j + 0.5) / n) / scale, c)) {
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++hits;
          }
        }
      }
      const double samples = n * n;
      const auto channel = [&](double v) {
        return std::clamp(static_cast<int>(std::lround(v / samples)), 0, 255);
      };
      line[x] = qRgba(channel(sum.r), channel(sum.g), channel(sum.b), channel(255.0 * hits));
    }
  }
  return image;
}

}  // namespace

QImage DrawStartupPicture(double ratio) {
  // The globe fills the right of the frame and its limb curves down the left.
  // Ganymede crosses the disc near the limb, its shadow following to the west.
  Scene scene;
  scene.globe = {128, 50, 114, 0.0649, 14 * kRadiansPerDegree};
  scene.clouds = {1.8, 0.22, true, true, 7};
  Moon ganymede{0, 0, 4.6, {226, 222, 212}, {132, 122, 108}, 91};
  scene.globe.PixelOf(-11.0, -60.0, ganymede.cx, ganymede.cy);
  const Shadow shadow{-5.5, -41.0, 2.4};
  scene.moons = &ganymede;
  scene.moonCount = 1;
  scene.shadow = &shadow;

  // Sharp on a high-density screen: drawn at its pixel ratio, with as many
  // samples per logical pixel at any ratio.
  ratio = std::clamp(ratio, 1.0, 4.0);
  QImage picture(qRound(kStartupPictureWidth * ratio), qRound(kStartupPictureHeight * ratio),
                 QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  const int samples = static_cast<int>(std::ceil(4 / ratio));
  painter.drawImage(0, 0, RenderScene(scene, picture.width(), picture.height(), samples, ratio));
  painter.end();
  picture.setDevicePixelRatio(ratio);
  return picture;
}

namespace {

// The icon's scene at a size in pixels.
struct IconScene {
  Globe globe;
  CloudStyle clouds;
  std::array<Moon, 4> moons;
};

IconScene MakeIconScene(int size) {
  size = std::max(size, 1);
  const double s = size;
  const double c = 0.5 * s;
  // Two moons east and two west in the equatorial plane, laid out from the
  // edge inward so that they stay apart even as single pixels; small icons
  // put each moon on a pixel centre.
  const double moonRadius = std::max(0.04 * s, 0.56);
  const double gap = std::max(0.02 * s, 1.0);
  const auto snap = [&](double x) { return size < 48 ? std::round(x - 0.5) + 0.5 : x; };
  const double outer = snap(std::max(moonRadius + 0.01 * s, 0.5));
  const double inner = snap(outer + 2 * moonRadius + gap);
  const double jupiterRadius = c - inner - moonRadius - gap;
  const double row = snap(c);
  IconScene icon;
  icon.moons = {{
      {outer, row, moonRadius, {178, 168, 152}, {112, 102, 90}, 19},             // Callisto
      {inner, row, moonRadius * 0.9, {232, 226, 212}, {176, 150, 118}, 13},      // Europa
      {s - inner, row, moonRadius, {236, 222, 150}, {206, 160, 88}, 11},         // Io
      {s - outer, row, moonRadius * 1.1, {222, 216, 206}, {140, 130, 116}, 17},  // Ganymede
  }};
  icon.globe = {c, c, jupiterRadius, 0.0649, 0.0};
  // Small icons keep only the broad belts.
  icon.clouds = {size < 48 ? 0.6 : 1.4, size < 48 ? 0.05 : 0.14, size >= 32, size >= 96, 7};
  return icon;
}

std::string Hex(Rgb c) {
  const auto channel = [](double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
  };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// A gradient stop of colour and opacity at an offset from 0 to 1.
std::string Stop(double offset, Rgb colour, double opacity = 1) {
  return "      <stop offset=\"" + Number(offset) + "\" stop-color=\"" + Hex(colour) +
         (opacity < 1 ? "\" stop-opacity=\"" + Number(opacity) : std::string()) + "\"/>\n";
}

std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    const std::string& extra = {}) {
  return "  <ellipse cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" rx=\"" + Number(rx) +
         "\" ry=\"" + Number(ry) + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

}  // namespace

QImage DrawApplicationIcon(int size) {
  const IconScene icon = MakeIconScene(size);
  Scene scene;
  scene.globe = icon.globe;
  scene.clouds = icon.clouds;
  scene.moons = icon.moons.data();
  scene.moonCount = static_cast<int>(icon.moons.size());
  size = std::max(size, 1);
  return RenderScene(scene, size, size, size < 64 ? 5 : 3);
}

std::string ApplicationIconSvg() {
  // The scene of the largest PNG, drawn with gradients sampled from the same
  // colour functions; only the cloud texture is left out.
  constexpr int kSize = 256;
  const IconScene icon = MakeIconScene(kSize);
  const Globe& g = icon.globe;
  const double polarRadius = g.radius * (1 - g.flattening);
  constexpr int kSteps = 64;
  std::string defs;

  // Belts and zones down the central meridian: a stop at offset t lies at
  // latitude asin(1 - 2t) on the orthographic disc.
  defs += "    <linearGradient id=\"bands\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
  for (int k = 0; k <= kSteps; ++k) {
    const double t = double(k) / kSteps;
    defs += Stop(t, BandColour(std::asin(1 - 2 * t) / kRadiansPerDegree));
  }
  defs += "    </linearGradient>\n";

  // Limb darkening as a layer over the bands: with mu the cosine at radius
  // r, the layer's colour C and opacity a give colour * (1 - a) + C * a,
  // which equals LimbDarkened(colour, mu) for every colour.
  defs += "    <radialGradient id=\"limb\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">\n";
  for (int k = 0; k <= kSteps; ++k) {
    const double r = std::min(double(k) / kSteps, 0.999);
    const double mu = std::sqrt(1 - r * r);
    const Rgb white = LimbDarkened(Rgb{255, 255, 255}, mu);
    const Rgb black = LimbDarkened(Rgb{}, mu);
    // LimbDarkened is linear in the colour: black gives C * a, and white less
    // black gives 255 * (1 - a).
    const double keep = (white.r - black.r) / 255;
    const double a = 1 - keep;
    const Rgb layer = a > 0 ? Scale(black, 1 / a) : Rgb{};
    defs += Stop(double(k) / kSteps, layer, a);
  }
  defs += "    </radialGradient>\n";

  // Each moon lit by the shading of the raster, on its average terrain.
  const char* const moonIds[4] = {"callisto", "europa", "io", "ganymede"};
  for (int i = 0; i < 4; ++i) {
    const Moon& moon = icon.moons[i];
    defs += std::string("    <radialGradient id=\"") + moonIds[i] +
            "\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">\n";
    const Rgb surface = Mix(moon.bright, moon.dark, 0.6 * SmoothStep(0.3, 0.75, 0.5));
    for (int k = 0; k <= 16; ++k) {
      const double r = k / 16.0;
      const double mu = std::sqrt(std::max(0.0, 1 - r * r));
      defs += Stop(r, Scale(surface, 0.35 + 0.65 * std::pow(mu, 0.5)));
    }
    defs += "    </radialGradient>\n";
  }

  std::string body;
  body += Ellipse(g.cx, g.cy, g.radius, polarRadius, "url(#bands)");
  // The Great Red Spot in its pale hollow and the white ovals, placed and
  // coloured as the raster places them.
  const auto feature = [&](const Feature& f, double scale, Rgb colour, double opacity) {
    double x, y, x1, y1, x2, y2;
    g.PixelOf(f.latitude, f.longitude, x, y);
    g.PixelOf(f.latitude, f.longitude + f.halfLongitude * scale, x1, y1);
    g.PixelOf(f.latitude + f.halfLatitude * scale, f.longitude, x2, y2);
    body += Ellipse(x, y, std::abs(x1 - x), std::abs(y2 - y), Hex(colour),
                    " fill-opacity=\"" + Number(opacity) + "\"");
  };
  if (icon.clouds.ovals) {
    feature({-32.5, -30, 1.5, 3.0}, 0.75, {238, 230, 212}, 0.8);
    feature({-33, 32, 1.3, 2.6}, 0.75, {238, 230, 212}, 0.8);
  }
  if (icon.clouds.redSpot) {
    const Feature spot{-21.5, 8, 5.0, 8.0};
    feature(spot, 1.4, {236, 222, 196}, 0.75);
    feature(spot, 0.95, Mix(Rgb{192, 100, 66}, Rgb{210, 140, 104}, 0.5), 1);
  }
  body += Ellipse(g.cx, g.cy, g.radius, polarRadius, "url(#limb)");
  for (int i = 0; i < 4; ++i) {
    const Moon& moon = icon.moons[i];
    body += Ellipse(moon.cx, moon.cy, moon.radius, moon.radius,
                    std::string("url(#") + moonIds[i] + ")");
  }

  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- Sarvendo's icon: Jupiter's banded, slightly flattened disc with its four\n"
         "     Galilean moons in a row along the equator. Written by make_artwork\n"
         "     from the drawing code of the PNG sizes. -->\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n"
         "  <defs>\n" +
         defs + "  </defs>\n" + body + "</svg>\n";
}

}  // namespace artwork
