#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

#include "engine/core/Math.h"

namespace engine {

// A linked GLSL program built from two shader bodies in assets/shaders; the version and
// precision lines are put in front for desktop GL or GLES.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with `error` naming the file and the compiler's message. `defines` goes after
  // the version line of both shaders ("#define SHADOW 2\n...").
  bool Build(const std::string& shaderDir, const std::string& vertFile, const std::string& fragFile, bool gles, std::string& error,
             const std::string& defines = "");
  // Remembers how to build, and only checks now that both files can be read; Ready()
  // builds on its first call. On a software GL every linked program holds a megabyte or
  // more, so a pass a scene never draws should not own one.
  bool Defer(const std::string& shaderDir, const std::string& vertFile, const std::string& fragFile, bool gles, std::string& error);
  // Built (now, if deferred); false once it failed, the error logged the first time.
  bool Ready();
  void Use() const { glUseProgram(m_id); }
  GLint Location(const char* name);
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, const Vec2& v) { glUniform2fv(Location(name), 1, &v[0]); }
  void Set(const char* name, const Vec3& v) { glUniform3fv(Location(name), 1, &v[0]); }
  void Set(const char* name, const Vec4& v) { glUniform4fv(Location(name), 1, &v[0]); }
  void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]); }
  void Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]); }
  GLuint id() const { return m_id; }

  static std::string Prefix(bool gles);
  // Lets the driver drop its compiler's built-ins until the next compile (Mesa: 6.5 MB of
  // built-in functions, rebuilt in a millisecond or two). Programs are built a few at a
  // time, when a scene first needs them, so between builds that memory serves the rest.
  static void ReleaseCompiler();

 private:
  GLuint m_id = 0;
  struct Deferred {
    std::string dir, vert, frag;
    bool gles = false;
  };
  std::unique_ptr<Deferred> m_deferred;  // until Ready() builds it
  bool m_failed = false;
  std::unordered_map<std::string, GLint> m_locations;
};

}  // namespace engine
