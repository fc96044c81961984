#pragma once
#include <string>

namespace platform {

// A linked vertex and fragment shader pair; std::runtime_error with the compiler's log when a
// stage does not compile or the pair does not link.
class GlProgram {
public:
  GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  int uniform(const char* name) const;

private:
  unsigned id_ = 0;
};

}  // namespace platform
