/*
 * Holds one open scene as a tree of values and changes it through undoable edits. A public edit
 * hands a lambda to Edit, which snapshots the whole document, runs the lambda, and then either
 * restores the snapshot or gives it to Commit for the undo stack. Nodes are found by index path,
 * so adding, moving or removing siblings can make held paths and pointers stale. Save, Reload and
 * ChangedOnDisk rely on the path and time stamp left by Open or SaveAs.
 */
#include "editor/SceneDocument.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

namespace editor {

using engine::Value;

namespace {
constexpr size_t kUndoDepth = 200;

// The file's own indentation, so a scene written by hand or by the generator keeps its look.
int IndentOf(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  if (!std::getline(in, line)) return 2;
  size_t n = line.find_first_not_of(' ');
  return n == std::string::npos || n == 0 || n > 8 ? 2 : static_cast<int>(n);
}
}  // namespace

// The shape is checked before OpenText touches a member, so a file that is refused leaves the open
// document and its history as they were.
void SceneDocument::Open(const std::string& path) {
  Value doc = engine::JsonFile::Read(path);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw engine::LoadError(path, "", "objects", "a scene holds {\"objects\": [...]}");
  OpenText(doc, path);
  m_indent = IndentOf(path);
  std::error_code ec;
  m_stamp = std::filesystem::last_write_time(path, ec);
}

void SceneDocument::OpenText(const Value& doc, const std::string& path) {
  m_doc = doc;
  if (!m_doc.contains("objects")) m_doc["objects"] = Value::array();
  m_path = path;
  m_undo.clear();
  m_redo.clear();
  m_lastMerge.clear();
  m_dirty = false;
  if (changed) changed();
}

// Open clears the undo stack, so it is copied first and put back with the old document on top: one
// Undo brings back what the reload replaced. Redo is lost.
bool SceneDocument::Reload(std::string& error) {
  Value before = m_doc;
  auto undo = m_undo;
  try {
    Open(m_path);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  m_undo = std::move(undo);
  m_undo.push_back(std::move(before));
  return true;
}

// A file whose time can't be read, such as a deleted one, counts as unchanged, which is why Save
// also asks whether it exists.
bool SceneDocument::ChangedOnDisk() const {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(m_path, ec);
  return !ec && t != m_stamp;
}

std::string SceneDocument::Text() const { return m_doc.dump(m_indent) + "\n"; }

// An unchanged scene is left as it is on disk, byte for byte, however it was formatted.
bool SceneDocument::Save(std::string& error) {
  // Tested before the generated mark, so saving an untouched generated scene succeeds without
  // writing.
  if (!m_dirty && !ChangedOnDisk() && engine::JsonFile::Exists(m_path)) return true;
  if (generated()) {
    const engine::Value& by = m_doc[kGeneratedKey];
    error = m_path + " is generated (" + (by.is_string() ? by.get<std::string>() : by.dump()) + "): save the edits as a scene of its own, or carry them into the generator";
    return false;
  }
  return SaveAs(m_path, error);
}

bool SceneDocument::SaveAs(const std::string& path, std::string& error) {
  // Written beside the file, then renamed over it: a failed write never leaves half a scene.
  const bool copyOfGenerated = generated() && path != m_path;
  if (generated() && !copyOfGenerated) {
    error = m_path + " is generated: save it under another name";
    return false;
  }
  // The mark goes before Text() is taken, so the copy is an ordinary scene that Save can overwrite
  // later.
  if (copyOfGenerated) m_doc.erase(kGeneratedKey);
  const std::string tmp = path + ".saving";
  {
    // The block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << Text();
    if (!out.good()) {
      error = "Cannot write " + tmp;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "Cannot replace " + path + ": " + ec.message();
    return false;
  }
  m_path = path;
  // Read after the rename, so that ChangedOnDisk doesn't take this save for an outside change.
  m_stamp = std::filesystem::last_write_time(path, ec);
  m_dirty = false;
  return true;
}

const Value* SceneDocument::Node(const NodePath& p) const { return const_cast<SceneDocument*>(this)->MutableNode(p); }

// Walks down one list per index: {0, 2} takes objects[0], then its children[2]. A bad index or
// missing list gives null, and so does the empty path, which stands for the root list. The pointer
// holds only until the tree around it changes.
Value* SceneDocument::MutableNode(const NodePath& p) {
  if (p.empty()) return nullptr;
  Value* list = &m_doc["objects"];
  Value* node = nullptr;
  for (size_t i = 0; i < p.size(); ++i) {
    if (!list || !list->is_array() || p[i] < 0 || p[i] >= static_cast<int>(list->size())) return nullptr;
    node = &(*list)[p[i]];
    list = node->contains("children") ? &(*node)["children"] : nullptr;
  }
  return node;
}

// With create set, a childless node gains an empty "children". Callers that pass true do so inside
// Edit, which takes the key away again if the edit fails.
Value* SceneDocument::ChildList(const NodePath& parent, bool create) {
  if (parent.empty()) return &m_doc["objects"];
  Value* n = MutableNode(parent);
  if (!n) return nullptr;
  if (!n->contains("children")) {
    if (!create) return nullptr;
    (*n)["children"] = Value::array();
  }
  return &(*n)["children"];
}

int SceneDocument::ChildCount(const NodePath& parent) const {
  const Value* list = const_cast<SceneDocument*>(this)->ChildList(parent, false);
  return list && list->is_array() ? static_cast<int>(list->size()) : 0;
}

std::string SceneDocument::NameOf(const NodePath& p) const {
  const Value* n = Node(p);
  if (!n) return "";
  if (n->contains("name") && (*n)["name"].is_string()) return (*n)["name"].get<std::string>();
  if (n->contains("template") && (*n)["template"].is_string()) return (*n)["template"].get<std::string>();
  return "";
}

std::string SceneDocument::ObjectPath(const NodePath& p) const {
  std::string out;
  for (size_t i = 1; i <= p.size(); ++i) out += (out.empty() ? "" : "/") + NameOf(NodePath(p.begin(), p.begin() + i));
  return out;
}

// Tries the node itself, then its parents up to the root, so the innermost placement wins.
std::string SceneDocument::PlacedTemplate(const NodePath& p) const {
  for (size_t i = p.size(); i >= 1; --i) {
    const Value* n = Node(NodePath(p.begin(), p.begin() + i));
    if (n && n->contains("template") && (*n)["template"].is_string()) return (*n)["template"].get<std::string>();
  }
  return "";
}

// Three edits in a row with the key "x" push one snapshot, taken before the first; the other two
// are dropped, so one Undo reverts the whole drag. An empty key never merges. Past kUndoDepth the
// oldest snapshot goes.
void SceneDocument::Commit(Value before, const std::string& mergeKey) {
  if (mergeKey.empty() || mergeKey != m_lastMerge || m_undo.empty()) {
    m_undo.push_back(std::move(before));
    if (m_undo.size() > kUndoDepth) m_undo.erase(m_undo.begin());
  }
  m_lastMerge = mergeKey;
  m_redo.clear();
  m_dirty = true;
  if (changed) changed();
}

// If f refuses, the snapshot is put back, so a lambda may return false halfway through its
// changes. Commit is reached only when the documents differ, so an edit without effect leaves the
// redo stack and the merge key alone.
template <class F>
bool SceneDocument::Edit(const std::string& mergeKey, F&& f) {
  Value before = m_doc;
  if (!f()) {
    m_doc = std::move(before);
    return false;
  }
  if (m_doc == before) {  // nothing changed (0 for 0.0 included): no undo step, the text as it was
    m_doc = std::move(before);
    return true;
  }
  Commit(std::move(before), mergeKey);
  return true;
}

bool SceneDocument::IsReference(const engine::FieldInfo& field) {
  return field.expects.find("reference") != std::string::npos || field.expects.find("resource") != std::string::npos;
}

// Reads the value into a throwaway object and writes it back, which gives the codec's own form. A
// reference is checked for shape but returned as given. A type without create can't be probed, so
// its value passes unchecked.
Value SceneDocument::Canonical(const engine::TypeInfo& type, const engine::FieldInfo& field, const Value& v) {
  if (IsReference(field) || !type.create) {
    engine::detail::AcceptAnyReference any;
    if (type.create) {
      auto probe = type.create();
      field.read(*probe, v, &any);  // the shape is checked; the target is the loader's job
    }
    return v;
  }
  auto probe = type.create();
  field.read(*probe, v, nullptr);
  return field.write(*probe);
}

// The file's value wins; otherwise a new object of the type is made and its default written out.
// An unknown type or field, or a type without create, gives an empty Value.
Value SceneDocument::FieldValue(const NodePath& p, int component, const std::string& field) const {
  const Value* n = Node(p);
  if (!n || !n->contains("components") || component < 0 || component >= static_cast<int>((*n)["components"].size())) return {};
  const Value& c = (*n)["components"][component];
  if (c.contains("fields") && c["fields"].contains(field)) return c["fields"][field];
  const engine::TypeInfo* t = c.contains("type") && c["type"].is_string() ? engine::TypeRegistry::Find(c["type"].get<std::string>()) : nullptr;
  const engine::FieldInfo* f = t ? t->FindField(field) : nullptr;
  if (!f || !t->create) return {};
  auto probe = t->create();
  return f->write(*probe);
}

bool SceneDocument::SetField(const NodePath& p, int component, const std::string& field, const Value& v, std::string& error,
                             const std::string& mergeKey) {
  return Edit(mergeKey, [&] {
    Value* n = MutableNode(p);
    if (!n || !n->contains("components") || component < 0 || component >= static_cast<int>((*n)["components"].size())) {
      error = "no such component";
      return false;
    }
    Value& c = (*n)["components"][component];
    const engine::TypeInfo* t = c.contains("type") && c["type"].is_string() ? engine::TypeRegistry::Find(c["type"].get<std::string>()) : nullptr;
    const engine::FieldInfo* f = t ? t->FindField(field) : nullptr;
    if (!f) {
      error = ObjectPath(p) + ": no field \"" + field + "\"";
      return false;
    }
    try {
      // Makes "fields" if the component has none.
      c["fields"][field] = Canonical(*t, *f, v);
    } catch (const engine::FieldError& e) {
      error = ObjectPath(p) + " " + t->name + "." + field + e.where + ": " + e.what();
      return false;
    }
    return true;
  });
}

bool SceneDocument::SetTransform(const NodePath& p, const std::string& part, const engine::Vec3& v, const std::string& mergeKey) {
  if (part != "position" && part != "rotation" && part != "scale") return false;
  return Edit(mergeKey, [&] {
    Value* n = MutableNode(p);
    if (!n) return false;
    (*n)["transform"][part] = engine::FieldCodec<engine::Vec3>::Write(v);
    return true;
  });
}

// On a placement without a name this adds "name" beside "template", and NameOf then prefers it.
bool SceneDocument::Rename(const NodePath& p, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return false;  // paths split on '/'
  return Edit("", [&] {
    Value* n = MutableNode(p);
    if (!n) return false;
    (*n)["name"] = name;
    return true;
  });
}

// True is stored as the absence of the key, so activating an object that has none changes nothing
// and makes no undo step. SetComponentEnabled keeps the same rule.
bool SceneDocument::SetActive(const NodePath& p, bool active) {
  return Edit("", [&] {
    Value* n = MutableNode(p);
    if (!n) return false;
    if (active)
      n->erase("active");
    else
      (*n)["active"] = false;
    return true;
  });
}

bool SceneDocument::SetComponentEnabled(const NodePath& p, int component, bool enabled) {
  return Edit("", [&] {
    Value* n = MutableNode(p);
    if (!n || !n->contains("components") || component < 0 || component >= static_cast<int>((*n)["components"].size())) return false;
    Value& c = (*n)["components"][component];
    if (enabled)
      c.erase("enabled");
    else
      c["enabled"] = false;
    return true;
  });
}

// Only the type is stored, so FieldValue answers with defaults until a field is set. Adding at the
// end keeps the indexes of the components already there.
bool SceneDocument::AddComponent(const NodePath& p, const std::string& typeName, std::string& error) {
  const engine::TypeInfo* t = engine::TypeRegistry::Find(typeName);
  if (!t || !t->isComponent || !t->create) {
    error = "\"" + typeName + "\" is not a component type";
    return false;
  }
  return Edit("", [&] {
    Value* n = MutableNode(p);
    if (!n) return false;
    (*n)["components"].push_back(Value{{"type", typeName}});
    return true;
  });
}

// Components after the removed one move down an index, and an emptied list loses its key.
bool SceneDocument::RemoveComponent(const NodePath& p, int component) {
  return Edit("", [&] {
    Value* n = MutableNode(p);
    if (!n || !n->contains("components") || component < 0 || component >= static_cast<int>((*n)["components"].size())) return false;
    (*n)["components"].erase(component);
    if ((*n)["components"].empty()) n->erase("components");
    return true;
  });
}

bool SceneDocument::Reparent(const NodePath& p, const NodePath& parent, int index, NodePath* moved) {
  // A parent that starts with p is the node itself or something below it: {1} can't go under {1,
  // 0}.
  if (p.empty() || (parent.size() >= p.size() && std::equal(p.begin(), p.end(), parent.begin()))) return false;
  return Edit("", [&] {
    const Value* src = Node(p);
    if (!src || (!parent.empty() && !Node(parent))) return false;
    Value node = *src;
    // Where the parent will be once `p` is out of its list.
    NodePath target = parent;
    // Taking out an earlier sibling shifts the later ones: moving {0} under {2} makes the target
    // {1}, and moving {1, 0} under {1, 2, 4} makes it {1, 1, 4}.
    if (target.size() >= p.size() && std::equal(p.begin(), p.end() - 1, target.begin()) && target[p.size() - 1] > p.back())
      --target[p.size() - 1];
    Value* from = ChildList(NodePath(p.begin(), p.end() - 1), false);
    from->erase(p.back());
    if (from->empty() && p.size() > 1) MutableNode(NodePath(p.begin(), p.end() - 1))->erase("children");
    Value* to = ChildList(target, true);
    if (!to) return false;
    // The index counts in the list after the removal: moving the first of four siblings to index 3
    // finds three left and puts it last.
    int at = index < 0 || index > static_cast<int>(to->size()) ? static_cast<int>(to->size()) : index;
    to->insert(to->begin() + at, std::move(node));
    if (moved) {
      *moved = target;
      moved->push_back(at);
    }
    return true;
  });
}

bool SceneDocument::Duplicate(const NodePath& p, NodePath* copy) {
  return Edit("", [&] {
    const Value* src = Node(p);
    if (!src) return false;
    Value node = *src;
    const std::string base = NameOf(p);
    Value* list = ChildList(NodePath(p.begin(), p.end() - 1), false);
    // A name of its own, so references by path still find one object.
    std::string name;
    // Tries "Crate (1)", then "Crate (2)" and on, until no sibling has that "name". The base comes
    // from NameOf, so an unnamed placement is numbered after its template.
    for (int i = 1;; ++i) {
      name = base + " (" + std::to_string(i) + ")";
      bool taken = false;
      for (const Value& s : *list) taken = taken || (s.contains("name") && s["name"] == name);
      if (!taken) break;
    }
    node["name"] = name;
    list->insert(list->begin() + p.back() + 1, std::move(node));
    if (copy) {
      *copy = p;
      copy->back() += 1;
    }
    return true;
  });
}

bool SceneDocument::Delete(const NodePath& p) {
  return Edit("", [&] {
    if (!Node(p)) return false;
    Value* list = ChildList(NodePath(p.begin(), p.end() - 1), false);
    list->erase(p.back());
    // Drops "children" with its last entry but keeps an empty "objects", which Open demands.
    if (list->empty() && p.size() > 1) MutableNode(NodePath(p.begin(), p.end() - 1))->erase("children");
    return true;
  });
}

bool SceneDocument::PlaceTemplate(const std::string& templateName, const NodePath& parent, NodePath* placed) {
  // The scene stores only the template's name, so the file is checked for existence and not read
  // here.
  if (templateName.empty() || !engine::JsonFile::Exists(engine::Resources::TemplatePath(templateName))) return false;
  return Edit("", [&] {
    Value* list = ChildList(parent, true);
    if (!list) return false;
    list->push_back(Value{{"template", templateName}});
    if (placed) {
      *placed = parent;
      placed->push_back(static_cast<int>(list->size()) - 1);
    }
    return true;
  });
}

bool SceneDocument::CreateObject(const std::string& name, const NodePath& parent, NodePath* created) {
  if (name.empty() || name.find('/') != std::string::npos) return false;
  return Edit("", [&] {
    Value* list = ChildList(parent, true);
    if (!list) return false;
    list->push_back(Value{{"name", name}});
    if (created) {
      *created = parent;
      created->push_back(static_cast<int>(list->size()) - 1);
    }
    return true;
  });
}

// Swaps whole documents: the current one moves to redo and the last snapshot takes its place.
// Clearing the merge key makes the next edit a step of its own, even under the key used before.
bool SceneDocument::Undo() {
  if (m_undo.empty()) return false;
  m_redo.push_back(std::move(m_doc));
  m_doc = std::move(m_undo.back());
  m_undo.pop_back();
  m_lastMerge.clear();
  m_dirty = true;
  if (changed) changed();
  return true;
}

// The mirror of Undo; Commit empties this stack, so redo lasts until the next edit that changes
// something.
bool SceneDocument::Redo() {
  if (m_redo.empty()) return false;
  m_undo.push_back(std::move(m_doc));
  m_doc = std::move(m_redo.back());
  m_redo.pop_back();
  m_lastMerge.clear();
  m_dirty = true;
  if (changed) changed();
  return true;
}

}  // namespace editor
