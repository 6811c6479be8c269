// Writes the application icon as PNG files at build time, so that the
// installed icons are the very pixels the program draws for its windows.
//
// Usage: make_icons SIZE FILE [SIZE FILE]...

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "ui/startup_picture.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3 || (argc - 1) % 2 != 0) {
    std::fprintf(stderr, "usage: make_icons SIZE FILE [SIZE FILE]...\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    int size = 0;
    try {
      size = std::stoi(argv[i]);
    } catch (const std::exception&) {
    }
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
      return 2;
    }
    if (!ui::DrawApplicationIcon(size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
