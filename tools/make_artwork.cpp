// Draws the start-up picture and the application icon at build time, so that
// the program loads finished pixels instead of drawing them on every start,
// and the installed icons are the very pixels its windows show.
//
// Usage: make_artwork WHAT FILE [WHAT FILE]...
//   startup@Nx   the start-up picture at device-pixel ratio N (1 to 4), PNG
//   icon-SIZE    the icon at SIZE × SIZE pixels (1 to 1024), PNG
//   icon.svg     the scalable icon

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <cstdio>

#include "artwork/startup_picture.h"

namespace {

bool Write(const QString& what, const QString& file) {
  if (what == "icon.svg") {
    QFile out(file);
    const std::string svg = artwork::ApplicationIconSvg();
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(svg.data(), static_cast<qint64>(svg.size())) ==
               static_cast<qint64>(svg.size());
  }
  const QRegularExpressionMatch startup = QRegularExpression("^startup@([1-4])x$").match(what);
  if (startup.hasMatch())
    return artwork::DrawStartupPicture(startup.captured(1).toInt()).save(file, "PNG");
  const QRegularExpressionMatch icon = QRegularExpression("^icon-([0-9]{1,4})$").match(what);
  const int size = icon.hasMatch() ? icon.captured(1).toInt() : 0;
  if (size >= 1 && size <= 1024) return artwork::DrawApplicationIcon(size).save(file, "PNG");
  std::fprintf(stderr, "make_artwork: unknown picture %s\n", qPrintable(what));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3 || (argc - 1) % 2 != 0) {
    std::fprintf(stderr, "usage: make_artwork WHAT FILE [WHAT FILE]...\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!Write(QString::fromLocal8Bit(argv[i]), QString::fromLocal8Bit(argv[i + 1]))) {
      std::fprintf(stderr, "make_artwork: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
