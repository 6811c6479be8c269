// Reads screenshots of the real program for the end-to-end test.
//   colours BEFORE AFTER R,G,B,MIN ...  each colour has at least MIN more
//                                        pixels in AFTER than in BEFORE
//   alike A B MAXWIDTH MAXHEIGHT         the pixels that differ fit in a box
//                                        of that size (and some differ)
//   changed A B MIN                      at least MIN pixels differ
//   share IMAGE X Y W H R,G,B MIN%       at least MIN% of the rectangle's
//                                        pixels have that colour
//   darkest IMAGE X Y W H LOW HIGH       the rectangle's darkest pixel has a
//                                        grey level (0-255) from LOW to HIGH:
//                                        the colour of text, antialiased
#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

int Count(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return count;
}

QImage Load(const char* path) {
  QImage image(path);
  if (image.isNull()) std::fprintf(stderr, "cannot read %s\n", path);
  return image.convertToFormat(QImage::Format_RGB32);
}

int Colours(int argc, char** argv) {
  const QImage before = Load(argv[2]);
  const QImage after = Load(argv[3]);
  if (before.isNull() || after.isNull()) return 2;
  int failures = 0;
  for (int i = 4; i < argc; ++i) {
    const QStringList parts = QString(argv[i]).split(',');
    if (parts.size() != 4) return 2;
    const QRgb colour = qRgb(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    const int added = Count(after, colour) - Count(before, colour);
    const bool ok = added >= parts[3].toInt();
    std::printf("%s colour %s: %d new pixels (need %s)\n", ok ? "ok" : "FAIL", argv[i], added,
                qPrintable(parts[3]));
    failures += ok ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}

// The box around the differing pixels, and how many differ.
QRect Differences(const QImage& a, const QImage& b, int& count) {
  QRect differing;
  count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        differing |= QRect(x, y, 1, 1);
        ++count;
      }
    }
  }
  return differing;
}

int Changed(char** argv) {
  const QImage a = Load(argv[2]);
  const QImage b = Load(argv[3]);
  if (a.isNull() || b.isNull() || a.size() != b.size()) return 2;
  int count = 0;
  Differences(a, b, count);
  const bool ok = count >= atoi(argv[4]);
  std::printf("%s %d pixels changed (need %s)\n", ok ? "ok" : "FAIL", count, argv[4]);
  return ok ? 0 : 1;
}

int Alike(char** argv) {
  const QImage a = Load(argv[2]);
  const QImage b = Load(argv[3]);
  if (a.isNull() || b.isNull() || a.size() != b.size()) return 2;
  int count = 0;
  const QRect differing = Differences(a, b, count);
  const bool ok = !differing.isEmpty() && differing.width() <= atoi(argv[4]) &&
                  differing.height() <= atoi(argv[5]);
  std::printf("%s differing pixels within %d,%d %dx%d\n", ok ? "ok" : "FAIL", differing.x(),
              differing.y(), differing.width(), differing.height());
  return ok ? 0 : 1;
}

int Share(char** argv) {
  const QImage image = Load(argv[2]);
  if (image.isNull()) return 2;
  const QRect area =
      QRect(atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6])) & image.rect();
  const QStringList rgb = QString(argv[7]).split(',');
  if (area.isEmpty() || rgb.size() != 3) return 2;
  const QRgb colour = qRgb(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
  const int count = Count(image.copy(area), colour);
  const double percent = 100.0 * count / (area.width() * area.height());
  const bool ok = percent >= atof(argv[8]);
  std::printf("%s %.1f%% of %dx%d at %d,%d in %s (need %s%%)\n", ok ? "ok" : "FAIL", percent,
              area.width(), area.height(), area.x(), area.y(), argv[7], argv[8]);
  return ok ? 0 : 1;
}

int Darkest(char** argv) {
  const QImage image = Load(argv[2]);
  if (image.isNull()) return 2;
  const QRect area =
      QRect(atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6])) & image.rect();
  if (area.isEmpty()) return 2;
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  const bool ok = darkest >= atoi(argv[7]) && darkest <= atoi(argv[8]);
  std::printf("%s darkest grey level %d in %dx%d at %d,%d (need %s to %s)\n", ok ? "ok" : "FAIL",
              darkest, area.width(), area.height(), area.x(), area.y(), argv[7], argv[8]);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && QString(argv[1]) == "colours") return Colours(argc, argv);
  if (argc == 6 && QString(argv[1]) == "alike") return Alike(argv);
  if (argc == 5 && QString(argv[1]) == "changed") return Changed(argv);
  if (argc == 9 && QString(argv[1]) == "share") return Share(argv);
  if (argc == 9 && QString(argv[1]) == "darkest") return Darkest(argv);
  std::fprintf(stderr,
               "usage: colours BEFORE AFTER R,G,B,MIN... | alike A B MAXW MAXH | changed A B MIN | "
               "share IMAGE X Y W H R,G,B MIN%% | darkest IMAGE X Y W H LOW HIGH\n");
  return 2;
}
