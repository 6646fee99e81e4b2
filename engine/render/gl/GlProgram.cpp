/*
 * Reads two shader files, compiles and links them into a program, and caches its uniform
 * locations. Build does this at once; Defer only checks the files and stores the arguments, and
 * Ready builds from them on its first call. Errors come back as text from Build and Defer, whereas
 * Ready logs them. Uniform setters act on the program in use, so Use has to come before Set.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Returns 0 with the compiler's log in `error`, having deleted the shader, or a shader name the
// caller must delete.
GLuint Compile(GLenum type, const std::string& source, const std::string& path, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one byte, so log.data() is a terminated string even when the driver reports a log
    // of length 0.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = path + ": shader does not compile: " + std::string(log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (m_id) glDeleteProgram(m_id);
}

// GLSL wants the version line first. The closing #line makes the compiler count from the shader
// file's own first line.
std::string GlProgram::Prefix(bool gles) {
  if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n#line 1\n";
  return "#version 330 core\n#line 1\n";
}

bool GlProgram::Build(const std::string& dir, const std::string& vertFile, const std::string& fragFile, bool gles, std::string& error,
                      const std::string& defines) {
  std::string vs, fs;
  const std::string vp = dir + "/" + vertFile, fp = dir + "/" + fragFile;
  if (!ReadFile(vp, vs)) {
    error = vp + ": cannot read the shader file";
    return false;
  }
  if (!ReadFile(fp, fs)) {
    error = fp + ": cannot read the shader file";
    return false;
  }
  // The defines go before the prefix's #line, so compiler messages keep the file's lines.
  std::string prefix = Prefix(gles);
  prefix.insert(prefix.find("#line"), defines);
  GLuint v = Compile(GL_VERTEX_SHADER, prefix + vs, vp, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, prefix + fs, fp, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  m_id = glCreateProgram();
  glAttachShader(m_id, v);
  glAttachShader(m_id, f);
  glLinkProgram(m_id);
  // Detached, the shaders go now: an attached one keeps its compiled form as long as the program.
  glDetachShader(m_id, v);
  glDetachShader(m_id, f);
  glDeleteShader(v);
  glDeleteShader(f);
  ReleaseCompiler();
  GLint ok = 0;
  glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(m_id, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(m_id, len, nullptr, log.data());
    error = vp + " + " + fragFile + ": program does not link: " + std::string(log.data());
    return false;
  }
  return true;
}

void GlProgram::ReleaseCompiler() {
#ifndef __EMSCRIPTEN__  // WebGL has no such call
  // Worked out once, on the first call, which therefore needs a current context. GLES has the call
  // throughout; desktop GL has it from 4.1 or through the extension.
  static const bool has = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
  if (has) glReleaseShaderCompiler();
#endif
}

bool GlProgram::Defer(const std::string& dir, const std::string& vertFile, const std::string& fragFile, bool gles, std::string& error) {
  for (const std::string& file : {vertFile, fragFile}) {
    std::string text;
    if (!ReadFile(dir + "/" + file, text)) {
      error = dir + "/" + file + ": cannot read the shader file";
      return false;
    }
  }
  m_deferred = std::make_unique<Deferred>(Deferred{dir, vertFile, fragFile, gles});
  return true;
}

bool GlProgram::Ready() {
  if (m_failed) return false;  // a failed link leaves a program name behind
  if (m_id) return true;
  if (!m_deferred) return false;
  // Moving the recipe out leaves m_deferred null and frees it on return, so the build is tried
  // once whatever its outcome.
  const std::unique_ptr<Deferred> d = std::move(m_deferred);
  std::string error;
  if (Build(d->dir, d->vert, d->frag, d->gles, error)) return true;
  m_failed = true;
  Log::Error(error);
  return false;
}

// A name the program doesn't have is cached as -1, which the glUniform calls ignore, so variants
// may lack uniforms. The cache is not cleared anywhere, so its entries belong to the one program
// this object links.
GLint GlProgram::Location(const char* name) {
  auto it = m_locations.find(name);
  if (it != m_locations.end()) return it->second;
  GLint loc = glGetUniformLocation(m_id, name);
  m_locations.emplace(name, loc);
  return loc;
}

}  // namespace engine
