#include "artwork/telescope_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ephemeris/constants.h"
#include "ephemeris/moon.h"

namespace artwork {

namespace {

using events::EyepieceScene;
using events::MoonInView;
using events::MoonPlace;
using events::SkyOffset;
using settings::Orientation;

constexpr double kDegree = ephemeris::kDegree;
constexpr double kArcsecondsPerRadian = 180 * 3600 / ephemeris::kPi;
// Jupiter's radii, km: the belts are drawn on this spheroid.
constexpr double kEquatorialRadiusKm = 71492;
constexpr double kPolarRadiusKm = 66854;
// When a scene has no distance: Jupiter's mean one, km.
constexpr double kMeanDistanceKm = 7.0e8;

constexpr double kSystemFill = 0.9;  // Callisto's greatest elongation over half the shorter side
constexpr double kDiscFill = 0.8;    // Jupiter's equatorial radius over it
constexpr double kLeastDevicePixels = 3;  // a moon's or a shadow's smallest width

// The Red Spot's half-length in longitude and half-width in latitude, degrees.
constexpr double kRedSpotHalfLongitude = 7;
constexpr double kRedSpotHalfLatitude = 5;

const QColor kSkyColor(10, 13, 32);
const QColor kMarkColor(225, 225, 225);
const QColor kDimTextColor(130, 130, 140);
const QColor kZoneColor(226, 208, 172);
const QColor kEquatorialZoneColor(238, 226, 196);
const QColor kPolarColor(150, 140, 126);
const QColor kBeltColor(172, 120, 84);
const QColor kRedSpotColor(200, 96, 70);
const QColor kPenumbraColor(0, 0, 0, 120);
const QColor kOutlineColor(40, 26, 18);
const QColor kEclipsedFill(22, 22, 28);
const QColor kEclipsedOutline(120, 120, 130);
const QColor kZenithColor(255, 225, 0);

// The moons' discs, near their true tints, and their numerals.
const std::array<QColor, 4> kMoonColors = {
    QColor(250, 232, 140),  // Io: sulphur yellow
    QColor(236, 238, 246),  // Europa: ice white
    QColor(200, 200, 188),  // Ganymede: grey
    QColor(152, 136, 116),  // Callisto: dark brown-grey
};

// The belts and the zone between them: planetographic latitudes, degrees.
struct DiscBand {
  double South, North;
  QColor Color;
};
const std::array<DiscBand, 3> kDiscBands = {{
    {-19.5, -7.5, kBeltColor},            // the south equatorial belt
    {-7.5, 7.0, kEquatorialZoneColor},    // the equatorial zone
    {7.0, 17.5, kBeltColor.darker(108)},  // the north equatorial belt
}};

QString QText(const std::string& text) { return QString::fromStdString(text); }
QString QText(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

double DevicePixelRatio(const QPainter& painter) {
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QColor Dimmed(QColor color, double flux) {
  const double f = std::clamp(flux, 0.05, 1.0);
  return QColor::fromRgbF(color.redF() * f, color.greenF() * f, color.blueF() * f);
}

// The sky as the picture shows it: offsets (arcseconds east, north) to
// logical pixels, and Jupiter's own frame (arcseconds west along its
// equator, north along its axis) to the sky.
struct PictureView {
  QSizeF Size;
  QPointF Centre;
  double Scale = 1;                     // pixels per arcsecond
  double A = -1, B = 0, C = 0, D = -1;  // x = cx + Scale (A e + B n), y = cy + Scale (C e + D n)
  QTransform SkyToPicture;
  QTransform PlanetToPicture;
  double EquatorialRadius = 0;  // arcseconds
  double PolarRadius = 0;       // arcseconds, as seen
  double FontPixels = 12;

  QPointF Place(const SkyOffset& offset) const {
    return Centre + QPointF(Scale * (A * offset.East + B * offset.North),
                            Scale * (C * offset.East + D * offset.North));
  }
  // The picture's unit vector toward a sky direction (position angle, degrees).
  QPointF Toward(double positionAngle) const {
    const double e = std::sin(positionAngle * kDegree), n = std::cos(positionAngle * kDegree);
    const QPointF d(A * e + B * n, C * e + D * n);
    return d / std::hypot(d.x(), d.y());
  }
  double Pixels(double arcseconds) const { return arcseconds * Scale; }
};

double ArcsecondsAt(double km, double distanceKm) {
  return std::atan(km / (distanceKm > 0 ? distanceKm : kMeanDistanceKm)) * kArcsecondsPerRadian;
}

PictureView ViewOf(const QSizeF& size, const EyepieceScene& scene, const TelescopeFrame& frame) {
  PictureView view;
  view.Size = size;
  view.Centre = QPointF(size.width() / 2, size.height() / 2);
  const double half = std::max(1.0, std::min(size.width(), size.height()) / 2);
  view.EquatorialRadius = scene.Jupiter.EquatorialDiameter / 2;
  view.PolarRadius = scene.Jupiter.PolarDiameter / 2;
  if (frame.Zoom == TelescopeZoom::Disc && view.EquatorialRadius > 0) {
    view.Scale = half * kDiscFill / view.EquatorialRadius;
  } else {
    view.Scale =
        half * kSystemFill / ArcsecondsAt(kCallistoGreatestElongationKm, scene.Jupiter.DistanceKm);
  }
  view.FontPixels = std::clamp(half / 28, 8.0, 28.0);

  // Erect, up positive: u = -east, v = north; turned so that the zenith is
  // up; then the instrument's turn; then down positive.
  const double q = frame.View.AsMountShows ? frame.ParallacticAngle * kDegree : 0;
  const double cq = std::cos(q), sq = std::sin(q);
  // u = ue e + un n, v = ve e + vn n
  double ue = -cq, un = sq, ve = sq, vn = cq;
  switch (frame.View.Turn) {
    case Orientation::Erect:
      break;
    case Orientation::Inverted:
      ue = -ue, un = -un, ve = -ve, vn = -vn;
      break;
    case Orientation::Mirrored:
      ue = -ue, un = -un;
      break;
    case Orientation::MirroredInverted:
      ve = -ve, vn = -vn;
      break;
  }
  view.A = ue, view.B = un, view.C = -ve, view.D = -vn;
  const double s = view.Scale;
  view.SkyToPicture =
      QTransform(s * view.A, s * view.C, s * view.B, s * view.D, view.Centre.x(), view.Centre.y());
  // West along the equator and north along the axis, at the pole's position angle P.
  const double p = scene.Jupiter.PolePositionAngle * kDegree;
  const QTransform planetToSky(-std::cos(p), std::sin(p), std::sin(p), std::cos(p), 0, 0);
  view.PlanetToPicture = planetToSky * view.SkyToPicture;
  return view;
}

QFont FontOf(const PictureView& view, double times = 1) {
  QFont font;
  font.setPixelSize(std::max(6, static_cast<int>(std::lround(view.FontPixels * times))));
  return font;
}

// A text centred on a point, with a dark edge so that it reads over the disc.
void DrawMarkText(QPainter& painter, const QPointF& centre, const QString& text,
                  const QColor& color) {
  const QFontMetricsF metrics(painter.font());
  const QRectF box(centre.x() - metrics.horizontalAdvance(text) / 2 - 2,
                   centre.y() - metrics.height() / 2, metrics.horizontalAdvance(text) + 4,
                   metrics.height());
  painter.setPen(QColor(0, 0, 0, 200));
  painter.drawText(box.translated(1, 1), Qt::AlignCenter, text);
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, text);
}

// A point of the cloud tops, Jupiter's frame (arcseconds west, north), at a
// planetographic latitude and a longitude west of the central meridian.
struct CloudTops {
  double A = 0, B = 0;  // the spheroid's radii, arcseconds
  double SinE = 0, CosE = 1;

  QPointF At(double latitude, double westOfMeridian) const {
    const double beta =
        std::atan2(B * std::sin(latitude * kDegree), A * std::cos(latitude * kDegree));
    const double x = A * std::cos(beta) * std::cos(westOfMeridian * kDegree);
    const double y = A * std::cos(beta) * std::sin(westOfMeridian * kDegree);
    const double z = B * std::sin(beta);
    return QPointF(y, -x * SinE + z * CosE);
  }
};

CloudTops SurfaceOf(const PictureView& view, const EyepieceScene& scene) {
  CloudTops surface;
  surface.A = view.EquatorialRadius;
  surface.B = view.EquatorialRadius * kPolarRadiusKm / kEquatorialRadiusKm;
  surface.SinE = std::sin(scene.Jupiter.EarthLatitude * kDegree);
  surface.CosE = std::cos(scene.Jupiter.EarthLatitude * kDegree);
  return surface;
}

// The disc's outline in Jupiter's frame.
QPainterPath DiscPath(const PictureView& view) {
  QPainterPath path;
  path.addEllipse(QPointF(0, 0), view.EquatorialRadius, view.PolarRadius);
  return path;
}

// One latitude across the hemisphere that faces the Earth, limb to limb.
void AddParallel(QPolygonF& polygon, const CloudTops& surface, double latitude, bool eastward) {
  constexpr int kSteps = 36;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = -90 + 180.0 * i / kSteps;
    polygon << surface.At(latitude, eastward ? -t : t);
  }
}

void DrawBackground(QPainter& painter, const PictureView& view) {
  painter.fillRect(QRectF(QPointF(0, 0), view.Size), kSkyColor);
}

// The oblate disc: the polar regions greyer, the zone and the belts as
// bands, darkened toward the limb.
void DrawDisc(QPainter& painter, const PictureView& view, const EyepieceScene& scene) {
  if (!(view.EquatorialRadius > 0 && view.PolarRadius > 0)) return;
  painter.save();
  painter.setTransform(view.PlanetToPicture);
  painter.setPen(Qt::NoPen);
  const QPainterPath disc = DiscPath(view);
  QLinearGradient poles(0, -view.PolarRadius, 0, view.PolarRadius);
  poles.setColorAt(0, kPolarColor);
  poles.setColorAt(0.25, kZoneColor);
  poles.setColorAt(0.75, kZoneColor);
  poles.setColorAt(1, kPolarColor);
  painter.fillPath(disc, poles);

  const CloudTops surface = SurfaceOf(view, scene);
  for (const DiscBand& band : kDiscBands) {
    QPolygonF polygon;
    AddParallel(polygon, surface, band.South, false);
    AddParallel(polygon, surface, band.North, true);
    QPainterPath path;
    path.addPolygon(polygon);
    painter.fillPath(path.intersected(disc), band.Color);
  }

  // Limb darkening in the disc's own unit circle: mu^0.6 of the light.
  painter.setTransform(QTransform::fromScale(view.EquatorialRadius, view.PolarRadius) *
                       view.PlanetToPicture);
  QRadialGradient limb(0, 0, 1);
  for (double r : {0.0, 0.3, 0.5, 0.65, 0.75, 0.85, 0.9, 0.94, 0.97, 0.99, 1.0}) {
    const double mu = std::sqrt(std::max(0.0, 1 - r * r));
    limb.setColorAt(r,
                    QColor(0, 0, 0, static_cast<int>(std::lround(190 * (1 - std::pow(mu, 0.6))))));
  }
  painter.setBrush(limb);
  painter.drawEllipse(QPointF(0, 0), 1, 1);
  painter.restore();
}

// The night side's edge on the limb away from the Sun: between the limb and
// the terminator, a half ellipse cos(phase) wide.
void DrawPhase(QPainter& painter, const PictureView& view, const EyepieceScene& scene) {
  const double phase = scene.Jupiter.PhaseAngle * kDegree;
  if (!(view.EquatorialRadius > 0 && view.PolarRadius > 0) || !(phase > 0)) return;
  // The Sun's direction in the disc's unit circle.
  const double p = scene.Jupiter.PolePositionAngle * kDegree;
  const double s = scene.Jupiter.SunPositionAngle * kDegree;
  const double east = std::sin(s), north = std::cos(s);
  const double west = -std::cos(p) * east + std::sin(p) * north;
  const double up = std::sin(p) * east + std::cos(p) * north;
  const double toSun = std::atan2(up / view.PolarRadius, west / view.EquatorialRadius) / kDegree;
  QPolygonF shade;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = (90 + 180.0 * i / kSteps) * kDegree;
    shade << QPointF(std::cos(t), std::sin(t));
  }
  for (int i = kSteps; i >= 0; --i) {
    const double t = (90 + 180.0 * i / kSteps) * kDegree;
    shade << QPointF(std::cos(phase) * std::cos(t), std::sin(t));
  }
  painter.save();
  painter.setTransform(QTransform().rotate(toSun) *
                       QTransform::fromScale(view.EquatorialRadius, view.PolarRadius) *
                       view.PlanetToPicture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 190));
  painter.drawPolygon(shade);
  painter.restore();
}

// The spot's oval on the spheroid, so that it narrows toward the limb; its
// centre where the scene puts it.
void DrawRedSpot(QPainter& painter, const PictureView& view, const EyepieceScene& scene) {
  if (!scene.RedSpot || !scene.RedSpot->FacesEarth || !(view.EquatorialRadius > 0)) return;
  const CloudTops surface = SurfaceOf(view, scene);
  const double past = scene.RedSpot->PastCentralMeridian;
  QPolygonF oval;
  constexpr int kSteps = 40;
  for (int i = 0; i < kSteps; ++i) {
    const double t = 2 * ephemeris::kPi * i / kSteps;
    const double longitude = std::clamp(past + kRedSpotHalfLongitude * std::cos(t), -90.0, 90.0);
    oval << surface.At(events::kRedSpotLatitude + kRedSpotHalfLatitude * std::sin(t), longitude);
  }
  const QPointF drawn = view.PlanetToPicture.map(surface.At(events::kRedSpotLatitude, past));
  const QPointF shift = view.Place(scene.RedSpot->Centre) - drawn;
  QPainterPath path;
  path.addPolygon(view.PlanetToPicture.map(oval));
  path.closeSubpath();
  const QPainterPath disc = view.PlanetToPicture.map(DiscPath(view));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.fillPath(path.translated(shift).intersected(disc), kRedSpotColor);
  painter.restore();
}

// A disc's drawn diameter in logical pixels: never below three device pixels.
double DrawnDiameter(const QPainter& painter, const PictureView& view, double arcseconds) {
  return std::max(view.Pixels(arcseconds), kLeastDevicePixels / DevicePixelRatio(painter));
}

void DrawShadows(QPainter& painter, const PictureView& view, const EyepieceScene& scene) {
  if (!(view.EquatorialRadius > 0)) return;
  const QPainterPath disc = view.PlanetToPicture.map(DiscPath(view));
  painter.save();
  painter.setPen(Qt::NoPen);
  for (const events::ShadowInView& shadow : scene.Shadows) {
    if (!shadow.OnDisc) continue;
    const QPointF centre = view.Place(shadow.Centre);
    const double umbra = DrawnDiameter(painter, view, shadow.Umbra);
    const double penumbra =
        shadow.Umbra > 0 ? std::max(umbra, umbra * shadow.Penumbra / shadow.Umbra) : umbra;
    QPainterPath outer, inner;
    outer.addEllipse(centre, penumbra / 2, penumbra / 2);
    inner.addEllipse(centre, umbra / 2, umbra / 2);
    painter.fillPath(outer.subtracted(inner).intersected(disc), kPenumbraColor);
    painter.fillPath(inner.intersected(disc), Qt::black);
  }
  painter.restore();
}

void DrawMoon(QPainter& painter, const PictureView& view, const EyepieceScene& scene,
              const MoonInView& moon, bool labelSouth) {
  const QPointF centre = view.Place(moon.Centre);
  const double radius = DrawnDiameter(painter, view, moon.Diameter) / 2;
  const QColor tint = kMoonColors[ephemeris::MoonIndex(moon.Moon)];
  const QString numeral = QText(ephemeris::Facts(moon.Moon).Numeral);
  // The numerals stand on the side of Jupiter's north, across the line the moons keep to,
  // or south of a moon close to one labelled north.
  const QPointF across = view.Toward(scene.Jupiter.PolePositionAngle + (labelSouth ? 180.0 : 0.0));
  const QPointF label = centre + across * (radius + view.FontPixels * 0.9);
  painter.setFont(FontOf(view));
  switch (moon.Place) {
    case MoonPlace::Clear:
    case MoonPlace::Transit: {
      painter.setBrush(Dimmed(tint, moon.Flux));
      if (moon.Place == MoonPlace::Transit) {
        painter.setPen(QPen(kOutlineColor, std::max(0.6, radius * 0.12)));
      } else {
        painter.setPen(Qt::NoPen);
      }
      painter.drawEllipse(centre, radius, radius);
      DrawMarkText(painter, label, numeral, tint);
      break;
    }
    case MoonPlace::Eclipsed: {
      painter.setBrush(kEclipsedFill);
      painter.setPen(QPen(kEclipsedOutline, std::max(0.8, radius * 0.12), Qt::DotLine));
      painter.drawEllipse(centre, radius, radius);
      DrawMarkText(painter, label, numeral + QStringLiteral(" ecl."), kDimTextColor);
      break;
    }
    case MoonPlace::Occulted: {
      // Its numeral outside the limb where it went behind.
      const QTransform toPlanet = view.PlanetToPicture.inverted();
      QPointF inPlanet = toPlanet.map(centre);
      if (std::hypot(inPlanet.x(), inPlanet.y()) < 1e-9) inPlanet = QPointF(-1, 0);
      const double scale =
          1 / std::hypot(inPlanet.x() / view.EquatorialRadius, inPlanet.y() / view.PolarRadius);
      const QPointF limb = view.PlanetToPicture.map(inPlanet * scale);
      QPointF out = limb - view.Centre;
      out /= std::max(1e-9, std::hypot(out.x(), out.y()));
      DrawMarkText(painter, limb + out * view.FontPixels * 1.1, numeral, kDimTextColor);
      break;
    }
  }
}

// The moons by their depth, those behind Jupiter before its disc is drawn.
void DrawMoons(QPainter& painter, const PictureView& view, const EyepieceScene& scene,
               bool inFront) {
  std::array<const MoonInView*, 4> order;
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = &scene.Moons[i];
  std::sort(order.begin(), order.end(),
            [](const MoonInView* a, const MoonInView* b) { return a->Depth < b->Depth; });
  // Of two moons closer than their numerals are wide, the outer one is
  // labelled on the other side.
  std::array<bool, 4> labelSouth{};
  for (std::size_t i = 0; i < scene.Moons.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const QPointF apart = view.Place(scene.Moons[i].Centre) - view.Place(scene.Moons[j].Centre);
      if (!labelSouth[j] && std::hypot(apart.x(), apart.y()) < view.FontPixels * 2.5)
        labelSouth[i] = true;
    }
  }
  painter.save();
  for (const MoonInView* moon : order) {
    const bool front = moon->Place == MoonPlace::Transit ||
                       (moon->Place == MoonPlace::Clear && moon->Depth >= 0) ||
                       moon->Place == MoonPlace::Occulted;
    if (front == inFront)
      DrawMoon(painter, view, scene, *moon, labelSouth[ephemeris::MoonIndex(moon->Moon)]);
  }
  painter.restore();
}

// A round length for the scale bar, near a fifth of the width.
double ScaleLength(const PictureView& view) {
  const double wanted = view.Size.width() * 0.2 / view.Scale;
  double best = 1;
  for (double decade = 0.01; decade <= 1e5; decade *= 10)
    for (double step : {1.0, 2.0, 5.0})
      if (step * decade <= wanted) best = step * decade;
  return best;
}

QString ArcsecondText(double arcseconds) {
  return QString::number(arcseconds, 'g', 6) + QStringLiteral("\u2033");
}

TelescopeMarks MarksOf(const PictureView& view, const EyepieceScene&, const TelescopeFrame& frame) {
  TelescopeMarks marks;
  marks.PixelsPerArcsecond = view.Scale;
  const double margin = view.FontPixels;
  const double arm = view.FontPixels * 3;
  const double reach = arm + view.FontPixels * 0.9;
  marks.CompassOrigin = QPointF(margin + reach, view.Size.height() - margin - reach);
  marks.North = marks.CompassOrigin + view.Toward(0) * reach;
  marks.East = marks.CompassOrigin + view.Toward(90) * reach;
  if (frame.View.AsMountShows)
    marks.Zenith = marks.CompassOrigin + view.Toward(frame.ParallacticAngle) * reach;
  marks.ScaleArcseconds = ScaleLength(view);
  const double length = view.Pixels(marks.ScaleArcseconds);
  marks.ScaleBar = QRectF(view.Size.width() - margin - length,
                          view.Size.height() - margin - view.FontPixels * 0.3, length,
                          std::max(1.0, view.FontPixels * 0.2));
  return marks;
}

void DrawArrow(QPainter& painter, const QPointF& from, const QPointF& to, const QColor& color,
               double width) {
  painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
  QPointF along = to - from;
  along /= std::max(1e-9, std::hypot(along.x(), along.y()));
  const QPointF side(-along.y(), along.x());
  const double head = width * 4;
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(QPolygonF({to + along * head * 0.4, to - along * head + side * head * 0.5,
                                 to - along * head - side * head * 0.5}));
}

void DrawCompass(QPainter& painter, const PictureView& view, const TelescopeMarks& marks) {
  painter.save();
  painter.setFont(FontOf(view));
  const double width = std::max(1.0, view.FontPixels / 10);
  const double arm = view.FontPixels * 3;
  const QPointF o = marks.CompassOrigin;
  auto tip = [&](const QPointF& letter) {
    QPointF d = letter - o;
    return o + d / std::hypot(d.x(), d.y()) * arm;
  };
  DrawArrow(painter, o, tip(marks.North), kMarkColor, width);
  DrawArrow(painter, o, tip(marks.East), kMarkColor, width);
  DrawMarkText(painter, marks.North, "N", kMarkColor);
  DrawMarkText(painter, marks.East, "E", kMarkColor);
  if (marks.Zenith) {
    DrawArrow(painter, o, tip(*marks.Zenith), kZenithColor, width);
    DrawMarkText(painter, *marks.Zenith, "Z", kZenithColor);
  }
  painter.restore();
}

void DrawScaleBar(QPainter& painter, const PictureView& view, const TelescopeMarks& marks) {
  painter.save();
  painter.setFont(FontOf(view));
  painter.fillRect(marks.ScaleBar, kMarkColor);
  const QFontMetricsF metrics(painter.font());
  painter.setPen(kMarkColor);
  const QRectF text(marks.ScaleBar.right() - view.Size.width() / 2,
                    marks.ScaleBar.top() - metrics.height() - 2, view.Size.width() / 2,
                    metrics.height());
  painter.drawText(text, Qt::AlignRight | Qt::AlignBottom, ArcsecondText(marks.ScaleArcseconds));
  painter.restore();
}

// The times top left, the view's name top right.
void DrawCaptions(QPainter& painter, const PictureView& view, const TelescopeFrame& frame) {
  painter.save();
  painter.setFont(FontOf(view));
  painter.setPen(kMarkColor);
  const double margin = view.FontPixels;
  const QRectF area(margin, margin * 0.6, view.Size.width() - 2 * margin, view.Size.height());
  painter.drawText(area, Qt::AlignLeft | Qt::AlignTop,
                   QText(frame.LocalTime) + "\n" + QText(frame.UniversalTime));
  QString name = QText(settings::NameOf(frame.View.Turn).Caption);
  if (frame.View.AsMountShows) name += QStringLiteral("\nAs an alt-azimuth mount shows it");
  painter.drawText(area, Qt::AlignRight | Qt::AlignTop, name);
  painter.restore();
}

}  // namespace

void DrawTelescopePicture(QPainter& painter, const QSizeF& size, const EyepieceScene& scene,
                          const TelescopeFrame& frame) {
  const PictureView view = ViewOf(size, scene, frame);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  DrawBackground(painter, view);
  DrawMoons(painter, view, scene, false);
  DrawDisc(painter, view, scene);
  DrawRedSpot(painter, view, scene);
  DrawPhase(painter, view, scene);
  DrawShadows(painter, view, scene);
  DrawMoons(painter, view, scene, true);
  const TelescopeMarks marks = MarksOf(view, scene, frame);
  DrawCompass(painter, view, marks);
  DrawScaleBar(painter, view, marks);
  DrawCaptions(painter, view, frame);
  painter.restore();
}

QPointF PlaceInPicture(const QSizeF& size, const EyepieceScene& scene, const TelescopeFrame& frame,
                       const SkyOffset& offset) {
  return ViewOf(size, scene, frame).Place(offset);
}

TelescopeMarks LayOutTelescopeMarks(const QSizeF& size, const EyepieceScene& scene,
                                    const TelescopeFrame& frame) {
  return MarksOf(ViewOf(size, scene, frame), scene, frame);
}

QColor TelescopeMoonColor(ephemeris::Moon moon) { return kMoonColors[ephemeris::MoonIndex(moon)]; }

QImage DrawTelescopeImage(const EyepieceScene& scene, const TelescopeFrame& frame,
                          QSize logicalSize, qreal ratio) {
  QImage image(logicalSize * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kSkyColor);
  QPainter painter(&image);
  DrawTelescopePicture(painter, QSizeF(logicalSize), scene, frame);
  return image;
}

QString SaveTelescopePicture(const QString& path, QSize size, const EyepieceScene& scene,
                             const TelescopeFrame& frame) {
  const bool svg = path.endsWith(".svg", Qt::CaseInsensitive);
  if (!svg && !path.endsWith(".png", Qt::CaseInsensitive))
    return QStringLiteral("the file's name must end in .png or .svg");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Telescope view"));
    QPainter painter(&generator);
    DrawTelescopePicture(painter, QSizeF(size), scene, frame);
    painter.end();
  } else if (!DrawTelescopeImage(scene, frame, size, 1).save(&file, "PNG")) {
    file.cancelWriting();
    return file.errorString().isEmpty() ? QStringLiteral("the PNG could not be written")
                                        : file.errorString();
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace artwork
