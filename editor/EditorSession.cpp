/*
 * Ties a scene document to the engine's running scene. An edit changes the document, whose
 * `changed` callback rebuilds the preview while in edit mode; starting and stopping play rebuild
 * from that same document. Nodes are paths of child indexes, and live objects are looked up again
 * by path text rather than stored, because a rebuild replaces them. The mode has to be set before
 * Build runs, since Build derives the runtime's flags from it.
 */
#include "editor/EditorSession.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRenderer.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TreeWriter.h"

namespace editor {

using engine::Value;

EditorSession::EditorSession(engine::Runtime& runtime) : m_rt(runtime) {
  // The sink captures `this`, so the destructor has to remove it before the session goes. The log
  // keeps the newest 500 entries: the 501st push drops the oldest.
  m_sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
    m_log.push_back({e.level, e.message, e.context});
    if (m_log.size() > 500) m_log.erase(m_log.begin());
  });
  m_doc.changed = [this] {
    if (m_mode == EditorMode::Edit) Build();
  };
}

// Unhooks the log and hands the runtime back unheld and out of edit mode, undoing the flags that
// Build and Frame set.
EditorSession::~EditorSession() {
  engine::Log::RemoveSink(m_sink);
  m_rt.simulationHeld = false;
  m_rt.editMode = false;
}

bool EditorSession::Open(const std::string& sceneName, std::string& error) {
  return OpenFile(engine::Resources::ScenePath(sceneName), error);
}

bool EditorSession::OpenFile(const std::string& path, std::string& error) {
  // Name and mode come before m_doc.Open because that call fires `changed`, which builds only in
  // edit mode and loads the scene under m_name. The old selection is cleared since its indexes
  // belong to the previous document.
  m_name = std::filesystem::path(path).stem().string();
  m_mode = EditorMode::Edit;
  selection.clear();
  try {
    m_doc.Open(path);  // builds through `changed`
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool EditorSession::SaveAs(const std::string& name, std::string& error) {
  // The cast matters: isalnum is undefined for a negative char. "Level-2" passes, "../x" fails at
  // its first dot, and an empty or 65-character name fails too.
  const bool plain = !name.empty() && name.size() <= 64 &&
                     std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
  if (!plain) {
    error = "A scene name is letters, digits, '_' and '-' (got \"" + name + "\")";
    return false;
  }
  if (!m_doc.SaveAs(engine::Resources::ScenePath(name), error)) return false;
  // Taken over only after the file is written, so a failed save leaves the session under its
  // former name.
  m_name = name;
  return true;
}

void EditorSession::Build() {
  std::string error;
  auto builder = engine::Resources::PrepareSceneFrom(m_doc.doc(), m_doc.path(), error);
  if (!builder) {
    engine::Log::Error(error);
    return;
  }
  // Both flags are set ahead of LoadNow, so components that wake during the load already see the
  // mode they are built for.
  m_rt.simulationHeld = m_mode != EditorMode::Play;
  m_rt.editMode = m_mode == EditorMode::Edit;
  m_rt.LoadNow(m_name, builder);
  if (m_mode != EditorMode::Edit) return;
  // What the scene's components made on waking (the countdown overlay, a spawned ball)
  // is play, not the document: edit mode shows only the document's own roots.
  std::vector<std::string> names;
  for (int i = 0; i < m_doc.ChildCount({}); ++i) names.push_back(m_doc.NameOf({i}));
  // Collected first and destroyed afterwards, so no root is removed while the roots are being
  // walked.
  std::vector<engine::GameObject*> extra;
  for (engine::Transform* r : m_rt.RootTransforms(m_rt.activeScene()))
    if (std::find(names.begin(), names.end(), r->gameObject()->name) == names.end()) extra.push_back(r->gameObject());
  for (engine::GameObject* g : extra) m_rt.DestroyImmediate(g);
}

// Doubles as Resume: a paused copy goes on from where it was, without a rebuild.
void EditorSession::Play() {
  if (m_mode == EditorMode::Paused) return SetPaused(false);
  if (m_mode != EditorMode::Edit) return;
  m_mode = EditorMode::Play;
  Build();
}

void EditorSession::Stop() {
  if (m_mode == EditorMode::Edit) return;
  m_mode = EditorMode::Edit;
  m_rt.time().timeScale = 1;  // a paused game must not leave the next play frozen
  Build();
}

void EditorSession::SetPaused(bool paused) {
  if (m_mode == EditorMode::Edit) return;
  m_mode = paused ? EditorMode::Paused : EditorMode::Play;
  m_rt.simulationHeld = paused;
}

// Only arms a flag that the next Frame consumes. From Play it pauses first; in edit mode neither
// test holds and nothing happens.
void EditorSession::Step() {
  if (m_mode == EditorMode::Play) SetPaused(true);
  if (m_mode == EditorMode::Paused) m_stepPending = true;
}

void EditorSession::Frame(double dt) {
  if (auto* ui = m_rt.services().Find<engine::UiPass>()) ui->visible = playing() || showGameUi;
  if (m_stepPending) {
    m_stepPending = false;
    // Lifts the hold for a single runtime frame, then derives it from the mode again, which is
    // Paused after Step.
    m_rt.simulationHeld = false;
    m_rt.Frame(dt);
    m_rt.simulationHeld = m_mode != EditorMode::Play;
    return;
  }
  m_rt.simulationHeld = m_mode != EditorMode::Play;
  m_rt.Frame(dt);
}

bool EditorSession::Select(const std::string& path) {
  // Depth-first, entering a node only when its path plus "/" starts the wanted path.
  // "Segment1/Checkpoint1" leads into "Segment1", while the slash keeps "Segment10/X" out of it.
  // With no match the selection stays as it was.
  std::function<bool(const NodePath&)> find = [&](const NodePath& parent) {
    for (int i = 0; i < m_doc.ChildCount(parent); ++i) {
      NodePath p = parent;
      p.push_back(i);
      const std::string here = m_doc.ObjectPath(p);
      if (here == path) {
        selection = p;
        return true;
      }
      if (path.rfind(here + "/", 0) == 0 && find(p)) return true;
    }
    return false;
  };
  return find({});
}

engine::GameObject* EditorSession::Live(const NodePath& p) const {
  if (p.empty() || !m_doc.Node(p)) return nullptr;
  return m_rt.FindByPath(m_doc.ObjectPath(p));
}

engine::Component* EditorSession::LiveComponent(const NodePath& p, int component) const {
  engine::GameObject* go = Live(p);
  const Value* n = m_doc.Node(p);
  if (!go || !n || !n->contains("components") || component < 0 || component >= static_cast<int>((*n)["components"].size())) return nullptr;
  const Value& list = (*n)["components"];
  const std::string type = list[component].value("type", "");
  // For file types A, B, A and component 2, k is 1: the loop below passes the first live A and
  // returns the second.
  int k = 0;  // same-type components before it in the file
  for (int i = 0; i < component; ++i) k += list[i].value("type", "") == type;
  for (auto& c : go->components()) {
    // The file keeps the transform apart from its component list, and a destroyed component would
    // shift the count.
    if (c.get() == go->transform() || c->destroyedFlag() || c->TypeName() != type) continue;
    if (k-- == 0) return c.get();
  }
  return nullptr;
}

bool EditorSession::RunCommand(const NodePath& p, int component, const std::string& command, std::string& error) {
  engine::Component* c = LiveComponent(p, component);
  const engine::TypeInfo* t = c ? engine::TypeRegistry::OfObject(*c) : nullptr;
  const engine::CommandInfo* cmd = t ? t->FindCommand(command) : nullptr;
  if (!cmd) {
    error = m_doc.ObjectPath(p) + ": no command " + command;
    return false;
  }
  const Value before = engine::TreeWriter::WriteFields(*c);
  try {
    cmd->invoke(*c, Value());
  } catch (const std::exception& e) {
    error = m_doc.ObjectPath(p) + " " + t->name + "." + command + ": " + e.what();
    return false;
  }
  if (playing()) return true;
  // What the command changed becomes one edit of the document.
  const Value after = engine::TreeWriter::WriteFields(*c);
  bool ok = true;
  // One merge key for the fields this run changes; the frame count sets it apart from the same
  // command run in another frame.
  const std::string key = "command:" + m_doc.ObjectPath(p) + ":" + std::to_string(component) + ":" + command + ":" +
                          std::to_string(m_rt.time().frameCount);
  // `after` is a finished copy because writing to the document rebuilds the preview and replaces
  // `c`. SetField stands before `&& ok` so that one refused field does not keep the others from
  // being tried.
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!before.contains(it.key()) || before[it.key()] != it.value()) ok = m_doc.SetField(p, component, it.key(), it.value(), error, key) && ok;
  return ok;
}

bool EditorSession::SetField(const NodePath& p, int component, const std::string& field, const Value& v, std::string& error,
                             const std::string& mergeKey) {
  if (playing()) {
    engine::Component* c = LiveComponent(p, component);
    const engine::TypeInfo* t = c ? engine::TypeRegistry::OfObject(*c) : nullptr;
    const engine::FieldInfo* f = t ? t->FindField(field) : nullptr;
    if (!f) {
      error = m_doc.ObjectPath(p) + ": no live field " + field;
      return false;
    }
    try {
      // Writes to the played component alone; the document is not touched, so the value is gone
      // after Stop.
      f->read(*c, v, nullptr);
    } catch (const engine::FieldError& e) {
      error = m_doc.ObjectPath(p) + " " + t->name + "." + field + ": " + e.what();
      return false;
    }
    return true;
  }
  if (!m_doc.SetField(p, component, field, v, error, mergeKey)) return false;
  // The on-change command sees the new value on the rebuilt preview.
  engine::Component* c = LiveComponent(p, component);
  const engine::TypeInfo* t = c ? engine::TypeRegistry::OfObject(*c) : nullptr;
  const engine::FieldInfo* f = t ? t->FindField(field) : nullptr;
  if (f && !f->annotations.onChange.empty())
    if (const engine::CommandInfo* cmd = t->FindCommand(f->annotations.onChange)) {
      try {
        cmd->invoke(*c, f->annotations.onChangePassesValue && cmd->takesArgument ? f->write(*c) : Value());
      } catch (const std::exception& e) {
        // Logged rather than returned as a failure, since the document already holds the new
        // value.
        engine::Log::Error(t->name + "." + cmd->name + " failed: " + e.what(), c);
      }
    }
  return true;
}

}  // namespace editor
