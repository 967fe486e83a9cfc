// An example transform of examples/ run by the host stand-in as a user runs it: the program and
// its batch file in a tool folder, a copy of the example's sample drawing beside it, handed over
// on every run (--hand-over), so that the answer replaces the drawing.
#ifndef M726_TESTS_SUPPORT_EXAMPLESESSION_H_
#define M726_TESTS_SUPPORT_EXAMPLESESSION_H_

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace testing_support {

class ExampleSession {
 public:
  // `name` is the example's folder under examples/ and its batch file's name; `program` the
  // built transform, `host` the stand-in, `sourceDir` the repository.
  ExampleSession(const std::string& sourceDir, const std::string& name, const std::string& program,
                 const std::string& host)
      : example_(sourceDir + "/examples/" + name), batch_(name + ".bat"), host_(host) {
    std::filesystem::create_directory(dir_.file("tool"));
    std::filesystem::copy_file(program, dir_.file("tool/" + name));
    std::filesystem::copy_file(example_ + "/" + batch_, dir_.file("tool/" + batch_));
    std::filesystem::copy_file(example_ + "/JWC_TEMP.TXT", dir_.file("drawing.txt"));
  }

  RunResult Run(const std::vector<std::string>& values) const {
    std::vector<std::string> argv = {host_,  "--tool-dir",  dir_.file("tool"), "--drawing",
                                     drawing(), "--hand-over", batch_};
    argv.insert(argv.end(), values.begin(), values.end());
    return RunProgram(argv);
  }

  // A file of the example's own folder (its sample JWC_TEMP.TXT, expected.txt).
  std::string exampleFile(const std::string& name) const { return example_ + "/" + name; }
  // The stand-in's drawing file, which each run rewrites.
  std::string drawing() const { return dir_.file("drawing.txt"); }
  String u16drawing() const { return dir_.u16file("drawing.txt"); }

 private:
  TempDir dir_;
  std::string example_;
  std::string batch_;
  std::string host_;
};

}  // namespace testing_support

#endif  // M726_TESTS_SUPPORT_EXAMPLESESSION_H_
