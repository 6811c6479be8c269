// user.dat from outside: any bytes at all are read, then the record is
// written over them.
//
// Input: the whole file. The offset written afterwards is bytes 0-1 of the
// input (signed 16-bit, little-endian; a missing byte is zero).
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "settings/settings_file.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

// One folder for the whole process, emptied before every run. It sits in
// memory when the system offers that, since every write is synced.
class Folder {
 public:
  Folder() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "sarvendo-settings-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

  void Empty() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path(), ec);
  }

 private:
  fs::path path_;
};

const Folder& TheFolder() {
  static const Folder folder;
  return folder;
}

std::vector<std::uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  Check(out != nullptr, "the input can be laid down as user.dat");
  if (size > 0) Check(std::fwrite(data, 1, size, out) == size, "the input is written whole");
  Check(std::fclose(out) == 0, "the input file closes");
}

std::int16_t LittleEndianAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
  std::uint16_t raw = 0;
  if (size > at) raw = data[at];
  if (size > at + 1) raw |= static_cast<std::uint16_t>(data[at + 1] << 8);
  return static_cast<std::int16_t>(raw);
}

bool OnlyUserDat(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "user.dat") return false;
    ++count;
  }
  return count == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Folder& folder = TheFolder();
  folder.Empty();
  const settings::SettingsPlaces places{folder.Path(), {}};
  const fs::path file = folder.Path() / "user.dat";

  if (size == 0) {
    // No file at all: reading creates it empty and reads 0.
    Check(settings::ReadSettings(places) == 0, "an absent file reads as offset 0");
    Check(fs::is_regular_file(file) && fs::file_size(file) == 0,
          "reading an absent file creates it empty");
  }
  WriteFile(file, data, size);

  Check(settings::ReadSettings(places) == LittleEndianAt(data, size, 18),
        "ReadSettings gives bytes 18-19 little-endian, missing bytes as zero");
  Check(ReadFile(file) == std::vector<std::uint8_t>(data, data + size),
        "reading leaves the file as it was");

  const std::int16_t offset = LittleEndianAt(data, size, 0);
  Check(settings::WriteSettings(places, offset), "WriteSettings succeeds in a writable folder");

  std::vector<std::uint8_t> expected(std::max(size, settings::kRecordSize), 0);
  const auto raw = static_cast<std::uint16_t>(offset);
  expected[18] = static_cast<std::uint8_t>(raw & 0xFF);
  expected[19] = static_cast<std::uint8_t>(raw >> 8);
  if (size > settings::kRecordSize) {
    std::copy(data + settings::kRecordSize, data + size, expected.begin() + settings::kRecordSize);
  }
  Check(ReadFile(file) == expected,
        "the file is 18 zero bytes, the offset and the old bytes beyond the record");
  Check(OnlyUserDat(folder.Path()), "writing leaves no other file behind");
  Check(settings::ReadSettings(places) == offset, "the written offset reads back");
  return 0;
}
