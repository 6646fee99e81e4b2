#pragma once
#include <functional>
#include <string>

namespace engine {

enum class PlatformKind { Desktop, Mobile, Console };

// What the game runs on. The command line sets these for tests (--platform, --editor).
struct Platform {
  static PlatformKind kind();
  static void setKind(PlatformKind k);
  static bool isMobile() { return kind() == PlatformKind::Mobile; }
  static bool isConsole() { return kind() == PlatformKind::Console; }
  static bool isDesktop() { return kind() == PlatformKind::Desktop; }
  // The authoring mode (--editor): gizmos, authoring-only options.
  static bool isEditor();
  static void setEditor(bool v);
  // A build configured with TILTRUN_DEVELOPMENT (the "dev" preset), or any build in the
  // authoring mode (--editor). Development builds show developer readouts (frame rate).
  // Tests may pin the answer (setDevelopmentBuild) and give it back (ResetDevelopmentBuild).
  static bool isDevelopmentBuild();
  static void setDevelopmentBuild(bool v);
  static void ResetDevelopmentBuild();
  static bool headless();
  static void setHeadless(bool v);

  static int screenWidth();
  static int screenHeight();
  static void setScreenSize(int w, int h);
  // Screen pixels per density-independent pixel (a dp: 1/160 inch on a phone, a CSS
  // pixel in a browser). The window backend sets it, --density overrides; 1 when unknown.
  static float density();
  static void setDensity(float pixelsPerDp);

  // Backend services; the SDL backend installs them, headless runs log instead.
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();
  // Opens an https page in the system browser; anything else is refused.
  static bool OpenURL(const std::string& url);
  static std::function<bool(const std::string&)>& urlOpener();
};

}  // namespace engine
