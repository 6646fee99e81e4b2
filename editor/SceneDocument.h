#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace editor {

// An object of the document: indexes from the scene's "objects" down through "children".
using NodePath = std::vector<int>;

// The open scene as its file holds it: what the editor edits, saves and plays. Template
// placements stay placements (with their overrides), so a level keeps its HUD by name.
// Every edit keeps the document before it for undo; values pass through the type's own
// codec first, so what is saved is what the loader reads back.
class SceneDocument {
 public:
  // Throws engine::LoadError naming the file.
  void Open(const std::string& path);
  void OpenText(const engine::Value& doc, const std::string& path);  // tests, new scenes
  // Reads the file again (undoable); false with `error` when it no longer parses.
  bool Reload(std::string& error);
  bool ChangedOnDisk() const;
  // The text Save writes: the same document always gives the same bytes.
  std::string Text() const;
  // A generated scene (its "// generated" key names the generator) is not saved over:
  // the next run of the generator would undo the edits. SaveAs to another file writes a
  // scene of its own, without the mark.
  bool Save(std::string& error);
  bool SaveAs(const std::string& path, std::string& error);
  bool generated() const { return m_doc.contains(kGeneratedKey); }
  static constexpr const char* kGeneratedKey = "// generated";

  const engine::Value& doc() const { return m_doc; }
  const std::string& path() const { return m_path; }
  bool dirty() const { return m_dirty; }

  // --- nodes
  const engine::Value* Node(const NodePath& p) const;
  int ChildCount(const NodePath& parent) const;  // {} = the roots
  std::string NameOf(const NodePath& p) const;
  // "A/B" as the loader names it (a placement without a name takes the template's).
  std::string ObjectPath(const NodePath& p) const;
  // The template this node was placed from, or that of its nearest placed ancestor: such
  // objects come from the template file and are not edited here.
  std::string PlacedTemplate(const NodePath& p) const;

  // --- edits (each undoable; false with `error` and nothing changed when refused).
  // `mergeKey`: consecutive edits with the same non-empty key are one undo step (a drag).
  bool SetField(const NodePath& p, int component, const std::string& field, const engine::Value& v, std::string& error,
                const std::string& mergeKey = "");
  bool SetTransform(const NodePath& p, const std::string& part, const engine::Vec3& v, const std::string& mergeKey = "");
  bool Rename(const NodePath& p, const std::string& name);
  bool SetActive(const NodePath& p, bool active);
  bool SetComponentEnabled(const NodePath& p, int component, bool enabled);
  bool AddComponent(const NodePath& p, const std::string& typeName, std::string& error);
  bool RemoveComponent(const NodePath& p, int component);
  // Moves `p` under `parent` ({} = root) at `index` (-1 = last); refuses a move into itself.
  bool Reparent(const NodePath& p, const NodePath& parent, int index, NodePath* moved = nullptr);
  bool Duplicate(const NodePath& p, NodePath* copy = nullptr);
  bool Delete(const NodePath& p);
  bool PlaceTemplate(const std::string& templateName, const NodePath& parent, NodePath* placed = nullptr);
  bool CreateObject(const std::string& name, const NodePath& parent, NodePath* created = nullptr);

  // The value the loader would give a field: the file's, else the type's default.
  engine::Value FieldValue(const NodePath& p, int component, const std::string& field) const;
  // A value as the field's codec writes it; throws engine::FieldError when it does not fit.
  static engine::Value Canonical(const engine::TypeInfo& type, const engine::FieldInfo& field, const engine::Value& v);
  static bool IsReference(const engine::FieldInfo& field);

  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  bool Undo();
  bool Redo();
  // Called after every change of the document (the editor rebuilds its preview).
  std::function<void()> changed;

 private:
  engine::Value* MutableNode(const NodePath& p);
  engine::Value* ChildList(const NodePath& parent, bool create);
  void Commit(engine::Value before, const std::string& mergeKey);
  template <class F>
  bool Edit(const std::string& mergeKey, F&& f);

  engine::Value m_doc;
  std::string m_path;
  int m_indent = 2;
  std::filesystem::file_time_type m_stamp{};
  bool m_dirty = false;
  std::vector<engine::Value> m_undo, m_redo;
  std::string m_lastMerge;
};

}  // namespace editor
