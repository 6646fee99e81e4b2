#pragma once
#include <string>
#include <vector>

#include "editor/SceneDocument.h"
#include "engine/core/Log.h"

namespace engine {
class Component;
class GameObject;
class Runtime;
}  // namespace engine

namespace editor {

enum class EditorMode { Edit, Play, Paused };

// One open scene and its modes. Edit mode shows the document built into the running
// scene with the simulation held (no starts, fixed steps or Update); Play builds a fresh
// copy from the document and runs it; Stop throws the copy away and builds the document
// again, so nothing a played copy did reaches the scene.
class EditorSession {
 public:
  explicit EditorSession(engine::Runtime& runtime);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  bool Open(const std::string& sceneName, std::string& error);
  bool OpenFile(const std::string& path, std::string& error);
  SceneDocument& document() { return m_doc; }
  const std::string& sceneName() const { return m_name; }
  EditorMode mode() const { return m_mode; }
  bool playing() const { return m_mode != EditorMode::Edit; }

  // Saves the scene as assets/scenes/NAME.json (letters, digits, '_' and '-' only, so a
  // name can never point outside the scenes folder) and goes on editing that file.
  bool SaveAs(const std::string& name, std::string& error);

  void Play();
  void Stop();
  void SetPaused(bool paused);
  // One frame of simulation while paused.
  void Step();
  // Runs one frame of the runtime in the current mode.
  void Frame(double dt);

  // The object a node became in the running scene (preview or played copy).
  engine::GameObject* Live(const NodePath& p) const;
  // Runs a command of a component. In edit mode it runs on the preview, and the fields it
  // changed go into the document as one undoable edit (Reset and similar).
  bool RunCommand(const NodePath& p, int component, const std::string& command, std::string& error);
  // Sets a field: the document in edit mode (then the field's on-change command runs on
  // the rebuilt preview), the live object while playing.
  bool SetField(const NodePath& p, int component, const std::string& field, const engine::Value& v, std::string& error,
                const std::string& mergeKey = "");
  // The live component a document component became (same type, same place in the list).
  engine::Component* LiveComponent(const NodePath& p, int component) const;

  // Selects the document object at `path` ("Segment1/Checkpoint1"); false when none.
  bool Select(const std::string& path);
  NodePath selection;
  // The scene's screen UI (HUD, menus) over the scene view while editing; always shown in play.
  bool showGameUi = false;
  struct LogLine {
    engine::LogLevel level;
    std::string message, context;
  };
  const std::vector<LogLine>& log() const { return m_log; }
  void ClearLog() { m_log.clear(); }

 private:
  void Build();
  engine::Runtime& m_rt;
  SceneDocument m_doc;
  std::string m_name;
  EditorMode m_mode = EditorMode::Edit;
  bool m_stepPending = false;
  int m_sink = -1;
  std::vector<LogLine> m_log;
};

}  // namespace editor
