// An export's file, written whole or not at all: into a temporary file
// beside it, renamed into place only once everything was written, so that
// a failed export leaves what was there as it was; and the checks that
// come before any work: no two outputs into one file, none onto the input,
// and only a regular file (or a new name) to put an export in. A signal
// that ends the program (Ctrl+C) removes the temporary files first.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gourd::replay {

class OutputFile {
 public:
  // The temporary file beside `path`; nothing, and one sentence in
  // `error`, if it cannot be made.
  static std::unique_ptr<OutputFile> open(const std::string& path, std::string& error);
  // The temporary file goes, unless it was put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return out_; }
  // Everything is written: false, with one sentence in `error`, if it was
  // not (a full disk).
  bool close(std::string& error);
  // Puts the file in place of `path`.
  bool keep(std::string& error);

  OutputFile(std::string path, std::string temporary);

 private:
  std::string path_;
  std::string temporary_;
  std::ofstream out_;
  bool kept_ = false;
};

struct NamedFile {
  std::string option;  // as given: "--wav", "--recording"...
  std::string path;
};

// What is wrong with putting exports in `outputs` (reading `input`, if it
// is a file), in one sentence; nothing if all is well.
std::optional<std::string> wrongOutputs(const std::vector<NamedFile>& outputs, const std::optional<NamedFile>& input);

// What is wrong with writing screens into the folder `path`, which must be
// there and empty, so that no picture is written over; nothing if all is well.
std::optional<std::string> wrongPictureFolder(const std::string& path);

// "cannot write FILE: why." for what failed at errno `error`.
std::string cannotWrite(const std::string& path, int error);

}  // namespace gourd::replay
