// Files for tests: a folder of the test's own under the test temporary
// folder, removed with everything in it when the test is done, and a whole
// file read back.
#pragma once

#include <string>

namespace gourd::testkit {

// The file's bytes, or nothing if it cannot be read.
std::string readFile(const std::string& path);

class ScratchFolder {
 public:
  // The folder is named after `name` and this process, so runs in parallel
  // keep apart.
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes `text` as the file `name` and gives its path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace gourd::testkit
