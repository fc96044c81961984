/*
 * Compiles a vertex and a fragment shader and links them into a program that the object owns. The
 * destructor does not run when the constructor throws, so each failure path deletes the GL objects
 * made so far. An OpenGL context must be current for every call, destruction included.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace platform {

namespace {

std::string logOf(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so the buffer is never empty; GL's length counts the terminating null.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint compile(GLenum stage, const std::string& source, const char* name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = logOf(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the ") + name + " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, "vertex");
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment");
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // A shader attached to a program is only marked here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log belongs to the program, so it has to be read before the program is deleted.
    std::string log = logOf(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error("the shaders do not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::use() const { glUseProgram(id_); }

// Gives -1 for a name that is not an active uniform, which includes one the linker dropped as
// unused; glUniform calls ignore that location.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace platform
